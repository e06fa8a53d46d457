// The window: keyboard (arrows and WASD), gamepads (stick and d-pad), the left mouse button as the pointer
// and the touch, F11 for full screen. The game's screen is stretched over the whole window.
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>

#include "platform/backend.h"
#include "platform/render/painter.h"
#include "platform/services.h"

namespace yoi::platform {

namespace {

constexpr float kStickDeadZone = 0.2f;
constexpr const char* kWindowTitle = "宵待 Yoimachi";
constexpr const char* kIconFile = "ui/icon.png";

class SdlBackend final : public Backend {
public:
    bool open(const BackendOptions& o, std::string& error) {
        // Desktops match the window to the installed desktop entry and its icon by this class.
        SDL_setenv("SDL_VIDEO_X11_WMCLASS", "yoimachi", 0);
        SDL_setenv("SDL_VIDEO_WAYLAND_WMCLASS", "yoimachi", 0);
        if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS) != 0) {
            error = std::string("cannot start the display: ") + SDL_GetError();
            return false;
        }
        inited_ = true;
        window_ = SDL_CreateWindow(kWindowTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o.width, o.height,
                                   SDL_WINDOW_RESIZABLE);
        if (!window_) {
            error = std::string("cannot open a window: ") + SDL_GetError();
            return false;
        }
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
        if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
        if (!renderer_) {
            error = std::string("cannot draw in the window: ") + SDL_GetError();
            return false;
        }
        SDL_RendererInfo info{};
        SDL_GetRendererInfo(renderer_, &info);
        vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
        int ow = 0, oh = 0;
        SDL_GetRendererOutputSize(renderer_, &ow, &oh);
        logicalW_ = ow > 0 ? ow : o.width;
        logicalH_ = oh > 0 ? oh : o.height;
        painter_ = std::make_unique<Painter>(renderer_, o.fontFile.empty() ? findJapaneseFont() : o.fontFile);
        for (int i = 0; i < SDL_NumJoysticks(); ++i) openPad(i);
        lastTicks_ = SDL_GetTicks64();
        return true;
    }

    ~SdlBackend() override {
        painter_.reset();
        for (auto& [id, pad] : pads_) SDL_GameControllerClose(pad);
        if (renderer_) SDL_DestroyRenderer(renderer_);
        if (window_) SDL_DestroyWindow(window_);
        if (inited_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS);
    }

    float screenWidth() const override { return float(logicalW_); }
    float screenHeight() const override { return float(logicalH_); }

    // The game lays out its screen once per scene: a resized window shows the same layout stretched, and the
    // next scene starts at the window's new size.
    void sceneChanged() override {
        int ow = 0, oh = 0;
        SDL_GetRendererOutputSize(renderer_, &ow, &oh);
        if (ow > 0 && oh > 0) {
            logicalW_ = ow;
            logicalH_ = oh;
        }
    }

    bool confirm(const std::string& title, const std::string& text, const std::string& yes,
                 const std::string& no) override {
        const SDL_MessageBoxButtonData buttons[] = {
            {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT | SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, 0, no.c_str()},
            {0, 1, yes.c_str()},
        };
        const SDL_MessageBoxData box = {SDL_MESSAGEBOX_WARNING, window_, title.c_str(), text.c_str(), 2, buttons,
                                        nullptr};
        int picked = 0;
        // No box can be shown (no display server): leaving is not held up.
        if (SDL_ShowMessageBox(&box, &picked) != 0) return true;
        return picked == 1;
    }

    bool poll(FrameInput& in) override {
        // The pointer counts as held for the frame when it was down at any moment of it, so a quick tap
        // still reaches a repeat button and the touch reading.
        bool downDuring = mouseDown_;
        bool clicked = false;
        float cx = pointerX_, cy = pointerY_;
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            switch (e.type) {
            case SDL_QUIT: return false;
            case SDL_KEYDOWN:
                if (e.key.keysym.sym == SDLK_F11 && !e.key.repeat) toggleFullscreen();
                break;
            case SDL_MOUSEMOTION: toLogical(e.motion.x, e.motion.y); break;
            case SDL_MOUSEBUTTONDOWN:
                if (e.button.button == SDL_BUTTON_LEFT) {
                    toLogical(e.button.x, e.button.y);
                    mouseDown_ = true;
                    downDuring = true;
                }
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.button == SDL_BUTTON_LEFT && mouseDown_) {
                    toLogical(e.button.x, e.button.y);
                    mouseDown_ = false;
                    clicked = true;
                    cx = pointerX_;
                    cy = pointerY_;
                }
                break;
            case SDL_CONTROLLERDEVICEADDED: openPad(e.cdevice.which); break;
            case SDL_CONTROLLERDEVICEREMOVED: {
                auto it = pads_.find(e.cdevice.which);
                if (it != pads_.end()) {
                    SDL_GameControllerClose(it->second);
                    pads_.erase(it);
                }
                break;
            }
            default: break;
            }
        }
        in.pointer.down = downDuring;
        in.pointer.clicked = clicked;
        in.pointer.x = clicked ? cx : pointerX_;
        in.pointer.y = clicked ? cy : pointerY_;
        axes(in.horizontal, in.vertical);
        return true;
    }

    void present(Services& s) override {
        if (!iconTried_) setIcon(s);
        painter_->draw(s, float(logicalW_), float(logicalH_));
        SDL_RenderPresent(renderer_);
        if (!vsync_) {
            // No vsync: hold the frame rate near 60 so dt stays steady and the machine stays cool.
            Uint64 now = SDL_GetTicks64();
            if (now - lastTicks_ < 16) SDL_Delay(Uint32(16 - (now - lastTicks_)));
            lastTicks_ = SDL_GetTicks64();
        }
    }

    Image rasterize(Services& s) override {
        painter_->draw(s, float(logicalW_), float(logicalH_));
        int ow = 0, oh = 0;
        SDL_GetRendererOutputSize(renderer_, &ow, &oh);
        Image img;
        img.width = ow;
        img.height = oh;
        img.rgba.resize(std::size_t(ow) * std::size_t(oh) * 4);
        SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, img.rgba.data(), ow * 4);
        return img;
    }

    std::vector<std::string> textFaults(Services& s) override {
        painter_->draw(s, float(logicalW_), float(logicalH_));
        return painter_->textFaults();
    }

