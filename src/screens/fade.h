#pragma once
// The scene fade: `FadeManager` darkens the screen, loads the next scene under the black and clears it
// again. It lives on an object that survives scene loads; `SingletonComponent<T>` finds the one instance.
#include <memory>
#include <string>
#include <string_view>

#include "platform/log.h"
#include "platform/services.h"
#include "platform/types.h"
#include "platform/world.h"

namespace yoi::screens {

// A component of which one lives at a time. T names itself with `static constexpr std::string_view
// kTypeName`.
template <class T>
class SingletonComponent : public platform::Component {
public:
    ~SingletonComponent() override {
        if (instance == this) instance = nullptr;
    }
    // The live T of the world, looked up when none is cached (or the cached one's object is gone);
    // nullptr, after one error line, when there is none.
    static T* Instance(platform::World& w) {
        if (instance &&
            (!instance->gameObject || !instance->gameObject->alive || &instance->world() != &w || !instance->enabled))
            instance = nullptr;
        if (!instance) instance = w.findComponent<T>();
        if (!instance && w.svc.log) w.svc.log->error(std::string(T::kTypeName) + "is nothing");
        return instance;
    }
    static inline T* instance = nullptr;
};

class FadeManager : public SingletonComponent<FadeManager> {
public:
    static constexpr std::string_view kTypeName = "FadeManager";
    ~FadeManager() override;

    platform::Texture blackTexture = 0;
    float fadeAlpha = 0;
    bool isFading = false;

    // Fades out over `interval` seconds, loads `scene`, fades in over `interval`. The first step runs at
    // once; returns at once. Ignored while a change is already running (a second tap on the start button
    // must not load the scene twice).
    void LoadLevel(const std::string& scene, float interval);

    void start() override;      // keeps the first instance across scene loads, removes any later one
    void onOverlay() override;  // the black over every other GUI while fading

    // Names for the driver; the fade outlives the scene that registers them, so every scene calls this.
    void reflect(platform::Registry& r);
    // Frames of the running or last change spent fading out and fading in.
    int outFrames = 0;
    int inFrames = 0;
    int loads = 0;  // scene loads asked for by this fade

private:
    void setFading(bool on) {
        isFading = on;
        fading_ = on ? 1 : 0;
    }
    int fading_ = 0;  // isFading as the driver reads it
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace yoi::screens
