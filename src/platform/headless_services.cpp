// TestServices: one of every service, headless flavour, for the tests, benchmarks, soak and fuzzers.
#include "platform/registry.h"
#include "platform/services.h"
#include "platform/world.h"

namespace yoi::platform {

TestServices::TestServices()
    : clock(Date{2026, 12, 23}), physics(makeBox2dPhysics()), audio(makeSilentAudio()),
      registry(std::make_unique<Registry>()) {
    log.toStderr = false;
    s.kv = &kv;
    s.rng = &rng;
    s.clock = &clock;
    s.gui = &gui;
    s.input = &input;
    s.camera = &camera;
    s.physics = physics.get();
    s.audio = audio.get();
    s.particles = &particles;
    s.log = &log;
    s.assets = &assets;
    s.registry = registry.get();
    // The adverts and the world are built from s, so they come after the pointers above are set;
    // s.advert is filled before the world gets s.
    advert = makeLocalAdverts(s);
    s.advert = advert.get();
    world = std::make_unique<World>(s);
    s.world = world.get();
    // A pointer, not a copy: names changed later in assets are seen through it.
    gui.textureNames = &assets.names;
}

// Destroying the owned Registry and World needs their full types, included here.
TestServices::~TestServices() = default;

}  // namespace yoi::platform
