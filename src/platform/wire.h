#pragma once
// One wiring of a set of services, for the game's session (app/session.cpp) and the tests' TestServices:
// the bundle points at the owner's services, then the two made from the others (the local adverts, then
// the world) are made in that order.
#include <memory>
#include <type_traits>

#include "platform/advert.h"
#include "platform/services.h"
#include "platform/world.h"

namespace yoi::platform {

namespace wiring {
template <class T>
T* part(T& x) {
    return &x;
}
template <class T>
T* part(std::unique_ptr<T>& x) {
    return x.get();
}
}  // namespace wiring

// `o` holds kv, rng, clock, gui, input, camera, physics, audio, particles, log, assets, registry (each a
// member or a unique_ptr), maybe settings, and the bundle `s`, `advert` and `world` this fills.
template <class Owner>
void wireServices(Owner& o) {
    using wiring::part;
    Services& s = o.s;
    s.kv = part(o.kv);
    s.rng = part(o.rng);
    s.clock = part(o.clock);
    s.gui = part(o.gui);
    s.input = part(o.input);
    s.camera = part(o.camera);
    s.physics = part(o.physics);
    s.audio = part(o.audio);
    s.particles = part(o.particles);
    s.log = part(o.log);
    s.assets = part(o.assets);
    s.registry = part(o.registry);
    if constexpr (requires { o.settings; }) s.settings = part(o.settings);
    o.gui.textureNames = &o.assets.names;
    o.advert = makeLocalAdverts(s);
    s.advert = o.advert.get();
    o.world = std::make_unique<World>(s);
    s.world = o.world.get();
}

}  // namespace yoi::platform
