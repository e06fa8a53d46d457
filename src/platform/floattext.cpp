#include "platform/floattext.h"

#include <double-conversion/double-conversion.h>

#include <cmath>

namespace yoi::platform {

namespace dc = double_conversion;

namespace {

constexpr int kExactDigits = 120;  // double-conversion's most digits in PRECISION mode

Digits ascii(double v, dc::DoubleToStringConverter::DtoaMode mode, int requested) {
    Digits out;
    bool sign = false;
    int length = 0, point = 0;
    dc::DoubleToStringConverter::DoubleToAscii(std::fabs(v), mode, requested, out.d, int(sizeof out.d), &sign, &length,
                                               &point);
    while (length > 1 && out.d[length - 1] == '0') --length;
    out.count = length;
    out.exp = point - 1;  // DoubleToAscii's point counts the digits before the decimal point
    return out;
}

}  // namespace

Digits shortestDigits(float f) { return ascii(double(f), dc::DoubleToStringConverter::SHORTEST_SINGLE, 0); }

Digits roundedDigits(double v, int precision) {
    // double-conversion rounds an exact tie up; printf and <charconv> round it to the even digit
    Digits r;
    bool sign = false;
    int length = 0, point = 0;
    dc::DoubleToStringConverter::DoubleToAscii(std::fabs(v), dc::DoubleToStringConverter::PRECISION, precision, r.d,
                                               int(sizeof r.d), &sign, &length, &point);
    for (; length < precision; ++length) r.d[length] = '0';
    const int last = r.d[precision - 1] - '0';
    if (last % 2 == 1) {
        // the midpoint below: the digits then a 5, one place further
        std::string mid(r.d, std::size_t(precision));
        mid.back() = char('0' + last - 1);
        mid += '5';
        const std::string text = mid + "e" + std::to_string(point - precision - 1);
        const dc::StringToDoubleConverter conv(0, 0.0, 0.0, nullptr, nullptr);
        int used = 0;
        if (conv.StringToDouble(text.data(), int(text.size()), &used) == std::fabs(v)) {
            // near enough to be it: the exact expansion tells (a double's has at most 120 digits near a
            // short decimal; a double read from a float's, at most 112)
            char exact[kExactDigits + 1];
            int exactLength = 0, exactPoint = 0;
            dc::DoubleToStringConverter::DoubleToAscii(std::fabs(v), dc::DoubleToStringConverter::PRECISION,
                                                       kExactDigits, exact, int(sizeof exact), &sign, &exactLength,
                                                       &exactPoint);
            while (exactLength > 0 && exact[exactLength - 1] == '0') --exactLength;
            while (!mid.empty() && mid.back() == '0') mid.pop_back();
            if (exactPoint == point && std::string_view(exact, std::size_t(exactLength)) == mid)
                r.d[precision - 1] = char('0' + last - 1);
        }
    }
    length = precision;
    while (length > 1 && r.d[length - 1] == '0') --length;
    r.count = length;
    r.exp = point - 1;
    return r;
}

std::string wholeDigits(double v) {
    char buf[128];
    bool sign = false;
    int length = 0, point = 0;
    dc::DoubleToStringConverter::DoubleToAscii(std::fabs(v), dc::DoubleToStringConverter::FIXED, 0, buf,
                                               int(sizeof buf), &sign, &length, &point);
    if (length == 0) return "0";  // FIXED gives no digits for a value that rounds to zero
    std::string s(buf, std::size_t(length));
    if (point > length) s.append(std::size_t(point - length), '0');
    return s;
}

std::string fixedForm(const Digits& g) {
    const std::string_view digits(g.d, std::size_t(g.count));
    std::string s;
    if (g.exp < 0) {
        s = "0.";
        s.append(std::size_t(-g.exp - 1), '0');
        s += digits;
    } else if (g.exp + 1 >= g.count) {
        s = digits;
        s.append(std::size_t(g.exp + 1 - g.count), '0');
    } else {
        s = digits.substr(0, std::size_t(g.exp + 1));
        s += '.';
        s += digits.substr(std::size_t(g.exp + 1));
    }
    return s;
}

std::string exponentForm(const Digits& g, char e) {
    std::string s(1, g.d[0]);
    if (g.count > 1) {
        s += '.';
        s.append(g.d + 1, std::size_t(g.count - 1));
    }
    s += e;
    s += g.exp < 0 ? '-' : '+';
    const int ax = g.exp < 0 ? -g.exp : g.exp;
    if (ax < 10) s += '0';
    s += std::to_string(ax);
    return s;
}

std::string shortestText(float f) {
    const Digits g = shortestDigits(f);
    const std::string sci = exponentForm(g, 'e');
    // a whole number in fixed form: its exact digits, the fixed text nearest the value among the shortest
    const std::string fixed = g.exp + 1 >= g.count ? wholeDigits(double(f)) : fixedForm(g);
    const std::string& pick = sci.size() < fixed.size() ? sci : fixed;
    return std::signbit(f) ? "-" + pick : pick;
}

bool readFloat(std::string_view s, float& out) {
    // the grammar first: what from_chars reads as a whole, nothing else
    std::size_t i = 0;
    const std::size_t n = s.size();
    if (i < n && s[i] == '-') ++i;
    std::size_t mantissaDigits = 0;
    bool nonzero = false;
    for (; i < n && s[i] >= '0' && s[i] <= '9'; ++i, ++mantissaDigits) nonzero |= s[i] != '0';
    if (i < n && s[i] == '.')
        for (++i; i < n && s[i] >= '0' && s[i] <= '9'; ++i, ++mantissaDigits) nonzero |= s[i] != '0';
    if (mantissaDigits == 0) return false;
    if (i < n && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < n && (s[i] == '+' || s[i] == '-')) ++i;
        std::size_t expDigits = 0;
        for (; i < n && s[i] >= '0' && s[i] <= '9'; ++i) ++expDigits;
        if (expDigits == 0) return false;
    }
    if (i != n) return false;
    const dc::StringToDoubleConverter conv(0, 0.0, 0.0, nullptr, nullptr);
    int used = 0;
    const float f = conv.StringToFloat(s.data(), int(s.size()), &used);
    if (used != int(s.size()) || std::isnan(f) || std::isinf(f) || (f == 0 && nonzero)) return false;
    out = f;
    return true;
}

}  // namespace yoi::platform
