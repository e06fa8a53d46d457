#pragma once
// The player's settings file (settings.ini: one "key = value" a line, # comments). Read at start (a regular
// file up to 1 MiB; a pipe, a device or a larger file is left alone with one log line, and the defaults
// stay), written whenever a value changes, always whole: a temporary file with a fresh name is made beside
// the file a link points to, flushed to the disk and renamed over it, so a crash leaves the old file or the
// new one, never half of one, and a link stays a link. Two running copies share one file: under the folder's
// lock each re-reads it and writes back its own changes over it (the last writer wins per key). Lines this
// game does not know are kept as they are, for other parts of the program (get/set any key as text); a
// damaged line of a known key is ignored with one log line naming file and line (a few are named, the rest
// counted). Of two lines of one key the last counts and is the one rewritten. A read-only file, or a folder
// that cannot be written, never stops the game: the log says so once and the values last for the run.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "keymap.h"

namespace yoi::platform {

class Log;

class Settings {
public:
    // The keys this game owns.
    static constexpr const char* kFullscreen = "fullscreen";     // 0 or 1
    static constexpr const char* kWindowWidth = "window_width";  // pixels
    static constexpr const char* kWindowHeight = "window_height";
    static constexpr const char* kWindowX = "window_x";  // absent: centred
    static constexpr const char* kWindowY = "window_y";
    static constexpr const char* kMusicVolume = "music_volume";  // 0..100
    static constexpr const char* kSoundVolume = "sound_volume";  // 0..100
    static constexpr const char* kKeyConfirm = "key_confirm";    // a key name
    static constexpr const char* kKeyCancel = "key_cancel";
    static constexpr const char* kKeyMenu = "key_menu";
    static constexpr const char* kKeyFast = "key_fast";                // fast-forward
    static constexpr const char* kKeyAuto = "key_auto";                // the auto-battle switch
    static constexpr const char* kFastToggle = "fast_forward_toggle";  // 0: while held, 1: a press switches it
    static constexpr const char* kFastRate = "fast_forward_rate";      // 2..10 steps of game time a step
    static constexpr const char* kPadDeadzone = "pad_deadzone";        // 0..0.9 of the stick's travel
    static constexpr const char* kRenderer = "renderer";               // auto, gpu or software

    // path "" keeps everything in memory (headless runs, tests).
    explicit Settings(std::string path = "", Log* log = nullptr);
    void load();

    // Any key as text ("" when absent or damaged).
    std::string get(std::string_view key) const;
    // Sets and writes the file when the value changed. A key of this game with a value out of its range is
    // refused (false).
    bool set(std::string_view key, const std::string& value);

    bool fullscreen() const { return integer(kFullscreen, 0) != 0; }
    int integer(std::string_view key, int fallback) const;
    float number(std::string_view key, float fallback) const;
    KeyBindings bindings() const;
    int musicVolume() const { return integer(kMusicVolume, 100); }
    int soundVolume() const { return integer(kSoundVolume, 100); }
    float deadzone() const { return number(kPadDeadzone, 0.2f); }
    bool fastToggle() const { return integer(kFastToggle, 0) != 0; }
    int fastRate() const { return integer(kFastRate, 3); }

    const std::string& path() const { return path_; }
    bool writable() const { return !failed_; }

private:
    struct Line {
        std::string raw;         // as read (kept for comments, damaged and unknown lines)
        std::string key, value;  // a setting line
        bool valid = false;
    };
    bool write();
    std::vector<Line> parse(const std::string& text, bool report) const;
    static void apply(std::vector<Line>& lines, const std::string& key, const std::string& value);
    static bool validValue(std::string_view key, const std::string& value);

    static constexpr std::size_t kMaxBytes = std::size_t(1) << 20;
    static constexpr int kNamedDamagedLines = 6;

    std::string path_;
    Log* log_;
    std::vector<Line> lines_;
    std::map<std::string, std::string> changed_;  // what this run set, written over the file's other changes
    bool failed_ = false;
};

// $XDG_CONFIG_HOME/yoimachi/settings.ini, or ~/.config/yoimachi/settings.ini.
std::string defaultSettingsPath();

}  // namespace yoi::platform
