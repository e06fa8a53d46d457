// The float texts are those <charconv> gives on libstdc++ (tools/floatcheck compares every float); these cases
// are the edges where a formatter of its own most easily goes wrong, pinned for builds without <charconv>.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>

#include "platform/floattext.h"

using namespace yoi::platform;

TEST(FloatText, ShortestTextPicksTheShorterFormAndExactWholeNumbers) {
    const struct {
        float v;
        const char* want;
    } cases[] = {
        {0.1f, "0.1"},        {-3.5f, "-3.5"},          {1e10f, "1e+10"},
        {123456.f, "123456"}, {1e-7f, "1e-07"},         {0.0001f, "1e-04"},
        {1.5e-5f, "1.5e-05"}, {33584488.f, "33584488"}, {3.4028235e38f, "3.4028235e+38"},
        {1.4e-45f, "1e-45"},  {100.f, "100"},           {-0.f, "-0"},
    };
    for (const auto& k : cases) EXPECT_EQ(shortestText(k.v), k.want) << k.want;
}

TEST(FloatText, RoundedDigitsBreakExactTiesToEven) {
    const struct {
        double v;
        int precision;
        const char* digits;
        int exp;
    } cases[] = {
        {1234568.5, 7, "1234568", 6},                                                   // a tie: to the even digit
        {1234567.5, 7, "1234568", 6}, {0.0994033813476562, 15, "994033813476562", -2},  // exactly ...25: stays even
        {0.125, 2, "12", -1},         {0.375, 2, "38", -1},
        {9.9999995, 7, "9999999", 0},  // not a tie: the double is just below the midpoint
        {9.9999996, 7, "1", 1},        // carries into a new digit
        {2.0 / 3, 7, "6666667", -1},
    };
    for (const auto& k : cases) {
        const Digits d = roundedDigits(k.v, k.precision);
        EXPECT_EQ(std::string(d.d, std::size_t(d.count)), k.digits) << k.v;
        EXPECT_EQ(d.exp, k.exp) << k.v;
    }
}

TEST(FloatText, ReadFloatTakesWhatFromCharsTakes) {
    const struct {
        const char* text;
        float want;
    } good[] = {
        {"1.", 1},
        {".5", 0.5f},
        {"-.5", -0.5f},
        {"00012", 12},
        {"1E3", 1000},
        {"1e+3", 1000},
        {"1e-3", 0.001f},
        {"1e-45", 1.4e-45f},
        {"1e0000000000000000000000003", 1000},
        {"3.4028235677973366e38", 3.4028235e38f},
        {"123456789012345678901234567890", 1.2345679e29f},
        {"0.000000000000000000000000000000000000000000000000001e60", 1e9f},
        {"-0", -0.f},
    };
    for (const auto& k : good) {
        float v = 42;
        EXPECT_TRUE(readFloat(k.text, v)) << k.text;
        EXPECT_EQ(std::bit_cast<std::uint32_t>(v), std::bit_cast<std::uint32_t>(k.want)) << k.text;
    }
    // beyond the range (to infinity, or to zero from nonzero digits), or not a whole number text
    for (const char* bad : {"1e39", "3.4028236e38", "1e-50", "7e-46", ".", "-", "1e", "1e+", "1e5x", "0x10", "inf",
                            "nan", "+1", "", " 1"}) {
        float v = 42;
        EXPECT_FALSE(readFloat(bad, v)) << '"' << bad << '"';
        EXPECT_EQ(v, 42) << bad;
    }
}
