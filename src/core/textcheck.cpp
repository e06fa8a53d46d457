/*
 * Walks a line one UTF-8 sequence at a time and stops at the first fault, reporting the byte where
 * that sequence starts.
 */
#include "core/textcheck.h"

#include <cstdio>

namespace yoi {

std::string textProblem(std::string_view s) {
    auto at = [](const char* what, std::size_t i) { return std::string(what) + " at byte " + std::to_string(i + 1); };
    for (std::size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        if (c < 0x80) {
            if ((c < 0x20 && c != '\t') || c == 0x7F) {
                char hex[8];
                std::snprintf(hex, sizeof hex, "0x%02X", c);
                return at((std::string("control character ") + hex).c_str(), i);
            }
            ++i;
            continue;
        }
        // The length of the sequence and the least value it may encode (shorter forms are invalid).
        std::size_t n = 0;
        char32_t v = 0, least = 0;
        // The lead byte gives the length and the top bits of v. A stray continuation byte such as
        // 0x80 matches no pattern and is refused.
        if ((c & 0xE0) == 0xC0) n = 2, v = c & 0x1F, least = 0x80;
        else if ((c & 0xF0) == 0xE0) n = 3, v = c & 0x0F, least = 0x800;
        else if ((c & 0xF8) == 0xF0) n = 4, v = c & 0x07, least = 0x10000;
        else return at("invalid UTF-8", i);
        // Keeps the loop below from reading past the end when the last sequence is cut short.
        if (i + n > s.size()) return at("invalid UTF-8", i);
        for (std::size_t k = 1; k < n; ++k) {
            const auto d = static_cast<unsigned char>(s[i + k]);
            if ((d & 0xC0) != 0x80) return at("invalid UTF-8", i);
            v = (v << 6) | (d & 0x3F);
        }
        // Refuses overlong forms, surrogates and values past the Unicode limit: C0 80 decodes to
        // 0, below its least value 0x80.
        if (v < least || v > 0x10FFFF || (v >= 0xD800 && v <= 0xDFFF)) return at("invalid UTF-8", i);
        if (v >= 0x80 && v < 0xA0) return at("control character", i);  // C1 controls
        i += n;
    }
    return "";
}

}  // namespace yoi
