#include "screens/fade.h"

#include <algorithm>

#include "platform/gui.h"
#include "platform/log.h"
#include "platform/registry.h"

namespace yoi::screens {

FadeManager::~FadeManager() { *alive_ = false; }

void FadeManager::start() {
    if (Instance(world()) != this) {
        world().destroyComponent(this);
        return;
    }
    world().keep(gameObject->id);
    // A small opaque picture, always drawn tinted black.
    blackTexture = svc().assets ? svc().assets->solid({0, 0, 0, 1}) : 0;
}

void FadeManager::LoadLevel(const std::string& scene, float interval) {
    if (isFading) return;
    // A misspelt scene would leave an empty world behind the black.
    if (!world().hasScene(scene)) {
        if (svc().log) svc().log->error("FadeManager.LoadLevel: no scene named \"" + scene + "\"");
        return;
    }
    // The routine is copied by the world each frame: its state lives behind a shared pointer.
    struct State {
        std::string scene;
        float interval;
        float t = 0;
        bool in = false;
    };
    auto st = std::make_shared<State>(State{scene, interval});
    auto step = [this, alive = alive_, st]() -> bool {
        if (!*alive) return false;
        platform::World& w = world();
        const float dt = w.svc.clock ? w.svc.clock->dt : 1.0f / 60.0f;
        // How far the phase has come; a zero interval is a cut.
        auto at = [&] { return st->interval > 0 ? std::clamp(st->t / st->interval, 0.0f, 1.0f) : 1.0f; };
        if (!st->in) {
            if (st->t <= st->interval) {
                ++outFrames;
                fadeAlpha = at();
                st->t += dt;
                return true;
            }
            // Under the black: the load happens at the end of this frame.
            ++loads;
            w.loadScene(st->scene);
            st->t = 0;
            st->in = true;
        }
        if (st->t <= st->interval) {
            ++inFrames;
            fadeAlpha = 1.0f - at();
            st->t += dt;
            return true;
        }
        setFading(false);
        return false;
    };
    setFading(true);
    outFrames = 0;
    inFrames = 0;
    world().runRoutine(step);
}

void FadeManager::onOverlay() {
    if (!isFading) return;
    platform::Gui& g = *svc().gui;
    const platform::Color before = g.tint();
    g.setTint({0, 0, 0, fadeAlpha});
    g.drawTexture({0, 0, g.screenWidth(), g.screenHeight()}, blackTexture);
    g.setTint(before);
}

void FadeManager::reflect(platform::Registry& r) {
    r.field("FadeManager.fadeAlpha", &fadeAlpha);
    r.field("FadeManager.outFrames", &outFrames);
    r.field("FadeManager.inFrames", &inFrames);
    r.field("FadeManager.isFading", &fading_);
    r.field("FadeManager.loads", &loads);
    r.op("FadeManager.LoadLevel", {platform::text("SCENE"), platform::number("SECONDS")},
         [this](const platform::Args& a) {
             LoadLevel(a.s(0), a.f(1));
             return std::string();
         });
}

}  // namespace yoi::screens
