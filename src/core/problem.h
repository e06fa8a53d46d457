#pragma once
// A problem found in a content file, reported as file:line: what.
#include <string>

namespace yoi {

struct Problem {
    std::string file;  // path relative to the content folder
    int line = 0;      // 1-based; 0 when the problem is about the whole file
    std::string what;
    std::string text() const { return file + ":" + std::to_string(line) + ": " + what; }
};

}  // namespace yoi
