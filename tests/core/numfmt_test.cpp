// Number formats on screen and in the save.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "core/numfmt.h"

namespace yoi {
namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();
// NaN is unequal even to itself, so the tests compare its text or ask std::isnan.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

TEST(NumFmt, N0HasSeparatorsAndRoundsHalvesAwayFromZero) {
    struct Case {
        float v;
        const char* want;
    };
    // 2.5 tells the rule from rounding to even, which would give 2. 999999.5 must be rounded
    // before it is grouped, because the carry adds a digit and a separator. -0.4 rounds to zero
    // and must lose its sign. The largest float is written with all its 39 digits, not padded with
    // zeros after the first few.
    const Case cases[] = {
        {0, "0"},
        {0.4f, "0"},
        {-0.4f, "0"},
        {0.5f, "1"},
        {-0.5f, "-1"},
        {2.5f, "3"},
        {1234.5f, "1,235"},
        {-1234.5f, "-1,235"},
        {999, "999"},
        {1000, "1,000"},
        {999999.5f, "1,000,000"},
        {12345678, "12,345,678"},
        {-100000, "-100,000"},
        {3.4028235e38f, "340,282,346,638,528,859,811,704,183,484,516,925,440"},
        {kInf, "∞"},
        {-kInf, "-∞"},
        {kNaN, "NaN"},
    };
    for (const Case& k : cases) EXPECT_EQ(fmtN0(k.v), k.want) << k.v;
}

TEST(NumFmt, N0OfAnIntIsExactBeyondAFloat) {
    EXPECT_EQ(fmtN0Int(0), "0");
    EXPECT_EQ(fmtN0Int(999), "999");
    EXPECT_EQ(fmtN0Int(16777217), "16,777,217");  // a float would show 16,777,216
    EXPECT_EQ(fmtN0Int(-1000), "-1,000");
    // The smallest int has no positive counterpart, so its digits cannot be had by negating it as
    // an int.
    EXPECT_EQ(fmtN0Int(std::numeric_limits<int>::min()), "-2,147,483,648");
}

TEST(NumFmt, GeneralFormatKeepsSevenDigits) {
    struct Case {
        float v;
        const char* want;
    };
    // Seven significant digits are kept and trailing zeros dropped: 12345678 becomes 1.234568E+07.
    // Plain notation holds up to 9999999 and down to 0.0001; beyond that comes an exponent with a
    // sign and at least two digits.
    const Case cases[] = {
        {0, "0"},
        {12.5f, "12.5"},
        {30, "30"},
        {-2.25f, "-2.25"},
        {0.1f, "0.1"},
        {1.0f / 3, "0.3333333"},
        {1234567, "1234567"},
        {9999999, "9999999"},
        {10000000, "1E+07"},
        {12345678, "1.234568E+07"},
        {0.0001f, "0.0001"},
        {0.00001234f, "1.234E-05"},
        {3.4028235e38f, "3.402823E+38"},
        {kInf, "∞"},
        {-kInf, "-∞"},
        {kNaN, "NaN"},
    };
    for (const Case& k : cases) EXPECT_EQ(fmtG(k.v), k.want) << k.v;
}

TEST(NumFmt, SaveTextIsTheShortestThatReadsBack) {
    struct Case {
        float v;
        const char* want;
    };
    // Unlike fmtG, this may use more than seven digits when the float needs them: a third takes
    // eight, 0.33333334. It may also use fewer: 1E-45 is enough to name the smallest subnormal.
    const Case cases[] = {
        {0, "0"},
        {100, "100"},
        {-7, "-7"},
        {0.1f, "0.1"},
        {123.456f, "123.456"},
        {1.0f / 3, "0.33333334"},
        {9999999, "9999999"},
        {12345678, "1.2345678E+07"},
        {10000000, "1E+07"},
        {16777216, "1.6777216E+07"},
        {0.0001f, "0.0001"},
        {0.00012345f, "0.00012345"},
        {0.00001f, "1E-05"},
        {1e-45f, "1E-45"},
        {3.4028235e38f, "3.4028235E+38"},
        {kInf, "∞"},
        {-kInf, "-∞"},
        {kNaN, "NaN"},
    };
    for (const Case& k : cases) EXPECT_EQ(fmtSave(k.v), k.want) << k.v;
}

TEST(NumFmt, EverySaveTextReadsBackToTheSameFloat) {
    // a spread of bit patterns over the whole float range, both signs, subnormals included
    int checked = 0;
    // Stops short of 0x7f800000, the bits of infinity. The step of 102947 gives 20779 patterns,
    // 41558 with both signs, and the first 82 of them are subnormal.
    for (std::uint64_t bits = 1; bits < 0x7f800000u; bits += 7919 * 13) {
        for (std::uint32_t sign : {0u, 0x80000000u}) {
            const float v = std::bit_cast<float>(std::uint32_t(bits) | sign);
            float back = 0;
            const std::string t = fmtSave(v);
            // ASSERT ends the test at the first bad text instead of reporting thousands.
            ASSERT_TRUE(parseFloat(t, back)) << t;
            ASSERT_EQ(std::bit_cast<std::uint32_t>(back), std::bit_cast<std::uint32_t>(v)) << t;
            ++checked;
        }
    }
    // Guards against a changed step or bound that would leave the loop with next to nothing to
    // check.
    EXPECT_GT(checked, 10000);
}

TEST(NumFmt, ParseFloatTakesSavedTextsOnly) {
    struct Ok {
        const char* text;
        float want;
    };
    const Ok good[] = {
        {"100", 100},
        {"-3", -3},
        {"+3", 3},
        {"0.5", 0.5f},
        {"1.234568E+07", 12345680},  // a text written by older saves, 7 digits
        {"1.2345678E+07", 12345678},
        {"1e-05", 0.00001f},
        {"∞", kInf},
        {"-∞", -kInf},
    };
    for (const Ok& k : good) {
        // No expected value is -1, so a parser that returns true without writing the result is
        // caught.
        float v = -1;
        EXPECT_TRUE(parseFloat(k.text, v)) << k.text;
        EXPECT_EQ(v, k.want) << k.text;
    }
    float nan = 0;
    EXPECT_TRUE(parseFloat("NaN", nan));
    EXPECT_TRUE(std::isnan(nan));

    // The list holds forms that C's strtof would take, such as a leading space, "inf", "nan" and
    // "0x10". "1E+50" is past the float range and must fail rather than turn into infinity.
    for (const char* bad :
         {"", "abc", "1,5", "1.5x", " 1", "1 ", "inf", "nan", "0x10", "+-1", "--1", "1E+50", "+", "E5"}) {
        float v = 42;
        EXPECT_FALSE(parseFloat(bad, v)) << '"' << bad << '"';
        // A failed parse leaves the target alone, so a caller can set a default beforehand and
        // keep it.
        EXPECT_EQ(v, 42) << "untouched on " << bad;
    }
}

TEST(NumFmt, ParseIntTakesPlainDecimals) {
    struct Ok {
        const char* text;
        int want;
    };
    const Ok good[] = {{"0", 0}, {"-12", -12}, {"+5", 5}, {"2147483647", 2147483647}, {"-2147483648", INT32_MIN}};
    for (const Ok& k : good) {
        int v = -1;
        EXPECT_TRUE(parseInt(k.text, v)) << k.text;
        EXPECT_EQ(v, k.want);
    }
    // 2147483648 is one past the largest int and must be refused, not wrapped. Fractions and
    // exponents are refused even where the value would be whole, as in "1.0" and "1e3".
    for (const char* bad : {"", "1.0", "2147483648", "+-1", " 1", "1 ", "x", "+", "-", "1e3"}) {
        int v = 42;
        EXPECT_FALSE(parseInt(bad, v)) << '"' << bad << '"';
    }
    EXPECT_EQ(fmtInt(-12), "-12");
    EXPECT_EQ(fmtInt(INT32_MIN), "-2147483648");
}

}  // namespace
}  // namespace yoi
