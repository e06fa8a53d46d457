/*
 * Keeps the settings as a list of text lines, so that a rewrite can give back what it did not
 * change. load() fills the list through parse(), which checks each setting against the table of
 * known keys, and the getters search it from the end. set() checks a value, puts it in the list
 * and in changed_, then calls write(), which replays changed_ over a fresh read of the file. Once
 * failed_ is set, by load() or write(), the file is no longer written and changes live in memory
 * only.
 */
#include "platform/settings.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "platform/backend.h"
#include "platform/file_io.h"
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

// The bounds are inclusive and count for Int and Float only; the other kinds have their own checks
// in validValue(). A key missing here is accepted with any value.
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
        // The name itself is not looked up here, only checked for being non-empty and free of the
        // file's two special characters.
        case Owned::Key: return !value.empty() && value.find_first_of("=#") == std::string::npos;
        case Owned::Renderer: {
            RendererChoice r;
            return parseRendererChoice(value, r);
        }
    }
    return false;
}

// Turns the text into one Line per text line, in order, so that joining the raw texts gives the
// file back. Blank and comment lines get no key and stay invalid, which hides them from get() and
// apply().
std::vector<Settings::Line> Settings::parse(const std::string& text, bool report) const {
    std::vector<Line> lines;
    int n = 0, damaged = 0;
    for (std::size_t at = 0; at < text.size();) {
        std::size_t nl = text.find('\n', at);
        if (nl == std::string::npos) nl = text.size();
        ++n;
        Line l;
        l.raw = text.substr(at, nl - at);
        at = nl + 1;
        const std::string t = trim(l.raw);
        if (t.empty() || t[0] == '#') {
            lines.push_back(std::move(l));
            continue;
        }
        // The first '=' splits, so "a = b = c" has the key "a" and the value "b = c".
        const std::size_t eq = t.find('=');
        if (eq != std::string::npos) {
            l.key = trim(std::string_view(t).substr(0, eq));
            l.value = trim(std::string_view(t).substr(eq + 1));
        }
        // A damaged line keeps its key when it has one: after "music_volume = 140" is refused,
        // apply() can still find that line and repair it.
        l.valid = eq != std::string::npos && !l.key.empty() && validValue(l.key, l.value);
        // A few damaged lines are named; a file of them gets one summary, not a line each.
        if (!l.valid && report && log_ && ++damaged <= kNamedDamagedLines)
            log_->error("settings: " + path_ + ":" + std::to_string(n) + ": \"" + t.substr(0, 80) +
                        (t.size() > 80 ? "...\" is " : "\" is ") +
                        (eq == std::string::npos || l.key.empty() ? "not a key = value line" : "not a valid " + l.key) +
                        "; ignored, the default stays");
        lines.push_back(std::move(l));
    }
    // With 9 damaged lines, 6 are named above and this says 3 more, 9 in all. Without report the
    // count stays 0 and nothing is logged.
    if (damaged > kNamedDamagedLines && log_)
        log_->error("settings: " + path_ + ": " + std::to_string(damaged - kNamedDamagedLines) +
                    " more damaged lines (" + std::to_string(damaged) + " in all) ignored");
    return lines;
}

void Settings::load() {
    lines_.clear();
    if (path_.empty()) return;
    std::string text, why;
    if (!readRegularFile(path_, kMaxBytes, text, why)) {
        struct stat st {};
        // A missing file leaves failed_ unset, so the first changed value can create it. Other
        // read errors block writing, or a later set() would replace a file whose content was never
        // seen.
        if (::stat(path_.c_str(), &st) != 0 && (errno == ENOENT || errno == ENOTDIR))
            return;  // no file yet: the defaults
        // Someone else's file (a pipe, a device, a huge one): left as it is.
        failed_ = true;
        if (log_) log_->error("settings: " + path_ + " " + why + "; the defaults stay and changes are not kept");
        return;
    }
    lines_ = parse(text, true);
}

// A damaged line does not hide an earlier good one: "music_volume = 40" followed by "music_volume
// = 140" gives 40.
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

// True means the value was accepted and holds for this run, even if write() fails. A line break is
// refused because it would split the setting into two lines when read back.
bool Settings::set(std::string_view key, const std::string& value) {
    if (key.empty() || key.find_first_of("=#\n") != std::string_view::npos || value.find('\n') != std::string::npos ||
        !validValue(key, value))
        return false;
    // get() answers "" for an absent key too, so an empty value cannot be taken as unchanged and
    // goes on to be written.
    if (get(key) == value && !value.empty()) return true;
    apply(lines_, std::string(key), value);
    changed_[std::string(key)] = value;
    write();
    return true;
}

