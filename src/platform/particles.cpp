/*
 * Turns requested effects into short-lived particles and flies them until they expire. A play is
 * only queued; the next update bursts it and notes where, so that a later move can shift the
 * particles already in flight. An emission's handle thus passes from the queue to the list of
 * placed bursts and is dropped with its last particle.
 */
#include "platform/particles.h"

#include <algorithm>
#include <cmath>

#include "platform/random.h"

namespace yoi::platform {

Effect Particles::define(const EffectDef& d) {
    defs_.push_back(d);
    return Effect(defs_.size() - 1);
}

int Particles::play(Effect e, Vec2 at) {
    played.push_back({e, at});
    // Slot 0 of defs_ is a filler entry, so 0 is free to mean failure; refused plays are still
    // recorded above.
    if (e < 1 || std::size_t(e) >= defs_.size()) return 0;
    int id = next_++;
    emissions_.push_back({id, e, at, true});
    return id;
}

void Particles::move(int emission, Vec2 to) {
    for (auto& em : emissions_)
        if (em.id == emission) em.at = to;
    for (auto& [id, at] : placed_) {
        if (id != emission) continue;
        // Shifting by the difference keeps the burst's shape: from (1, 1) to (3, 1) adds 2 to each
        // x.
        Vec2 d{to.x - at.x, to.y - at.y};
        at = to;
        for (auto& p : live_)
            if (p.emission == emission) p.p = {p.p.x + d.x, p.p.y + d.y};
    }
}

// Emissions burst on the first update after play/move, so a move in the same frame places the burst.
void Particles::update(float dt, Random& rng) {
    for (auto& em : emissions_) {
        if (!em.pending) continue;
        const EffectDef& d = defs_[std::size_t(em.effect)];
        for (int k = 0; k < d.count; ++k) {
            // Cosmetic spread: not drawn from the game's dice, so forced values stay for the rules.
            float a = float(k) / float(d.count) * 6.2831853f;
            // Scatters speeds between half and full: k = 1 leaves remainder 2, about 0.58 of
            // d.speed, and k = 6 leaves 12, all of it.
            float s = d.speed * (0.5f + 0.5f * float((k * 7919) % 13) / 12.0f);
            live_.push_back({em.id, em.at, {std::cos(a) * s, std::sin(a) * s}, 0, d.life, d.size, d.color});
        }
        em.pending = false;
        placed_.push_back({em.id, em.at});
    }
    (void)rng;
    emissions_.erase(std::remove_if(emissions_.begin(), emissions_.end(), [](auto& e) { return !e.pending; }),
                     emissions_.end());
    for (auto& p : live_) {
        p.age += dt;
        p.p.x += p.v.x * dt;
        p.p.y += p.v.y * dt;
    }
    live_.erase(std::remove_if(live_.begin(), live_.end(), [](auto& p) { return p.age >= p.life; }), live_.end());
    placed_.erase(std::remove_if(placed_.begin(), placed_.end(),
                                 [this](auto& e) {
                                     return std::none_of(live_.begin(), live_.end(),
                                                         [&](const Particle& p) { return p.emission == e.first; });
                                 }),
                  placed_.end());
}

}  // namespace yoi::platform
