// Where the save and the content live, so the program runs from any working directory.
#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "platform/assets.h"
#include "platform/kvstore.h"

namespace fs = std::filesystem;

namespace yoi::platform {

std::string defaultSavePath() {
    fs::path base;
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && *xdg && fs::path(xdg).is_absolute()) {
        base = xdg;  // relative values are to be ignored by the XDG rules
    } else {
        const char* home = std::getenv("HOME");
        if (!home || !*home) {
            if (const passwd* pw = getpwuid(getuid())) home = pw->pw_dir;
        }
        base = fs::path(home && *home ? home : ".") / ".local" / "share";
    }
    fs::path dir = base / "yoimachi";
    std::error_code ec;
    fs::create_directories(dir, ec);
    return (dir / "save.db").string();
}

namespace {

bool isDir(const fs::path& p) {
    std::error_code ec;
    return !p.empty() && fs::is_directory(p, ec);
}

fs::path exePath(const std::string& argv0) {
    std::error_code ec;
    fs::path self = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) return self;
    if (argv0.find('/') != std::string::npos) return fs::absolute(argv0, ec);
    return {};
}

}  // namespace

std::string findContentDir(const std::string& argv0) {
    if (const char* env = std::getenv("YOIMACHI_CONTENT"); env && *env) return env;
    fs::path exe = exePath(argv0);
    if (!exe.empty()) {
        fs::path installed = exe.parent_path().parent_path() / "share" / "yoimachi" / "content";
        if (isDir(installed)) return fs::weakly_canonical(installed).string();
    }
#ifdef YOI_SOURCE_CONTENT
    return YOI_SOURCE_CONTENT;  // a build tree runs on the source tree's content
#else
    return "content";
#endif
}

}  // namespace yoi::platform
