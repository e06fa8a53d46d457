#pragma once
// Where a test may write: its program's own folder under the build directory (never the machine's temp or
// home folders, so a clean machine and a shared one see the same suite).
#include <filesystem>

namespace yoi::support {

inline std::filesystem::path workDir() {
    const std::filesystem::path dir = YOI_TEST_WORK;
    std::filesystem::create_directories(dir);
    return dir;
}

}  // namespace yoi::support
