#pragma once
// Reading the story folder's text tables line by line.
#include <istream>
#include <string>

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

}  // namespace yoi
