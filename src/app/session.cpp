#include "app/session.h"

#include <cstdio>
#include <filesystem>

namespace yoi::app {

Session::Session(const SessionConfig& c) {
    if (c.fresh && !c.savePath.empty()) {
        for (const char* ext : {"", "-wal", "-shm"}) {
            std::error_code ec;
            std::filesystem::remove(c.savePath + ext, ec);
            if (ec) throw SessionError("cannot remove " + c.savePath + ext + ": " + ec.message());
        }
    }
    if (c.savePath.empty()) {
        kv = std::make_unique<platform::MemoryKvStore>();
    } else {
        try {
            kv = platform::openSqliteStore(c.savePath);
        } catch (const std::exception& e) {
            throw SessionError(std::string(e.what()) + " (the file is left as it is)");
        }
    }
    if (c.hasSeed) rng.seed(c.seed);
    else if (c.headless) rng.seed(1);
    else rng.seed(std::random_device{}());
    if (c.hasToday) clock = std::make_unique<platform::FixedClock>(c.today);
    else clock = std::make_unique<platform::SystemClock>();

    if (c.headless) {
        backend = platform::makeHeadlessBackend(c.screen);
    } else {
        std::string err;
        backend = platform::makeSdlBackend(c.screen, err);
        if (!backend) throw SessionError(err);
    }
    physics = platform::makeBox2dPhysics();
    audio = c.headless ? platform::makeSilentAudio() : platform::makeMixerAudio(c.contentDir);
    assets.contentDir = c.contentDir;
    gui.textureNames = &assets.names;
    camera.screenW = backend->screenWidth();
    camera.screenH = backend->screenHeight();

    s.kv = kv.get();
    s.rng = &rng;
    s.clock = clock.get();
    s.gui = &gui;
    s.input = &input;
    s.camera = &camera;
    s.physics = physics.get();
    s.audio = audio.get();
    s.particles = &particles;
    s.log = &log;
    s.assets = &assets;
    s.registry = &registry;
    world = std::make_unique<platform::World>(s);
    s.world = world.get();
    // Start hooks that run before the first frame already see the screen size.
    gui.beginPass({}, backend->screenWidth(), backend->screenHeight());
}

Session::~Session() {
    // The world's components may still use the services while they go.
    world.reset();
}

void Session::frame(const platform::FrameInput& in, float dt) {
    platform::runFrame(s, in, backend->screenWidth(), backend->screenHeight(), dt);
    if (world->sceneLoads != sceneLoads_) {
        sceneLoads_ = world->sceneLoads;
        backend->sceneChanged();
    }
}

}  // namespace yoi::app
