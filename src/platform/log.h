#pragma once
// Error log: one line to stderr. Tests may capture the lines.
#include <string>
#include <string_view>
#include <vector>

namespace yoi::platform {

class Log {
public:
    void error(std::string_view line);
    bool toStderr = true;
    std::vector<std::string> lines;  // every line written, oldest first
};

}  // namespace yoi::platform
