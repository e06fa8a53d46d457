#pragma once
// Whether a line read from a content file is text the game can show.
#include <string>
#include <string_view>

namespace yoi {

// "" for a line of valid UTF-8 without control characters (a tab is allowed); else what is wrong and at
// which byte (1-based): "invalid UTF-8 at byte 7", "control character 0x00 at byte 3".
std::string textProblem(std::string_view line);

}  // namespace yoi
