/*
 * Checks a name by its text alone, never touching the disk, and joins it to the folder only when
 * no problem is found.
 */
#include "platform/content_path.h"

namespace yoi::platform {

std::string contentNameProblem(const std::string& name) {
    if (name.empty()) return "an empty path";
    if (name.find('\0') != std::string::npos || name.find('\\') != std::string::npos)
        return "a path with a backslash or NUL byte";
    if (name[0] == '/' || name[0] == '~') return "an absolute path, outside the content folder";
    // Each step between slashes is compared whole, so "a..b" passes while "maps/.." is refused at
    // from = 5; the last step puts from past size(), which ends the loop.
    for (std::size_t from = 0; from <= name.size();) {
        std::size_t to = name.find('/', from);
        if (to == std::string::npos) to = name.size();
        if (name.compare(from, to - from, "..") == 0) return "a path that climbs out of the content folder";
        from = to + 1;
    }
    return "";
}

std::string contentFile(const std::string& dir, const std::string& name) {
    return contentNameProblem(name).empty() ? dir + "/" + name : std::string();
}

}  // namespace yoi::platform
