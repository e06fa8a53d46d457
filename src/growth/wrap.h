#pragma once
// 32-bit integer arithmetic that wraps like the game's level and price formulas (signed overflow is
// undefined in C++, so the work is done unsigned and converted back, which C++20 defines as modular).
#include <cstdint>

namespace yoi {

inline int wrapMul(int a, int b) { return int(std::uint32_t(a) * std::uint32_t(b)); }
inline int wrapAdd(int a, int b) { return int(std::uint32_t(a) + std::uint32_t(b)); }
inline int wrapSub(int a, int b) { return int(std::uint32_t(a) - std::uint32_t(b)); }

}  // namespace yoi
