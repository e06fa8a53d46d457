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

// readLine for text a page shows: a line that is not valid UTF-8 or holds a control character is reported as
// file:line and skipped.
inline bool readTextLine(std::istream& in, std::string& raw, int& line, const std::string& file,
                         std::vector<Problem>& problems) {
    while (readLine(in, raw, line)) {
        std::string why = textProblem(raw);
        if (why.empty()) return true;
        problems.push_back({file, line, why});
    }
    return false;
}

}  // namespace yoi
