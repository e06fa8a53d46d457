#pragma once
// The player's settings file (settings.ini: one "key = value" a line, # comments). Read at start, written
// whenever a value changes, always whole: a temporary file beside it is written, flushed to the disk and
// renamed over it, so a crash leaves the old file or the new one, never half of one. Lines this game does
// not know are kept as they are, for other parts of the program (get/set any key as text); a damaged line
// of a known key is ignored with one log line naming file and line. A folder that cannot be written
// never stops the game: the log says so once and the values last for the run.
#include <string>
#include <string_view>
#include <vector>

#include "keymap.h"

namespace yoi::platform {

class Log;

class Settings {
public:
    // The keys this game owns.
    static constexpr const char* kFullscreen = "fullscreen";        // 0 or 1
    static constexpr const char* kWindowWidth = "window_width";     // pixels
    static constexpr const char* kWindowHeight = "window_height";
    static constexpr const char* kWindowX = "window_x";             // absent: centred
    static constexpr const char* kWindowY = "window_y";
    static constexpr const char* kMusicVolume = "music_volume";     // 0..100
    static constexpr const char* kSoundVolume = "sound_volume";     // 0..100
    static constexpr const char* kKeyConfirm = "key_confirm";       // a key name
    static constexpr const char* kKeyCancel = "key_cancel";
    static constexpr const char* kKeyMenu = "key_menu";
    static constexpr const char* kKeyFast = "key_fast";              // fast-forward
    static constexpr const char* kKeyAuto = "key_auto";              // the auto-battle switch
    static constexpr const char* kFastToggle = "fast_forward_toggle";  // 0: while held, 1: a press switches it
    static constexpr const char* kFastRate = "fast_forward_rate";    // 2..10 steps of game time a step
    static constexpr const char* kPadDeadzone = "pad_deadzone";     // 0..0.9 of the stick's travel
    static constexpr const char* kRenderer = "renderer";            // auto, gpu or software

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
        std::string raw;          // as read (kept for comments, damaged and unknown lines)
        std::string key, value;   // a setting line
        bool valid = false;
    };
    bool write();
    static bool validValue(std::string_view key, const std::string& value);

    std::string path_;
    Log* log_;
    std::vector<Line> lines_;
    bool failed_ = false;
};

// $XDG_CONFIG_HOME/yoimachi/settings.ini, or ~/.config/yoimachi/settings.ini.
std::string defaultSettingsPath();

}  // namespace yoi::platform
