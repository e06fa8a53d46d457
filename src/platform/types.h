#pragma once
// Small value types shared by the engine layer and the game.
#include <cstdint>

namespace yoi::platform {

struct Vec2 {
    float x = 0, y = 0;
};
struct Vec3 {
    float x = 0, y = 0, z = 0;
};
// A rectangle: x, y is the top-left corner, y grows downwards (screen space).
struct Rect {
    float x = 0, y = 0, w = 0, h = 0;
    bool contains(float px, float py) const { return px >= x && px < x + w && py >= y && py < y + h; }
};
struct Color {
    float r = 1, g = 1, b = 1, a = 1;
};

// Handles. 0 is always "none".
using Obj = int;       // a live object or a template object (see World)
using Texture = int;   // a picture from Assets
using Effect = int;    // a particle effect definition from Particles
using AudioSrc = int;  // an audio source from Audio
using BodyId = int;    // a physics body

}  // namespace yoi::platform
