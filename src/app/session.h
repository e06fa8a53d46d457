#pragma once
// One running game: every engine service, the world and the backend that shows it.
#include <memory>
#include <random>
#include <string>

#include "platform/backend.h"
#include "platform/registry.h"
#include "platform/savelock.h"
#include "platform/services.h"
#include "platform/world.h"

namespace yoi::app {

struct SessionConfig {
    bool headless = true;
    std::string savePath;  // "" = a store in memory
    bool fresh = false;    // remove the save at savePath first (only a save of this game, not in use)
    std::string contentDir;
    bool hasSeed = false;
    std::uint32_t seed = 1;
    bool hasToday = false;
    platform::Date today;
    platform::BackendOptions screen;
    std::string settingsPath;  // "" = settings in memory
};

struct SessionError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class Recorder;

// The sound effects a window's audio played, one name a line (for checking a run by hand or under Xvfb).
void writeEffectLog(const platform::Audio& audio, const std::string& path);

class Session {
public:
    // Throws SessionError with a message naming what failed (save file, window).
    explicit Session(const SessionConfig& c);
    ~Session();

    // One frame: the input goes to Input and Gui, the world runs, a scene load picks up the screen size.
    void frame(const platform::FrameInput& in, float dt);
    float screenWidth() const { return backend->screenWidth(); }
    float screenHeight() const { return backend->screenHeight(); }
    platform::KeyBindings bindings() const { return settings->bindings(); }

    std::unique_ptr<platform::SaveLock> saveLock;  // before kv: let go only after the store is closed
    std::unique_ptr<platform::KvStore> kv;
    platform::Random rng;
    std::unique_ptr<platform::Clock> clock;
    platform::Gui gui;
    platform::Input input;
    platform::Camera camera;
    std::unique_ptr<platform::Physics> physics;
    std::unique_ptr<platform::Audio> audio;
    platform::Particles particles;
    platform::Log log;
    std::unique_ptr<platform::Settings> settings;
    platform::Assets assets;
    platform::Registry registry;
    std::unique_ptr<platform::AdvertProvider> advert;
    platform::Services s;
    std::unique_ptr<platform::World> world;
    std::unique_ptr<platform::Backend> backend;
    Recorder* recorder = nullptr;  // when set, every frame's input goes into the recording

    // One last try to write what the disk refused; false when progress is still only in memory (the log
    // has said why).
    bool saveAtExit();

    static constexpr float kSaveRetrySeconds = 2.0f;

private:
    void retrySave(float dt);
    void noteSaveState();
    int sceneLoads_ = 0;
    std::string savePath_;
    float retryClock_ = 0;
    bool reportedUnsaved_ = false;
    platform::KvProblem reportedProblem_ = platform::KvProblem::None;
};

}  // namespace yoi::app