void Settings::apply(std::vector<Line>& lines, const std::string& key, const std::string& value) {
    // The last line of the key (a damaged one too) takes the new value; else a new line at the end.
    Line* at = nullptr;
    for (auto it = lines.rbegin(); it != lines.rend() && !at; ++it)
        if (it->key == key) at = &*it;
    if (!at) {
        lines.emplace_back();
        at = &lines.back();
        at->key = key;
    }
    at->value = value;
    at->valid = true;
    at->raw = at->key + " = " + value;
}

// Order matters here: lock the folder, re-read, merge, write the temporary file, flush it, then
// rename it.
bool Settings::write() {
    if (path_.empty() || failed_) return false;
    auto fail = [this](const std::string& why) {
        // Later calls now return at the top, which keeps the log to one line however many values
        // change.
        failed_ = true;
        if (log_) log_->error("settings: " + why);
        return false;
    };
    // A link is followed: its target is rewritten and the link stays.
    std::error_code ec;
    fs::path target = fs::absolute(path_, ec);
    // Renaming over the link's own path would replace the link with a plain file.
    if (fs::is_symlink(target, ec)) target = fs::weakly_canonical(target, ec);
    if (target.has_parent_path()) fs::create_directories(target.parent_path(), ec);
    const std::string folder = target.has_parent_path() ? target.parent_path().string() : ".";
    // This descriptor serves twice: it carries the lock, and it flushes the folder after the
    // rename. The file itself would not do for the lock, since each rename puts a new file in its
    // place.
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0)
        return fail("cannot write " + path_ + ": " + folder + ": " + std::strerror(errno) +
                    "; the settings of this run are not kept");
    // Two running copies take turns: each re-reads the file under the folder's lock and writes it back with
    // its own changes over it, so the last writer wins per key and no copy drops another's keys.
    struct Unlock {
        int fd;
        // Closing the descriptor also drops the lock, on every return from here on.
        ~Unlock() { ::close(fd); }
    } unlock{dir};
    while (::flock(dir, LOCK_EX) != 0 && errno == EINTR) {
    }
    struct stat st {};
    const bool exists = ::stat(target.c_str(), &st) == 0;
    if (exists && !S_ISREG(st.st_mode))
        return fail(path_ + " is not a regular file; it is left as it is and the settings of this run are not kept");
    // The mode bits are tested because a rename needs write permission on the folder only and
    // would replace a read-only file.
    if (exists && (st.st_mode & 0222) == 0)
        return fail(path_ + " is read-only; it is left as it is and the settings of this run are not kept");
    if (std::string text, why; exists && readRegularFile(target.string(), kMaxBytes, text, why)) {
        // Not reported again: load() has already logged the damage. Taking over the merged lines
        // also lets this run see what another copy saved.
        std::vector<Line> lines = parse(text, false);
        for (const auto& [k, v] : changed_) apply(lines, k, v);
        lines_ = std::move(lines);
    }
    std::string text;
    for (const Line& l : lines_) text += l.raw + "\n";
    std::string tmp, why;
    const int fd = createTempBeside(target.string(), tmp, why, exists ? unsigned(st.st_mode & 07777) : 0644u);
    if (fd < 0) return fail("cannot write " + path_ + ": " + why + "; the settings of this run are not kept");
    // fchmod sets the old file's mode exactly, whatever the umask. The flush must come before the
    // rename, or a crash could leave the new name on unwritten data.
    bool ok = (!exists || ::fchmod(fd, st.st_mode & 07777) == 0) && writeAllTo(fd, text.data(), text.size()) &&
              ::fsync(fd) == 0;
    // Saved at once, since close() and unlink() can overwrite errno before the message is built.
    int err = errno;
    if (::close(fd) != 0 && ok) ok = false, err = errno;
    if (ok && ::rename(tmp.c_str(), target.c_str()) != 0) ok = false, err = errno;
    if (!ok) {
        ::unlink(tmp.c_str());
        return fail("cannot write " + path_ + ": " + std::strerror(err) + "; the settings of this run are not kept");
    }
    ::fsync(dir);  // the rename itself reaches the disk with the folder
    return true;
}

std::string defaultSettingsPath() {
    fs::path base;
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    // A relative XDG_CONFIG_HOME is ignored, as it would make the file depend on the folder the
    // game starts in.
    if (xdg && *xdg && fs::path(xdg).is_absolute()) {
        base = xdg;
    } else {
        const char* home = std::getenv("HOME");
        if (!home || !*home) {
            // Without HOME the user database gives the home folder; if that fails too, the path
            // starts at the current folder.
            if (const passwd* pw = getpwuid(getuid())) home = pw->pw_dir;
        }
        base = fs::path(home && *home ? home : ".") / ".config";
    }
    return (base / "yoimachi" / "settings.ini").string();
}

}  // namespace yoi::platform
