/*
 * Turns short pieces of text into values: whole-string numbers, unescaped strings, table cells and
 * text positions. The integer parsers share one template, and the float parser handles signs and
 * special words itself before handing on to readFloat. Nothing here keeps state between calls.
 */
#include "platform/textnum.h"

#include "platform/floattext.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <system_error>

namespace yoi::platform {

namespace {

// std::from_chars takes no leading '+', so one is stripped here, and "+-5" is refused rather than
// read as -5. The result goes through a local, so out changes only on success: "12x" fails because
// parsing stops before the end, an overflow because ec is set.
template <class T>
bool parseWhole(std::string_view s, T& out) {
    const char* b = s.data();
    const char* e = b + s.size();
    if (b != e && *b == '+') {
        ++b;
        if (b != e && *b == '-') return false;
    }
    if (b == e) return false;
    T v{};
    auto r = std::from_chars(b, e, v);
    if (r.ec != std::errc() || r.ptr != e) return false;
    out = v;
    return true;
}

}  // namespace

bool parseInt64(std::string_view s, long long& out) { return parseWhole(s, out); }

bool parseInt32(std::string_view s, int& out) { return parseWhole(s, out); }

bool parseFloat(std::string_view s, float& out) {
    if (s == "inf") return out = INFINITY, true;
    if (s == "-inf") return out = -INFINITY, true;
    if (s == "nan") return out = NAN, true;
    if (!s.empty() && s[0] == '+') {
        s.remove_prefix(1);
        if (!s.empty() && s[0] == '-') return false;
    }
    return readFloat(s, out);
}

void unescapeAt(std::string& out, std::string_view s, std::size_t& i) {
    const char n = i + 1 < s.size() ? s[i + 1] : '\0';
    if (n == 'n') out += '\n';
    else if (n == '"') out += '"';
    else if (n == '\\') out += '\\';
    else {
        // Unknown escape or a backslash at the very end: only the backslash is consumed, so the
        // caller copies the next character as ordinary text.
        out += '\\';
        ++i;
        return;
    }
    i += 2;
}

std::string unescape(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size();) {
        if (s[i] == '\\') unescapeAt(out, s, i);
        else out += s[i++];
    }
    return out;
}

bool jsonNestedWithin(std::string_view text, int limit, std::size_t& at) {
    int depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            // Skips the escaped character, so \" does not end the string.
            if (c == '\\') ++i;
            else if (c == '"') inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            // With limit 2, "[[[" stops at offset 2.
            if (++depth > limit) {
                at = i;
                return false;
            }
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return true;
}

int lineAt(std::string_view text, std::size_t offset) {
    // An offset past the end counts as the end.
    return 1 + int(std::count(text.begin(), text.begin() + long(std::min(offset, text.size())), '\n'));
}

std::vector<std::string> splitTabs(std::string_view line) {
    std::vector<std::string> cells;
    std::size_t start = 0;
    for (;;) {
        const std::size_t t = line.find('\t', start);
        // Empty cells are kept: "a\t\tb" gives three, and an empty line gives one.
        cells.emplace_back(line.substr(start, t == std::string_view::npos ? std::string_view::npos : t - start));
        if (t == std::string_view::npos) break;
        start = t + 1;
    }
    return cells;
}

}  // namespace yoi::platform
