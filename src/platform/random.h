#pragma once
// Injectable randomness: seedable, and scriptable with queues of forced values.
// The engine's raw output is the same on every standard library; the mapping of it to numbers in a range is
// our own (not the library's distributions, whose output differs between libraries), so one seed gives one
// game on every build.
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
    void clearForced() {
        forcedInts_.clear();
        forcedFloats_.clear();
    }
    std::size_t forcedIntsLeft() const { return forcedInts_.size(); }
    std::size_t forcedFloatsLeft() const { return forcedFloats_.size(); }
    // Every draw so far, forced or not: a replay compares it frame by frame.
    std::uint64_t draws() const { return draws_; }
    // The forced values not yet drawn, next first.
    const std::deque<int>& forcedInts() const { return forcedInts_; }
    const std::deque<float>& forcedFloats() const { return forcedFloats_; }

    // The raw engine, for a tool that draws its own numbers through drawInt.
    std::mt19937& engine() { return eng_; }

private:
    std::mt19937 eng_;
    std::uint64_t draws_ = 0;
    std::deque<int> forcedInts_;
    std::deque<float> forcedFloats_;
};

// A uniform integer in a..b (both ends included; a when b < a) from the engine's raw draws: the arithmetic of
// libstdc++ 12's uniform_int_distribution over a 32-bit engine (Lemire's nearly divisionless method), so the
// draws of saves and tests made by a gcc build stay as they were.
int drawInt(std::mt19937& eng, int a, int b);
// A float in [0, 1) from the top 24 bits of one raw draw: every value reachable, the same on every build.
float drawUnit(std::mt19937& eng);

}  // namespace yoi::platform
