#pragma once
// The engine services a game component can reach through Component::svc().
#include "advert.h"
#include "assets.h"
#include "audio.h"
#include "clock.h"
#include "gui.h"
#include "input.h"
#include "kvstore.h"
#include "log.h"
#include "particles.h"
#include "physics.h"
#include "random.h"
#include "settings.h"

namespace yoi::platform {

class World;
class Registry;

struct Services {
    KvStore* kv = nullptr;
    Random* rng = nullptr;
    Clock* clock = nullptr;
    Gui* gui = nullptr;
    Input* input = nullptr;
    Camera* camera = nullptr;
    Physics* physics = nullptr;
    Audio* audio = nullptr;
    Particles* particles = nullptr;
    Log* log = nullptr;
    Assets* assets = nullptr;
    World* world = nullptr;
    Registry* registry = nullptr;      // names for the headless driver
    AdvertProvider* advert = nullptr;  // rewarded-video adverts; must outlive the world
    Settings* settings = nullptr;      // the player's settings file (volumes, window, keys)
};

// Owns one of every service, headless flavour (memory store, silent audio, fixed clock); for tests.
struct TestServices {
    TestServices();
    ~TestServices();
    MemoryKvStore kv;
    Random rng;
    FixedClock clock;
    Gui gui;
    Input input;
    Camera camera;
    std::unique_ptr<Physics> physics;
    std::unique_ptr<Audio> audio;
    Particles particles;
    Log log;
    Assets assets;
    std::unique_ptr<Registry> registry;
    std::unique_ptr<AdvertProvider> advert;  // the local one
    Services s;
    std::unique_ptr<World> world;
};

}  // namespace yoi::platform
