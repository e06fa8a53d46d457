// TestServices: one of every service, headless flavour, for the tests, benchmarks, soak and fuzzers.
#include "platform/registry.h"
#include "platform/services.h"
#include "platform/wire.h"
#include "platform/world.h"

namespace yoi::platform {

TestServices::TestServices()
    : clock(Date{2026, 12, 23}),
      physics(makeBox2dPhysics()),
      audio(makeSilentAudio()),
      registry(std::make_unique<Registry>()) {
    log.toStderr = false;
    wireServices(*this);
}

// Destroying the owned Registry and World needs their full types, included here.
TestServices::~TestServices() = default;

}  // namespace yoi::platform
