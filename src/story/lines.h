#pragma once
// Reading the story folder's text tables line by line.
#include <istream>
#include <string>
#include <vector>

#include "core/problem.h"
#include "core/textcheck.h"

namespace yoi {

// The next line of `in` into `raw`, without its "\r" and, on the first line, without a UTF-8 byte-order
// mark; `line` counts the lines read. False at the end.
inline bool readLine(std::istream& in, std::string& raw, int& line) {
    if (!std::getline(in, raw)) return false;
    ++line;
    if (!raw.empty() && raw.back() == '\r') raw.pop_back();
    if (line == 1 && raw.rfind("\xEF\xBB\xBF", 0) == 0) raw.erase(0, 3);
    return true;
}

// The longest text one story page or one board row may show, in bytes (a page fills its box well before).
constexpr std::size_t kMaxPageBytes = 1000;
constexpr std::size_t kMaxBoardTextBytes = 300;

// readLine for text a page shows: a line that is not valid UTF-8, holds a control character or ends in CR LF
// (the text files keep LF line ends) is reported as file:line and skipped.
inline bool readTextLine(std::istream& in, std::string& raw, int& line, const std::string& file,
                         std::vector<Problem>& problems) {
    while (std::getline(in, raw)) {
        ++line;
        if (line == 1 && raw.rfind("\xEF\xBB\xBF", 0) == 0) raw.erase(0, 3);
        std::string why =
            !raw.empty() && raw.back() == '\r' ? "ends in CR LF: the text files keep LF line ends" : textProblem(raw);
        if (why.empty()) return true;
        problems.push_back({file, line, why});
    }
    return false;
}

// What is wrong with a text as a page or board shows it (before its escapes are read), "" when nothing: longer
// than `limit` bytes, or a backslash that starts none of the escapes \n, \" and \\.
inline std::string shownTextProblem(const std::string& text, std::size_t limit) {
    if (text.size() > limit)
        return "the text is " + std::to_string(text.size()) + " bytes long, more than the " + std::to_string(limit) +
               " a page shows";
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\') continue;
        const char n = i + 1 < text.size() ? text[i + 1] : '\0';
        if (n != 'n' && n != '"' && n != '\\')
            return i + 1 == text.size() ? "the text ends in a backslash"
                                        : "a stray backslash (\\n, \\\" and \\\\ are the escapes)";
        ++i;
    }
    return "";
}

}  // namespace yoi
