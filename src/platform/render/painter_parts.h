#pragma once
// Small helpers shared by the painter's files. Engine-layer private.
#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/text_layout.h"
#include "platform/types.h"
#include "platform/world.h"

namespace yoi::platform {

namespace tl = textlayout;

namespace painter {

inline Uint8 byte(float v) { return !(v > 0) ? 0 : v >= 1 ? 255 : Uint8(v * 255.0f + 0.5f); }

inline Color mul(const Color& a, const Color& b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// Which picture of an animator: "x" and "y" give the facing (0 down, 1 left, 2 right, 3 up).
inline int facing(const Animator& a) {
    float x = a.getFloat("x"), y = a.getFloat("y");
    if (std::fabs(x) >= std::fabs(y) && x != 0) return x < 0 ? 1 : 2;
    if (y != 0) return y > 0 ? 3 : 0;
    return 0;
}

inline tl::Box boxOf(const SDL_FRect& r) { return {r.x, r.y, r.w, r.h}; }
inline SDL_FRect rectOf(const tl::Box& b) { return {b.x, b.y, b.w, b.h}; }

}  // namespace painter

}  // namespace yoi::platform