private:
    // The content folder is known once the services exist: the icon comes with the first frame shown.
    void setIcon(Services& s) {
        iconTried_ = true;
        if (!s.assets || s.assets->contentDir.empty()) return;
        if (SDL_Surface* icon = IMG_Load(s.assets->path(kIconFile).c_str())) {
            SDL_SetWindowIcon(window_, icon);
            SDL_FreeSurface(icon);
        }
    }

    void openPad(int index) {
        if (!SDL_IsGameController(index)) return;
        if (SDL_GameController* pad = SDL_GameControllerOpen(index)) {
            SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
            if (pads_.count(id)) SDL_GameControllerClose(pad);
            else pads_[id] = pad;
        }
    }

    void toggleFullscreen() {
        bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
        SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    }

    // Window coordinates to the game's screen pixels (the game's screen fills the window).
    void toLogical(int wx, int wy) {
        int ww = 0, wh = 0;
        SDL_GetWindowSize(window_, &ww, &wh);
        pointerX_ = ww > 0 ? float(wx) * float(logicalW_) / float(ww) : float(wx);
        pointerY_ = wh > 0 ? float(wy) * float(logicalH_) / float(wh) : float(wy);
    }

    void axes(float& h, float& v) const {
        const Uint8* k = SDL_GetKeyboardState(nullptr);
        float kh = float((k[SDL_SCANCODE_RIGHT] || k[SDL_SCANCODE_D]) - (k[SDL_SCANCODE_LEFT] || k[SDL_SCANCODE_A]));
        float kv = float((k[SDL_SCANCODE_UP] || k[SDL_SCANCODE_W]) - (k[SDL_SCANCODE_DOWN] || k[SDL_SCANCODE_S]));
        float ph = 0, pv = 0;
        for (auto& [id, pad] : pads_) {
            float sx = float(SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_LEFTX)) / 32767.0f;
            float sy = -float(SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_LEFTY)) / 32767.0f;
            if (std::sqrt(sx * sx + sy * sy) < kStickDeadZone) sx = sy = 0;
            float dh = float(SDL_GameControllerGetButton(pad, SDL_CONTROLLER_BUTTON_DPAD_RIGHT) -
                             SDL_GameControllerGetButton(pad, SDL_CONTROLLER_BUTTON_DPAD_LEFT));
            float dv = float(SDL_GameControllerGetButton(pad, SDL_CONTROLLER_BUTTON_DPAD_UP) -
                             SDL_GameControllerGetButton(pad, SDL_CONTROLLER_BUTTON_DPAD_DOWN));
            if (dh != 0 || dv != 0) {
                sx = dh;
                sy = dv;
            }
            if (std::fabs(sx) > std::fabs(ph)) ph = sx;
            if (std::fabs(sy) > std::fabs(pv)) pv = sy;
        }
        // Whichever device is pushed further wins on each axis.
        h = std::clamp(std::fabs(kh) >= std::fabs(ph) ? kh : ph, -1.0f, 1.0f);
        v = std::clamp(std::fabs(kv) >= std::fabs(pv) ? kv : pv, -1.0f, 1.0f);
    }

    bool inited_ = false;
    bool iconTried_ = false;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<Painter> painter_;
    std::map<SDL_JoystickID, SDL_GameController*> pads_;
    int logicalW_ = 960, logicalH_ = 540;
    bool vsync_ = false;
    bool mouseDown_ = false;
    float pointerX_ = 0, pointerY_ = 0;
    Uint64 lastTicks_ = 0;
};

}  // namespace

std::unique_ptr<Backend> makeSdlBackend(const BackendOptions& o, std::string& error) {
    auto b = std::make_unique<SdlBackend>();
    if (!b->open(o, error)) return nullptr;
    return b;
}

}  // namespace yoi::platform
