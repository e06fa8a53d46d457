/*
 * Turns numbers into text for the screen and the save, and reads such text back. The float formats
 * deal with infinities, NaN and zero first, then group or rewrite the characters that to_chars
 * produces. The save format takes the shortest round-trip digits and lays them out by hand, and
 * parseFloat accepts that output, so a finite non-zero float comes back unchanged.
 */
#include "core/numfmt.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>
#include <system_error>

#include "platform/textnum.h"

// Everything here goes through <charconv>: it never looks at the C locale, so a decimal comma can never
// slip into the save, and it never converts an out-of-range float to an integer.

namespace yoi {

namespace {

// NaN goes first: it compares false with 0 and would otherwise come out as ∞.
std::string nonFinite(double v) {
    if (std::isnan(v)) return "NaN";
    return v < 0 ? "-∞" : "∞";
}

void upperExponent(std::string& s) {
    for (char& ch : s)
        if (ch == 'e') ch = 'E';
}

}  // namespace

namespace {

// Takes digits without a sign, so the minus never counts towards a group. In 1234 three digits are
// left after the 1, which places the comma: 1,234.
std::string groupThousands(std::string_view digits, bool negative) {
    std::string out;
    int n = int(digits.size());
    for (int i = 0; i < n; ++i) {
        out += digits[std::size_t(i)];
        int left = n - 1 - i;
        if (left > 0 && left % 3 == 0) out += ',';
    }
    return negative ? "-" + out : out;
}

}  // namespace

std::string fmtN0(float v) {
    if (!std::isfinite(v)) return nonFinite(v);
    double r = std::round(double(v));  // halves away from zero
    // Also catches -0.4, which rounds to negative zero, so no minus sign appears before a 0.
    if (r == 0) return "0";
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(r), std::chars_format::fixed, 0);
    return groupThousands(std::string_view(buf, std::size_t(res.ptr - buf)), r < 0);
}

std::string fmtN0Int(long long v) {
    // unsigned: the most negative value stays exact
    const unsigned long long a = v < 0 ? 0ULL - static_cast<unsigned long long>(v) : static_cast<unsigned long long>(v);
    return groupThousands(std::to_string(a), v < 0);
}

std::string fmtG(float v) {
    if (!std::isfinite(v)) return nonFinite(v);
    if (v == 0) return "0";
    // %g rules: exponent form when the exponent after rounding to 7 digits is below -4 or at least 7
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, double(v), std::chars_format::general, 7);
    std::string s(buf, r.ptr);
    upperExponent(s);
    return s;
}

std::string fmtG15(double v) {
    if (!std::isfinite(v)) return nonFinite(v);
    if (v == 0) return "0";
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, 15);
    std::string s(buf, r.ptr);
    upperExponent(s);
    return s;
}

// Writes no terminating null, so callers must use the returned length.
std::size_t fmtSaveTo(float v, char* out) {
    if (!std::isfinite(v) || v == 0) {
        const std::string t = v == 0 ? "0" : nonFinite(v);
        t.copy(out, t.size());
        return t.size();
    }
    // the shortest round-trip digits d.ddd and the decimal exponent, from "d.ddde±xx"
    char sci[32];
    const char* end = std::to_chars(sci, sci + sizeof sci, std::fabs(v), std::chars_format::scientific).ptr;
    char digits[16];
    int n = 0;
    const char* p = sci;
    for (; *p != 'e'; ++p)
        if (*p != '.') digits[n++] = *p;
    int exp = 0;
    ++p;
    const bool negExp = *p == '-';
    for (++p; p < end; ++p) exp = exp * 10 + (*p - '0');
    if (negExp) exp = -exp;

    char* o = out;
    if (v < 0) *o++ = '-';
    // exp is the power of ten of the first digit: 12345678 has exp 7 and becomes 1.2345678E+07,
    // keeping all eight digits where fmtG keeps seven.
    if (exp >= 7 || exp < -4) {
        *o++ = digits[0];
        if (n > 1) {
            *o++ = '.';
            for (int i = 1; i < n; ++i) *o++ = digits[i];
        }
        *o++ = 'E';
        *o++ = exp < 0 ? '-' : '+';
        const int ax = exp < 0 ? -exp : exp;
        if (ax < 10) *o++ = '0';
        o = std::to_chars(o, o + 4, ax).ptr;
    } else if (exp < 0) {
        *o++ = '0';
        *o++ = '.';
        // 0.00123 has digits 123 and exp -3, so two zeros follow the point.
        for (int i = 0; i < -exp - 1; ++i) *o++ = '0';
        for (int i = 0; i < n; ++i) *o++ = digits[i];
    } else {
        // Runs past the digits when the integer part is longer: 1200 has digits 12 and exp 3, so
        // two zeros are added and the point is never reached. For 12.5 exp is 1 and the point goes
        // in before the third digit.
        for (int i = 0; i < n || i <= exp; ++i) {
            if (i == exp + 1) *o++ = '.';
            *o++ = i < n ? digits[i] : '0';
        }
    }
    return std::size_t(o - out);
}

std::string fmtSave(float v) {
    char buf[32];
    return std::string(buf, fmtSaveTo(v, buf));
}

bool parseFloat(std::string_view s, float& out) {
    if (s.empty()) return false;
    if (s == "∞" || s == "Infinity") { out = INFINITY; return true; }
    if (s == "-∞" || s == "-Infinity") { out = -INFINITY; return true; }
    if (s == "NaN") { out = NAN; return true; }
    // from_chars also takes "inf"/"nan" spellings that the save never writes
    for (char ch : s)
        if (!((ch >= '0' && ch <= '9') || ch == '-' || ch == '+' || ch == '.' || ch == 'E' || ch == 'e'))
            return false;
    const char* b = s.data();
    const char* e = b + s.size();
    if (*b == '+') ++b;
    // from_chars takes a leading minus but no plus, so one plus is skipped above; a lone +, ++1
    // and +-1 are refused here.
    if (b == e || *b == '+' || (b != s.data() && *b == '-')) return false;
    float f = 0;
    auto r = std::from_chars(b, e, f, std::chars_format::general);
    // Leftover text, such as the second point in 1.2.3, or a value outside the range of a float
    // fails and leaves out untouched.
    if (r.ec != std::errc() || r.ptr != e) return false;
    out = f;
    return true;
}

bool parseInt(std::string_view s, int& out) { return platform::parseInt32(s, out); }

std::string fmtInt(int v) { return std::to_string(v); }

}  // namespace yoi
