#pragma once
// FNV-1a over bytes: a cheap, stable 64-bit digest for "has this changed" keys (a frame's picture, a
// recording's state and content), never for security.
#include <cstddef>
#include <cstdint>

namespace yoi::platform {

struct Fnv1a {
    std::uint64_t h = 1469598103934665603ull;
    void bytes(const void* p, std::size_t n) {
        const auto* b = static_cast<const unsigned char*>(p);
        for (std::size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
    }
    template <class T>
    void value(const T& v) {
        bytes(&v, sizeof v);
    }
};

}  // namespace yoi::platform
