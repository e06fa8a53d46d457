// No window: frames get no input from devices, and a picture of the last frame is drawn on request with
// SDL's software renderer on a plain surface, so it needs no display.
#include <SDL.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <stdexcept>

#include "platform/backend.h"
#include "platform/render/painter.h"
#include "platform/services.h"

namespace yoi::platform {

namespace {

class HeadlessBackend final : public Backend {
public:
    explicit HeadlessBackend(const BackendOptions& o)
        : w_(o.width),
          h_(o.height),
          fontFile_(o.fontFile.empty() ? findJapaneseFont() : o.fontFile),
          presents_(o.headlessPresents) {
        // Without these SDL would reach for a display and a sound card.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
    }
    ~HeadlessBackend() override {
        painter_.reset();
        if (renderer_) SDL_DestroyRenderer(renderer_);
        if (surface_) SDL_FreeSurface(surface_);
    }

    float screenWidth() const override { return float(w_); }
    float screenHeight() const override { return float(h_); }
    bool poll(FrameInput&) override { return true; }
    // Only when asked (the window loop's tests): a still picture is not drawn again, as in the window.
    bool present(Services& s) override {
        if (!presents_) return false;
        makePainter();
        return painter_->drawIfChanged(s, float(w_), float(h_), false);
    }

    Image rasterize(Services& s) override {
        makePainter();
        painter_->draw(s, float(w_), float(h_));
        SDL_RenderPresent(renderer_);
        return imageOf(surface_);
    }

    std::vector<std::string> textFaults(Services& s) override {
        rasterize(s);
        return painter_->textFaults();
    }

    std::vector<std::vector<std::string>> controlLines(Services& s) override {
        rasterize(s);
        return painter_->controlLines();
    }

private:
    void makePainter() {
        if (painter_) return;
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, w_, h_, 32, SDL_PIXELFORMAT_RGBA32);
        if (surface_) renderer_ = SDL_CreateSoftwareRenderer(surface_);
        if (!renderer_) throw std::runtime_error(std::string("cannot draw a picture: ") + SDL_GetError());
        painter_ = std::make_unique<Painter>(renderer_, fontFile_, SDL_PIXELFORMAT_RGBA32);
    }

    int w_, h_;
    std::string fontFile_;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<Painter> painter_;
    bool presents_ = false;
};

}  // namespace

std::unique_ptr<Backend> makeHeadlessBackend(const BackendOptions& o) { return std::make_unique<HeadlessBackend>(o); }

}  // namespace yoi::platform
