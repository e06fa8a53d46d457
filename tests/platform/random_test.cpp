// The dice give one sequence on every build: the first draws of a few seeds are pinned, and on libstdc++ the
// mapping agrees with the library's own distribution (the one older saves and tests were made with).
#include <gtest/gtest.h>

#include <climits>
#include <random>

#include "platform/random.h"

using yoi::platform::Random;

namespace {

struct Range {
    int a, b;
};
constexpr Range kRanges[] = {{0, 9}, {1, 6}, {-5, 5}, {0, 99}, {INT_MIN, INT_MAX}, {0, INT_MAX}, {-1000000, 1000000}};

struct Pinned {
    unsigned seed;
    int ints[std::size(kRanges)];
    unsigned unit24;  // the float draw after them, times 2^24
};
// Drawn by a gcc 12 / libstdc++ build through std::uniform_int_distribution, one range after the other.
constexpr Pinned kPinned[] = {
    {1u, {4, 6, 2, 93, -2146992385, 275145156, -395335}, 16761118},
    {12345u, {9, 6, -2, 13, -1357558364, 85382868, -590880}, 13865297},
    {20261223u, {0, 3, 0, 58, 1760056833, 1120699695, -31729}, 10193545},
    {4294967295u, {0, 1, 5, 56, 1241397172, 1130266400, 560007}, 12928769},
};

}  // namespace

TEST(Random, FirstDrawsOfSeveralSeedsArePinned) {
    for (const Pinned& p : kPinned) {
        Random r(p.seed);
        for (std::size_t i = 0; i < std::size(kRanges); ++i)
            EXPECT_EQ(r.range(kRanges[i].a, kRanges[i].b), p.ints[i]) << "seed " << p.seed << " draw " << i;
        EXPECT_EQ(r.value(), float(p.unit24) / 16777216.0f) << "seed " << p.seed;
    }
}

TEST(Random, EmptyAndSingleRangesAndForcedValues) {
    Random r(7);
    EXPECT_EQ(r.range(5, 5), 5);
    EXPECT_EQ(r.range(5, 4), 5);  // b < a gives a
    r.forceInts({3});
    EXPECT_EQ(r.range(1, 6), 3);
    r.forceInts({9});
    EXPECT_THROW(r.range(1, 6), std::runtime_error);
    r.forceFloats({1.0f});
    EXPECT_EQ(r.value(), 1.0f);
}

#ifdef __GLIBCXX__
// Wide spans reject most often (a span just over 2^31 rejects nearly half the raw draws): the retries must
// consume the same raw draws as the library does.
TEST(Random, MatchesLibstdcxxDistribution) {
    const Range spans[] = {{0, 0},
                           {0, 1},
                           {0, 2},
                           {-3, 3},
                           {0, 1 << 30},
                           {INT_MIN, 1},
                           {-1, INT_MAX},
                           {INT_MIN, -2},
                           {-2147000000, 2147000000},
                           {INT_MIN, INT_MAX}};
    std::mt19937 ours(99), lib(99);
    for (int round = 0; round < 2000; ++round)
        for (const Range& s : spans) {
            std::uniform_int_distribution<int> d(s.a, s.b);
            ASSERT_EQ(yoi::platform::drawInt(ours, s.a, s.b), d(lib)) << s.a << ".." << s.b << " round " << round;
        }
}
#endif
