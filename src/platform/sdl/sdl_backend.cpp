// The window: keyboard (arrows and WASD walk; keys and pad buttons reach the GUI's focus), gamepads (stick
// and d-pad), the left mouse button as the pointer and the touch, the right button and the wheel, F11 and
// Alt+Enter for full screen. The game's screen keeps its aspect inside the window, with black bars on the
// long side; the settings file remembers the window and the keys.
#include <SDL.h>
#include <SDL_image.h>

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <map>
#include <memory>
#include <set>

#include "platform/backend.h"
#include "platform/render/painter.h"
#include "platform/keymap.h"
#include "platform/services.h"
#include "platform/settings.h"

namespace yoi::platform {

namespace {

constexpr float kStickDeadZone = 0.2f;
constexpr const char* kWindowTitle = "宵待 Yoimachi";
constexpr const char* kProbeVariable = "YOIMACHI_GL_PROBE";

// Mesa's rasterisers that draw on the CPU: through GL they cost many threads and most of a core.
bool softwareGl(std::string name) {
    for (char& c : name) c = char(std::tolower(static_cast<unsigned char>(c)));
    for (const char* w : {"llvmpipe", "softpipe", "swrast", "software rasterizer"})
        if (name.find(w) != std::string::npos) return true;
    return false;
}

// A machine with no GPU device node has no GL but a software one; no need to ask.
bool gpuDevicePresent() {
    std::error_code ec;
    for (const char* dir : {"/dev/dri"})
        for (const auto& e : std::filesystem::directory_iterator(dir, ec))
            if (e.path().filename().string().rfind("renderD", 0) == 0 ||
                e.path().filename().string().rfind("card", 0) == 0)
                return true;
    return std::filesystem::exists("/dev/nvidia0", ec);
}

// Which renderer to make, and why, said once.
bool useGpu(RendererChoice choice, std::string& why) {
    if (choice == RendererChoice::Gpu) {
        why = "asked for the GPU renderer";
        return true;
    }
    if (choice == RendererChoice::Software) {
        why = "asked for the software renderer";
        return false;
    }
#ifdef __EMSCRIPTEN__
    why = "the browser's WebGL";  // the software renderer is the fallback when WebGL fails
    return true;
#endif
    if (!gpuDevicePresent()) {
        why = "no GPU device (/dev/dri)";
        return false;
    }
    const std::string gl = probeGlRenderer();
    if (gl.empty()) {
        why = "no GL context could be made";
        return false;
    }
    if (softwareGl(gl)) {
        why = "the GL driver is " + gl + ", a software rasteriser";
        return false;
    }
    why = "the GL driver is " + gl;
    return true;
}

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
        settings_ = o.settings;
        aspect_ = float(o.width) / float(o.height);
        int w = o.width, h = o.height, x = int(SDL_WINDOWPOS_CENTERED), y = int(SDL_WINDOWPOS_CENTERED);
        if (settings_) {
            if (!o.sizeGiven) {
                w = settings_->integer(Settings::kWindowWidth, w);
                h = settings_->integer(Settings::kWindowHeight, h);
            }
            if (!settings_->get(Settings::kWindowX).empty() && !settings_->get(Settings::kWindowY).empty()) {
                x = settings_->integer(Settings::kWindowX, x);
                y = settings_->integer(Settings::kWindowY, y);
            }
            keepOnScreen(x, y, w, h);
        }
#ifdef __EMSCRIPTEN__
        // the page's canvas: as large as the page, drawn at the display's own pixels
        window_ = SDL_CreateWindow(kWindowTitle, x, y, w, h, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
#else
        window_ = SDL_CreateWindow(kWindowTitle, x, y, w, h, SDL_WINDOW_RESIZABLE);
#endif
        if (!window_) {
            error = std::string("cannot open a window: ") + SDL_GetError();
            return false;
        }
        RendererChoice choice = o.renderer;
        if (settings_ && !o.rendererGiven) parseRendererChoice(settings_->get(Settings::kRenderer), choice);
        if (!makeRenderer(choice, error)) return false;
        windowedW_ = w;
        windowedH_ = h;
        if (settings_ && settings_->fullscreen()) setFullscreen(true);
        logicalW_ = o.width;
        logicalH_ = o.height;
        fitLogical();
        painter_ = std::make_unique<Painter>(renderer_, o.fontFile.empty() ? findJapaneseFont() : o.fontFile);
        for (int i = 0; i < SDL_NumJoysticks(); ++i) openPad(i);
        return true;
    }

