#pragma once
// FNV-1a over bytes: a cheap, stable 64-bit digest for "has this changed" keys (a frame's picture, a
// recording's state and content), never for security.
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace yoi::platform {

struct Fnv1a {
    std::uint64_t h = 1469598103934665603ull;
    void bytes(const void* p, std::size_t n) {
        const auto* b = static_cast<const unsigned char*>(p);
        for (std::size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
    }
    // The same idea eight bytes a step: for large blocks (a replay's whole state each frame).
    void words(const void* p, std::size_t n) {
        const auto* b = static_cast<const unsigned char*>(p);
        for (; n >= 8; b += 8, n -= 8) {
            std::uint64_t w;
            std::memcpy(&w, b, 8);
            h = (h ^ w) * 1099511628211ull;
        }
        bytes(b, n);
    }
    template <class T>
    void value(const T& v) {
        bytes(&v, sizeof v);
    }
};

}  // namespace yoi::platform
