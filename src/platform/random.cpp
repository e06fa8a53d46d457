#include "platform/random.h"

#include <stdexcept>
#include <string>

namespace yoi::platform {

int drawInt(std::mt19937& eng, int a, int b) {
    if (b < a) return a;
    // the span b - a fits 32 bits unsigned; a span of every 32-bit value takes one raw draw as it is
    const std::uint32_t span = std::uint32_t(b) - std::uint32_t(a);
    std::uint32_t r;
    if (span == 0xffffffffu) {
        r = std::uint32_t(eng());
    } else {
        const std::uint32_t n = span + 1;
        std::uint64_t product = std::uint64_t(std::uint32_t(eng())) * n;
        std::uint32_t low = std::uint32_t(product);
        if (low < n) {
            const std::uint32_t threshold = (0u - n) % n;
            while (low < threshold) {
                product = std::uint64_t(std::uint32_t(eng())) * n;
                low = std::uint32_t(product);
            }
        }
        r = std::uint32_t(product >> 32);
    }
    // a + r wraps in unsigned arithmetic and lands inside a..b
    return int(std::uint32_t(a) + r);
}

float drawUnit(std::mt19937& eng) { return float(std::uint32_t(eng()) >> 8) * (1.0f / 16777216.0f); }

int Random::range(int a, int b) {
    ++draws_;
    if (!forcedInts_.empty()) {
        int v = forcedInts_.front();
        forcedInts_.pop_front();
        if (v < a || v > b)
            throw std::runtime_error("forced integer " + std::to_string(v) + " is outside the range asked for " +
                                     std::to_string(a) + ".." + std::to_string(b));
        return v;
    }
    return drawInt(eng_, a, b);
}

float Random::value() {
    ++draws_;
    if (!forcedFloats_.empty()) {
        float v = forcedFloats_.front();
        forcedFloats_.pop_front();
        if (!(v >= 0.0f && v <= 1.0f))
            throw std::runtime_error("forced float " + std::to_string(v) + " is outside 0..1");
        return v;
    }
    // every value in [0, 1) reachable as a float, 1 included only when forced
    return drawUnit(eng_);
}

}  // namespace yoi::platform
