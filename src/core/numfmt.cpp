#include "core/numfmt.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace yoi {

namespace {

std::string nonFinite(float v) {
    if (std::isnan(v)) return "NaN";
    return v < 0 ? "-∞" : "∞";
}

// printf's %g uses the same switch to exponent form as the general format; only the letter differs.
std::string gWith(float v, int precision) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*g", precision, double(v));
    std::string s(buf);
    for (char& ch : s)
        if (ch == 'e') ch = 'E';
    return s;
}

}  // namespace

std::string fmtN0(float v) {
    if (!std::isfinite(v)) return nonFinite(v);
    double r = std::round(double(v));  // halves away from zero
    if (r == 0) return "0";
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.0f", std::fabs(r));
    std::string digits(buf), out;
    int n = int(digits.size());
    for (int i = 0; i < n; ++i) {
        out += digits[std::size_t(i)];
        int left = n - 1 - i;
        if (left > 0 && left % 3 == 0) out += ',';
    }
    return r < 0 ? "-" + out : out;
}

std::string fmtG(float v) {
    if (!std::isfinite(v)) return nonFinite(v);
    if (v == 0) return "0";
    return gWith(v, 7);
}

std::string fmtSave(float v) {
    if (!std::isfinite(v)) return nonFinite(v);
    if (v == 0) return "0";
    for (int p = 1; p <= 9; ++p) {
        std::string s = gWith(v, p);
        float back = 0;
        if (parseFloat(s, back) && back == v) return s;
    }
    return gWith(v, 9);
}

bool parseFloat(std::string_view s, float& out) {
    if (s.empty()) return false;
    if (s == "∞" || s == "Infinity") { out = INFINITY; return true; }
    if (s == "-∞" || s == "-Infinity") { out = -INFINITY; return true; }
    if (s == "NaN") { out = NAN; return true; }
    std::string t(s);
    if (t.find_first_of(" \t\n") != std::string::npos) return false;
    char* end = nullptr;
    float f = std::strtof(t.c_str(), &end);
    if (end != t.c_str() + t.size()) return false;
    // strtof also takes hex and "inf"/"nan" spellings that the save never writes
    for (char ch : t)
        if (!(std::isdigit(static_cast<unsigned char>(ch)) || ch == '-' || ch == '+' || ch == '.' || ch == 'E' ||
              ch == 'e'))
            return false;
    out = f;
    return true;
}

bool parseInt(std::string_view s, int& out) {
    if (s.empty()) return false;
    const char* b = s.data();
    const char* e = b + s.size();
    if (*b == '+') ++b;
    auto r = std::from_chars(b, e, out);
    return r.ec == std::errc() && r.ptr == e;
}

std::string fmtInt(int v) { return std::to_string(v); }

}  // namespace yoi
