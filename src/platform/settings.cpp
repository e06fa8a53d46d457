#include "platform/settings.h"

#include <fcntl.h>
#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "platform/backend.h"
#include "platform/log.h"
#include "platform/textnum.h"

namespace fs = std::filesystem;

namespace yoi::platform {

namespace {

std::string trim(std::string_view s) {
    std::size_t a = 0, b = s.size();
    while (a < b && (s[a] == ' ' || s[a] == '\t' || s[a] == '\r')) ++a;
    while (b > a && (s[b - 1] == ' ' || s[b - 1] == '\t' || s[b - 1] == '\r')) --b;
    return std::string(s.substr(a, b - a));
}

struct Owned {
    const char* key;
    enum Kind { Int, Float, Key, Renderer } kind;
    float lo, hi;
};

const Owned kOwned[] = {
    {Settings::kFullscreen, Owned::Int, 0, 1},
    {Settings::kWindowWidth, Owned::Int, 160, 16384},
    {Settings::kWindowHeight, Owned::Int, 90, 16384},
    {Settings::kWindowX, Owned::Int, -100000, 100000},
    {Settings::kWindowY, Owned::Int, -100000, 100000},
    {Settings::kMusicVolume, Owned::Int, 0, 100},
    {Settings::kSoundVolume, Owned::Int, 0, 100},
    {Settings::kKeyConfirm, Owned::Key, 0, 0},
    {Settings::kKeyCancel, Owned::Key, 0, 0},
    {Settings::kKeyMenu, Owned::Key, 0, 0},
    {Settings::kKeyFast, Owned::Key, 0, 0},
    {Settings::kKeyAuto, Owned::Key, 0, 0},
    {Settings::kFastToggle, Owned::Int, 0, 1},
    {Settings::kFastRate, Owned::Int, 2, 10},
    {Settings::kPadDeadzone, Owned::Float, 0, 0.9f},
    {Settings::kRenderer, Owned::Renderer, 0, 0},
};

const Owned* owned(std::string_view key) {
    for (const Owned& o : kOwned)
        if (key == o.key) return &o;
    return nullptr;
}

// Writes all of `text` and flushes it to the disk; false with errno set.
bool writeAll(int fd, const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += std::size_t(n);
    }
    return ::fsync(fd) == 0;
}

}  // namespace

Settings::Settings(std::string path, Log* log) : path_(std::move(path)), log_(log) {}

bool Settings::validValue(std::string_view key, const std::string& value) {
    const Owned* o = owned(key);
    if (!o) return true;
    switch (o->kind) {
    case Owned::Int: {
        int v = 0;
        return parseInt32(value, v) && float(v) >= o->lo && float(v) <= o->hi;
    }
    case Owned::Float: {
        float v = 0;
        return parseFloat(value, v) && v >= o->lo && v <= o->hi;
    }
    case Owned::Key: return !value.empty() && value.find_first_of("=#") == std::string::npos;
    case Owned::Renderer: {
        RendererChoice r;
        return parseRendererChoice(value, r);
    }
    }
    return false;
}

void Settings::load() {
    lines_.clear();
    if (path_.empty()) return;
    std::ifstream in(path_, std::ios::binary);
    if (!in) return;  // no file yet: the defaults
    std::string raw;
    int n = 0;
    while (std::getline(in, raw)) {
        ++n;
        Line l;
        l.raw = raw;
        const std::string t = trim(raw);
        if (t.empty() || t[0] == '#') {
            lines_.push_back(std::move(l));
            continue;
        }
        const std::size_t eq = t.find('=');
        if (eq != std::string::npos) {
            l.key = trim(std::string_view(t).substr(0, eq));
            l.value = trim(std::string_view(t).substr(eq + 1));
        }
        l.valid = eq != std::string::npos && !l.key.empty() && validValue(l.key, l.value);
        if (!l.valid && log_)
            log_->error("settings: " + path_ + ":" + std::to_string(n) + ": \"" + t + "\" is " +
                        (eq == std::string::npos || l.key.empty() ? "not a key = value line" : "not a valid " + l.key) +
                        "; ignored, the default stays");
        lines_.push_back(std::move(l));
    }
}

std::string Settings::get(std::string_view key) const {
    // The last valid line of a key counts.
    for (auto it = lines_.rbegin(); it != lines_.rend(); ++it)
        if (it->valid && it->key == key) return it->value;
    return "";
}

int Settings::integer(std::string_view key, int fallback) const {
    int v = 0;
    return parseInt32(get(key), v) ? v : fallback;
}

float Settings::number(std::string_view key, float fallback) const {
    float v = 0;
    return parseFloat(get(key), v) ? v : fallback;
}

KeyBindings Settings::bindings() const {
    KeyBindings b;
    if (std::string k = get(kKeyConfirm); !k.empty()) b.confirm = k;
    if (std::string k = get(kKeyCancel); !k.empty()) b.cancel = k;
    if (std::string k = get(kKeyMenu); !k.empty()) b.menu = k;
    if (std::string k = get(kKeyFast); !k.empty()) b.fast = k;
    if (std::string k = get(kKeyAuto); !k.empty()) b.autoBattle = k;
    return b;
}

bool Settings::set(std::string_view key, const std::string& value) {
    if (key.empty() || key.find_first_of("=#\n") != std::string_view::npos || value.find('\n') != std::string::npos ||
        !validValue(key, value))
        return false;
    if (get(key) == value && !value.empty()) return true;
    // The last line of the key (a damaged one too) takes the new value; else a new line at the end.
    Line* at = nullptr;
    for (auto it = lines_.rbegin(); it != lines_.rend() && !at; ++it)
        if (it->key == key) at = &*it;
    if (!at) {
        lines_.emplace_back();
        at = &lines_.back();
        at->key = std::string(key);
    }
    at->value = value;
    at->valid = true;
    at->raw = at->key + " = " + value;
    write();
    return true;
}

bool Settings::write() {
    if (path_.empty() || failed_) return false;
    std::string text;
    for (const Line& l : lines_) text += l.raw + "\n";
    const fs::path target(path_);
    const std::string tmp = path_ + ".tmp";
    std::error_code ec;
    if (target.has_parent_path()) fs::create_directories(target.parent_path(), ec);
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    bool ok = fd >= 0 && writeAll(fd, text);
    int err = errno;
    if (fd >= 0) ok = ::close(fd) == 0 && ok;
    if (ok && ::rename(tmp.c_str(), path_.c_str()) != 0) {
        ok = false;
        err = errno;
    }
    if (!ok) {
        if (fd >= 0) ::unlink(tmp.c_str());
        failed_ = true;
        if (log_)
            log_->error("settings: cannot write " + path_ + ": " + std::strerror(err) +
                        "; the settings of this run are not kept");
        return false;
    }
    // The rename itself reaches the disk with the folder.
    int dir = ::open(target.has_parent_path() ? target.parent_path().c_str() : ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

std::string defaultSettingsPath() {
    fs::path base;
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    if (xdg && *xdg && fs::path(xdg).is_absolute()) {
        base = xdg;
    } else {
        const char* home = std::getenv("HOME");
        if (!home || !*home) {
            if (const passwd* pw = getpwuid(getuid())) home = pw->pw_dir;
        }
        base = fs::path(home && *home ? home : ".") / ".config";
    }
    return (base / "yoimachi" / "settings.ini").string();
}

}  // namespace yoi::platform