    bool makeRenderer(RendererChoice choice, std::string& error) {
        std::string why;
        if (useGpu(choice, why)) {
            renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
            if (!renderer_) why += "; the GPU renderer failed (" + std::string(SDL_GetError()) + ")";
        }
        if (!renderer_) {
            // Without this hint the window's surface is made through GL, which loads the GL driver anyway.
            SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
            renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
        }
        if (!renderer_) {
            error = std::string("cannot draw in the window: ") + SDL_GetError();
            return false;
        }
        SDL_RendererInfo info{};
        SDL_GetRendererInfo(renderer_, &info);
        std::cerr << "yoimachi: drawing with the " << (info.name ? info.name : "?") << " renderer: " << why << '\n';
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

    // The game lays out its screen once per scene: a resized window shows the same layout scaled evenly
    // (with bars), and the next scene starts at the largest size of the game's aspect that fits the window.
    // The old scene's pictures go; the new one loads its own.
    void sceneChanged() override {
        painter_->releaseTextures();
        fitLogical();
    }

    bool confirm(const std::string& title, const std::string& text, const std::string& yes,
                 const std::string& no) override {
        const SDL_MessageBoxButtonData buttons[] = {
            {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT | SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, 0, no.c_str()},
            {0, 1, yes.c_str()},
        };
        const SDL_MessageBoxData box = {
            SDL_MESSAGEBOX_WARNING, window_, title.c_str(), text.c_str(), 2, buttons, nullptr};
        int picked = 0;
        // No box can be shown (no display server): leaving is not held up.
        if (SDL_ShowMessageBox(&box, &picked) != 0) return true;
        return picked == 1;
    }

    bool poll(FrameInput& in) override {
        // The pointer counts as held for the frame when it was down at any moment of it, so a quick tap
        // still reaches a repeat button and the touch reading.
        bool downDuring = mouseDown_;
        bool clicked = false, secondary = false, moved = false;
        int wheel = 0;
        in.nav = {};
        float cx = pointerX_, cy = pointerY_;
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            switch (e.type) {
                case SDL_QUIT: return false;
                case SDL_WINDOWEVENT:
                    // Shown again, uncovered or resized: the picture is drawn anew even if nothing changed.
                    if (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                        e.window.event == SDL_WINDOWEVENT_SHOWN || e.window.event == SDL_WINDOWEVENT_RESTORED)
                        redraw_ = true;
                    windowEvent(e.window);
                    break;
                case SDL_RENDER_TARGETS_RESET:
                case SDL_RENDER_DEVICE_RESET:
                    painter_->releaseTextures();
                    redraw_ = true;
                    break;
                case SDL_KEYDOWN: keyDown(e.key, in.nav); break;
                case SDL_KEYUP: keyUp(e.key); break;
                case SDL_CONTROLLERBUTTONDOWN: padButton(e.cbutton, true, in.nav); break;
                case SDL_CONTROLLERBUTTONUP: padButton(e.cbutton, false, in.nav); break;
                case SDL_MOUSEWHEEL: wheel += e.wheel.y; break;
                case SDL_MOUSEMOTION:
                    toLogical(e.motion.x, e.motion.y);
                    moved = true;
                    break;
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
                    } else if (e.button.button == SDL_BUTTON_RIGHT) {
                        toLogical(e.button.x, e.button.y);
                        secondary = true;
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
        in.pointer.secondary = secondary;
        in.pointer.moved = moved;
        in.pointer.wheel = wheel;
        in.pointer.hover = true;
        in.pointer.safeClicks = true;
        in.nav.confirmHeld = !confirmHeld_.empty();
        in.nav.held = !held_.empty();
        in.nav.fastHeld = !fastHeld_.empty();
        axes(in.horizontal, in.vertical);
        if (in.horizontal != 0 || in.vertical != 0) in.nav.held = true;  // the stick or the d-pad
        stickMoves(in.nav);
        followSettings();
        return true;
    }

    // A picture that has not changed is not drawn again: a still screen costs no drawing at all.
    bool present(Services& s) override {
        if (!iconTried_) setIcon(s);
        const SDL_Rect a = area();
        if (!painter_->drawIfChanged(s, float(logicalW_), float(logicalH_), redraw_, &a)) return false;
        redraw_ = false;
        SDL_RenderPresent(renderer_);
        return true;
    }

    bool waitInput(double seconds) override {
#ifdef __EMSCRIPTEN__
        SDL_PumpEvents();  // the page's pads are read here: the frame callback never sleeps in SDL
#endif
        if (SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) return true;
        int ms = int(std::ceil(seconds * 1000.0));
        if (ms <= 0) return false;
        return SDL_WaitEventTimeout(nullptr, ms) == 1;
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

    std::vector<std::vector<std::string>> controlLines(Services& s) override {
        painter_->draw(s, float(logicalW_), float(logicalH_));
        return painter_->controlLines();
    }

private:
    // The content folder is known once the services exist: the icon comes with the first frame shown.
    void setIcon(Services& s) {
        iconTried_ = true;
        if (!s.assets || s.assets->contentDir.empty()) return;
        if (SDL_Surface* icon = IMG_Load(s.assets->path(kWindowIcon).c_str())) {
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

    bool isFullscreen() const { return fullscreen_; }

    // Desktop full screen and back to the window's size and place from before. Without a window manager
    // the request alone would leave the window as it was while drawing for the whole screen, so the
    // window is also sized to the display (and back) by hand.
    void setFullscreen(bool on) {
        if (on == fullscreen_) return;
        if (on) {
            SDL_GetWindowSize(window_, &windowedW_, &windowedH_);
            // The place to come back to is the frame's: a window manager puts its frame where it is asked.
            framePosition(windowedX_, windowedY_);
            SDL_Rect d{};
            if (SDL_GetDisplayBounds(std::max(0, SDL_GetWindowDisplayIndex(window_)), &d) == 0) {
                SDL_SetWindowPosition(window_, d.x, d.y);
                SDL_SetWindowSize(window_, d.w, d.h);
            }
            SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
        } else {
            SDL_SetWindowFullscreen(window_, 0);
            SDL_SetWindowSize(window_, windowedW_, windowedH_);
            SDL_SetWindowPosition(window_, windowedX_, windowedY_);
            // The moves reported while the window manager puts its frame back (with no frame size known for a
            // moment) are not the player's: the saved place stays the one restored.
            settleUntil_ = SDL_GetTicks() + kSettleMs;
            if (settings_) {
                settings_->set(Settings::kWindowX, std::to_string(windowedX_));
                settings_->set(Settings::kWindowY, std::to_string(windowedY_));
            }
        }
        fullscreen_ = on;
        if (settings_) settings_->set(Settings::kFullscreen, on ? "1" : "0");
    }

    // The settings screen may have switched full screen.
    void followSettings() {
        if (settings_ && settings_->fullscreen() != fullscreen_) setFullscreen(settings_->fullscreen());
    }

    // The largest rectangle of the game's aspect inside the output, centred: the picture's place.
    SDL_Rect area() const {
        int ow = 0, oh = 0;
        SDL_GetRendererOutputSize(renderer_, &ow, &oh);
        if (ow <= 0 || oh <= 0) return {0, 0, logicalW_, logicalH_};
        const float aspect = float(logicalW_) / float(logicalH_);
        int w = ow, h = int(std::lround(float(ow) / aspect));
        if (h > oh) {
            h = oh;
            w = int(std::lround(float(oh) * aspect));
        }
        return {(ow - w) / 2, (oh - h) / 2, std::max(1, w), std::max(1, h)};
    }

    // The game's screen for the next scene: the window's output at the game's first aspect, barred.
    void fitLogical() {
        int ow = 0, oh = 0;
        SDL_GetRendererOutputSize(renderer_, &ow, &oh);
        if (ow <= 0 || oh <= 0) return;
        int w = ow, h = int(std::lround(float(ow) / aspect_));
        if (h > oh) {
            h = oh;
            w = int(std::lround(float(oh) * aspect_));
        }
        logicalW_ = std::max(16, w);
        logicalH_ = std::max(16, h);
    }

    // Window coordinates to the game's screen pixels, through the same bars and scale as the picture.
    void toLogical(int wx, int wy) {
        int ww = 0, wh = 0, ow = 0, oh = 0;
        SDL_GetWindowSize(window_, &ww, &wh);
        SDL_GetRendererOutputSize(renderer_, &ow, &oh);
        const float px = ww > 0 ? float(wx) * float(ow) / float(ww) : float(wx);
        const float py = wh > 0 ? float(wy) * float(oh) / float(wh) : float(wy);
        const SDL_Rect a = area();
        pointerX_ = (px - float(a.x)) * float(logicalW_) / float(a.w);
        pointerY_ = (py - float(a.y)) * float(logicalH_) / float(a.h);
    }

    void keyDown(const SDL_KeyboardEvent& k, NavInput& nav) {
        const SDL_Keycode sym = k.keysym.sym;
        const bool alt = (k.keysym.mod & KMOD_ALT) != 0;
        if (sym == SDLK_F11 || (alt && (sym == SDLK_RETURN || sym == SDLK_KP_ENTER))) {
            if (!k.repeat) setFullscreen(!fullscreen_);
            return;
        }
        const NavAction a = actionOfKey(SDL_GetKeyName(sym), bindings(), (k.keysym.mod & KMOD_SHIFT) != 0);
        if (a == NavAction::Confirm) confirmHeld_.insert(sym);
        if (a == NavAction::Fast) fastHeld_.insert(sym);
        else if (!isModifier(sym)) held_.insert(sym);
        nav.key = SDL_GetKeyName(sym);
        // A held key repeats its move (the system's repeat); a press or a cancel acts once.
        if (k.repeat && a != NavAction::Left && a != NavAction::Right && a != NavAction::Up && a != NavAction::Down &&
            a != NavAction::Next && a != NavAction::Prev)
            return;
        if (k.repeat) nav.repeat = true;
        else if (nav.move == NavMove::None) nav.repeat = false;
        addAction(a, nav);
    }

    static bool isModifier(SDL_Keycode sym) {
        return sym == SDLK_LSHIFT || sym == SDLK_RSHIFT || sym == SDLK_LCTRL || sym == SDLK_RCTRL || sym == SDLK_LALT ||
               sym == SDLK_RALT || sym == SDLK_LGUI || sym == SDLK_RGUI;
    }

    void keyUp(const SDL_KeyboardEvent& k) {
        confirmHeld_.erase(k.keysym.sym);
        held_.erase(k.keysym.sym);
        fastHeld_.erase(k.keysym.sym);
    }

    void padButton(const SDL_ControllerButtonEvent& b, bool down, NavInput& nav) {
        const char* name = SDL_GameControllerGetStringForButton(SDL_GameControllerButton(b.button));
        const NavAction a = actionOfPad(name ? name : "");
        const SDL_Keycode padA = -1 - SDL_Keycode(b.which) * 64;  // one slot per pad in the held set
        if (a == NavAction::Confirm) {
            if (down) confirmHeld_.insert(padA);
            else confirmHeld_.erase(padA);
        }
        std::set<SDL_Keycode>& set = a == NavAction::Fast ? fastHeld_ : held_;
        const SDL_Keycode button = padA - 1 - SDL_Keycode(b.button);
        if (down) set.insert(button);
        else set.erase(button);
        if (down) addAction(a, nav);
    }

    // The left stick moves the focus once each time it is pushed past half way (the d-pad has buttons).
    void stickMoves(NavInput& nav) {
        float sx = 0, sy = 0;
        for (auto& [id, pad] : pads_) {
            float x = float(SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_LEFTX)) / 32767.0f;
            float y = -float(SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_LEFTY)) / 32767.0f;
            if (std::fabs(x) > std::fabs(sx)) sx = x;
            if (std::fabs(y) > std::fabs(sy)) sy = y;
        }
        const float push = std::max(0.5f, deadZone());
        NavMove m = NavMove::None;
        if (std::fabs(sx) >= push && std::fabs(sx) >= std::fabs(sy)) m = sx < 0 ? NavMove::Left : NavMove::Right;
        else if (std::fabs(sy) >= push) m = sy < 0 ? NavMove::Down : NavMove::Up;
        if (m != stick_ && m != NavMove::None && nav.move == NavMove::None) nav.move = m;
        stick_ = m;
    }

    void windowEvent(const SDL_WindowEvent& w) {
        if (!settings_ || fullscreen_) return;
        if (w.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
            settings_->set(Settings::kWindowWidth, std::to_string(w.data1));
            settings_->set(Settings::kWindowHeight, std::to_string(w.data2));
        } else if (w.event == SDL_WINDOWEVENT_MOVED && !SDL_TICKS_PASSED(settleUntil_, SDL_GetTicks())) {
            return;
        } else if (w.event == SDL_WINDOWEVENT_MOVED) {
            // The event gives the inside of the window, but a window manager places its frame where the window
            // is asked to go: saved as it comes, the window would creep down by its title bar at every start.
            int top = 0, left = 0, bottom = 0, right = 0;
            if (SDL_GetWindowBordersSize(window_, &top, &left, &bottom, &right) != 0) top = left = 0;
            settings_->set(Settings::kWindowX, std::to_string(w.data1 - left));
            settings_->set(Settings::kWindowY, std::to_string(w.data2 - top));
        }
    }

    // Where the window's frame is (its inside without a window manager).
    void framePosition(int& x, int& y) const {
        SDL_GetWindowPosition(window_, &x, &y);
        int top = 0, left = 0, bottom = 0, right = 0;
        if (SDL_GetWindowBordersSize(window_, &top, &left, &bottom, &right) != 0) return;
        x -= left;
        y -= top;
    }

    // A saved place from another screen layout must not open the window off the screen: a window not wholly
    // inside one display's usable area is shrunk to fit it and moved inside, or centred when no display holds
    // any of it.
    static void keepOnScreen(int& x, int& y, int& w, int& h) {
        if (x == int(SDL_WINDOWPOS_CENTERED) || y == int(SDL_WINDOWPOS_CENTERED)) return;
        const int n = SDL_GetNumVideoDisplays();
        for (int i = 0; i < n; ++i) {
            SDL_Rect d{};
            if (SDL_GetDisplayUsableBounds(i, &d) != 0 || d.w <= 0 || d.h <= 0) continue;
            const bool overlaps = x < d.x + d.w && x + w > d.x && y < d.y + d.h && y + h > d.y;
            if (!overlaps) continue;
            w = std::min(w, d.w);
            h = std::min(h, d.h);
            x = std::clamp(x, d.x, d.x + d.w - w);
            y = std::clamp(y, d.y, d.y + d.h - h);
            return;
        }
        x = y = int(SDL_WINDOWPOS_CENTERED);
    }

    KeyBindings bindings() const { return settings_ ? settings_->bindings() : KeyBindings{}; }
    float deadZone() const { return settings_ ? settings_->deadzone() : kStickDeadZone; }

    void axes(float& h, float& v) const {
        const Uint8* k = SDL_GetKeyboardState(nullptr);
        float kh = float((k[SDL_SCANCODE_RIGHT] || k[SDL_SCANCODE_D]) - (k[SDL_SCANCODE_LEFT] || k[SDL_SCANCODE_A]));
        float kv = float((k[SDL_SCANCODE_UP] || k[SDL_SCANCODE_W]) - (k[SDL_SCANCODE_DOWN] || k[SDL_SCANCODE_S]));
        float ph = 0, pv = 0;
        for (auto& [id, pad] : pads_) {
            float sx = float(SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_LEFTX)) / 32767.0f;
            float sy = -float(SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_LEFTY)) / 32767.0f;
            if (std::sqrt(sx * sx + sy * sy) < deadZone()) sx = sy = 0;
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
    bool redraw_ = true;
    bool mouseDown_ = false;
    Settings* settings_ = nullptr;
    float aspect_ = 16.0f / 9.0f;  // the game's first screen size's
    bool fullscreen_ = false;
    int windowedW_ = 960, windowedH_ = 540;  // the window before full screen
    int windowedX_ = int(SDL_WINDOWPOS_CENTERED), windowedY_ = int(SDL_WINDOWPOS_CENTERED);  // its frame's place
    static constexpr Uint32 kSettleMs = 1000;
    Uint32 settleUntil_ = 0;
    std::set<SDL_Keycode> confirmHeld_;  // confirm keys and pad A buttons held down
    std::set<SDL_Keycode> held_;         // every other key and pad button held down (no modifier)
    std::set<SDL_Keycode> fastHeld_;     // the fast-forward key and pad Y
    NavMove stick_ = NavMove::None;
    float pointerX_ = 0, pointerY_ = 0;
};

}  // namespace

bool parseRendererChoice(const std::string& text, RendererChoice& out) {
    if (text == "auto") out = RendererChoice::Auto;
    else if (text == "gpu") out = RendererChoice::Gpu;
    else if (text == "software") out = RendererChoice::Software;
    else return false;
    return true;
}

bool isGlProbe() { return std::getenv(kProbeVariable) != nullptr; }

int glProbeMain() {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    int rc = 1;
    if (SDL_Window* w = SDL_CreateWindow("probe", 0, 0, 16, 16, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN)) {
        if (SDL_GLContext gl = SDL_GL_CreateContext(w)) {
            using GetString = const unsigned char* (*)(unsigned);
            auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
            const unsigned kGlRenderer = 0x1F01;
            if (const unsigned char* name = getString ? getString(kGlRenderer) : nullptr) {
                std::cout << reinterpret_cast<const char*>(name) << std::endl;
                rc = 0;
            }
            SDL_GL_DeleteContext(gl);
        }
        SDL_DestroyWindow(w);
    }
    SDL_Quit();
    return rc;
}

std::string probeGlRenderer() {
    int out[2];
    if (pipe(out) != 0) return "";
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_adddup2(&fa, out[1], 1);
    posix_spawn_file_actions_addclose(&fa, out[0]);
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) env.emplace_back(*e);
    env.push_back(std::string(kProbeVariable) + "=1");
    std::vector<char*> envp;
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    char self[] = "/proc/self/exe";
    char* argv[] = {self, nullptr};
    pid_t pid = 0;
    int rc = posix_spawn(&pid, self, &fa, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&fa);
    close(out[1]);
    std::string name;
    if (rc == 0) {
        // A driver that hangs is as good as none: the answer has a few seconds.
        auto until = std::chrono::steady_clock::now() + std::chrono::seconds(3);
        char buf[256];
        for (;;) {
            auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
            pollfd p{out[0], POLLIN, 0};
            if (left.count() <= 0 || poll(&p, 1, int(left.count())) <= 0) {
                kill(pid, SIGKILL);
                name.clear();
                break;
            }
            ssize_t n = read(out[0], buf, sizeof buf);
            if (n <= 0) break;
            name.append(buf, std::size_t(n));
        }
        int status = 0;
        waitpid(pid, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) name.clear();
    }
    close(out[0]);
    while (!name.empty() && (name.back() == '\n' || name.back() == '\r')) name.pop_back();
    return name;
}

std::unique_ptr<Backend> makeSdlBackend(const BackendOptions& o, std::string& error) {
    auto b = std::make_unique<SdlBackend>();
    if (!b->open(o, error)) return nullptr;
    return b;
}

}  // namespace yoi::platform
