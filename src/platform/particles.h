#pragma once
// Particle effects: play an effect at a position and move it. Simulated on the CPU, drawn by the backend.
#include <string>
#include <vector>

#include "types.h"

namespace yoi::platform {

struct EffectDef {
    std::string name;
    Color color{1, 1, 1, 1};
    int count = 24;
    float speed = 2.0f;  // world units per second
    float life = 0.6f;   // seconds
    float size = 0.15f;  // world units
};

struct Particle {
    int emission = 0;  // the play() that made it
    Vec2 p, v;
    float age = 0, life = 1, size = 0.1f;
    Color color;
};

class Particles {
public:
    Effect define(const EffectDef& d);  // returns an effect id >= 1
    int play(Effect e, Vec2 at);        // returns an emission handle (0 when e is unknown)
    void move(int emission, Vec2 to);   // its particles in flight move along with it
    void update(float dt, class Random& rng);
    const std::vector<Particle>& live() const { return live_; }
    // For tests: every play, in order.
    struct Played {
        Effect effect;
        Vec2 at;
    };
    std::vector<Played> played;

private:
    struct Emission {
        int id;
        Effect effect;
        Vec2 at;
        bool pending;
    };
    std::vector<EffectDef> defs_{EffectDef{}};
    std::vector<Emission> emissions_;
    std::vector<std::pair<int, Vec2>> placed_;  // emission -> where it burst, while particles of it live
    std::vector<Particle> live_;
    int next_ = 1;
};

}  // namespace yoi::platform
