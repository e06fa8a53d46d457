#pragma once
// Number texts the same on every build: one shortest round-trip formatter and one reader (double-conversion),
// not the standard library's floating-point <charconv>, which some standard libraries lack. The texts are
// those std::to_chars and std::from_chars give where they exist (tools/floatcheck checks every float).
#include <cstddef>
#include <string>
#include <string_view>

namespace yoi::platform {

// The decimal digits of a finite nonzero magnitude: |v| = d1.d2d3... x 10^exp, no trailing zeros.
struct Digits {
    char d[24];
    int count = 0;
    int exp = 0;
};

// The digits with the point placed and zeros filled in ("0.00123", "12.5", "1200"), no sign.
std::string fixedForm(const Digits& g);
// d[.ddd], `e`, a sign and two exponent digits at least ("1.25e+07"), no sign before.
std::string exponentForm(const Digits& g, char e);

// The fewest digits that read back as exactly |f|.
Digits shortestDigits(float f);
// |v| correctly rounded to `precision` significant digits (1..17), trailing zeros dropped.
Digits roundedDigits(double v, int precision);
// The digits of a whole |v| (|v| below 1e60), as fixed notation with no fraction.
std::string wholeDigits(double v);
// std::to_chars(f): the shorter of the fixed and the scientific forms of the shortest digits, fixed on a tie
// ("0.1", "1e+10", "-3.5e-07"); for finite f.
std::string shortestText(float f);
// std::from_chars(b, e, out) in the general format, the whole text: an optional '-', digits with an optional
// point, an optional exponent; no "inf"/"nan" spellings. A text beyond the float range (one that rounds to
// infinity, or to zero from nonzero digits) is refused. False leaves `out` as it was.
bool readFloat(std::string_view s, float& out);

}  // namespace yoi::platform
