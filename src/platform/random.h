#pragma once
// Injectable randomness: seedable, and scriptable with queues of forced values.
#include <cstdint>
#include <deque>
#include <random>

namespace yoi::platform {

class Random {
public:
    explicit Random(std::uint32_t seed = 12345u) : eng_(seed) {}
    void seed(std::uint32_t s) { eng_.seed(s); }
    // Uniform integer in a..b, both ends included. A forced value outside a..b throws std::runtime_error.
    int range(int a, int b);
    // Uniform float in [0, 1].
    float value();
    // a + (b - a) * value(), also when b < a.
    float range(float a, float b) { return a + (b - a) * value(); }

    void forceInts(const std::deque<int>& v) { forcedInts_.insert(forcedInts_.end(), v.begin(), v.end()); }
    void forceFloats(const std::deque<float>& v) { forcedFloats_.insert(forcedFloats_.end(), v.begin(), v.end()); }
    void clearForced() { forcedInts_.clear(); forcedFloats_.clear(); }
    std::size_t forcedIntsLeft() const { return forcedInts_.size(); }
    std::size_t forcedFloatsLeft() const { return forcedFloats_.size(); }
    // Every draw so far, forced or not: a replay compares it frame by frame.
    std::uint64_t draws() const { return draws_; }
    // The forced values not yet drawn, next first.
    const std::deque<int>& forcedInts() const { return forcedInts_; }
    const std::deque<float>& forcedFloats() const { return forcedFloats_; }

private:
    std::mt19937 eng_;
    std::uint64_t draws_ = 0;
    std::deque<int> forcedInts_;
    std::deque<float> forcedFloats_;
};

}  // namespace yoi::platform
