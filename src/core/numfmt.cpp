#include "core/numfmt.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>
#include <system_error>

#include "platform/floattext.h"
#include "platform/textnum.h"

// Nothing here looks at the C locale, so a decimal comma can never slip into the save, and nothing converts an
// out-of-range float to an integer. Float digits come from the engine's one formatter, the same on every build.

namespace yoi {

namespace {

// NaN goes first: it compares false with 0 and would otherwise come out as ∞.
std::string nonFinite(double v) {
    if (std::isnan(v)) return "NaN";
    return v < 0 ? "-∞" : "∞";
}

// printf's %.{precision}G: exponent form when the exponent after rounding is below -4 or at least precision,
// trailing zeros dropped.
std::string general(double v, int precision) {
    const platform::Digits g = platform::roundedDigits(v, precision);
    const std::string s = g.exp < -4 || g.exp >= precision ? platform::exponentForm(g, 'E') : platform::fixedForm(g);
    return v < 0 ? "-" + s : s;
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
    if (r == 0) return "0";
    return groupThousands(platform::wholeDigits(r), r < 0);
}

std::string fmtN0Int(long long v) {
    // unsigned: the most negative value stays exact
    const unsigned long long a = v < 0 ? 0ULL - static_cast<unsigned long long>(v) : static_cast<unsigned long long>(v);
    return groupThousands(std::to_string(a), v < 0);
}

std::string fmtG(float v) {
    if (!std::isfinite(v)) return nonFinite(v);
    if (v == 0) return "0";
    return general(double(v), 7);
}

std::string fmtG15(double v) {
    if (!std::isfinite(v)) return nonFinite(v);
    if (v == 0) return "0";
    return general(v, 15);
}

std::size_t fmtSaveTo(float v, char* out) {
    if (!std::isfinite(v) || v == 0) {
        const std::string t = v == 0 ? "0" : nonFinite(v);
        t.copy(out, t.size());
        return t.size();
    }
    // the shortest round-trip digits d.ddd and the decimal exponent
    const platform::Digits g = platform::shortestDigits(v);
    const char* digits = g.d;
    const int n = g.count;
    const int exp = g.exp;

    char* o = out;
    if (v < 0) *o++ = '-';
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
        for (int i = 0; i < -exp - 1; ++i) *o++ = '0';
        for (int i = 0; i < n; ++i) *o++ = digits[i];
    } else {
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
    if (s == "∞" || s == "Infinity") {
        out = INFINITY;
        return true;
    }
    if (s == "-∞" || s == "-Infinity") {
        out = -INFINITY;
        return true;
    }
    if (s == "NaN") {
        out = NAN;
        return true;
    }
    // only the characters of a number: no other spelling of infinity or NaN
    for (char ch : s)
        if (!((ch >= '0' && ch <= '9') || ch == '-' || ch == '+' || ch == '.' || ch == 'E' || ch == 'e')) return false;
    const char* b = s.data();
    const char* e = b + s.size();
    if (*b == '+') ++b;
    if (b == e || *b == '+' || (b != s.data() && *b == '-')) return false;
    return platform::readFloat(std::string_view(b, std::size_t(e - b)), out);
}

bool parseInt(std::string_view s, int& out) { return platform::parseInt32(s, out); }

std::string fmtInt(int v) { return std::to_string(v); }

}  // namespace yoi
