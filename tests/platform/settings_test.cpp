// The settings file: damaged lines, lines of other parts kept, whole rewrites, an unwritable folder.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "../support/work_dir.h"
#include "platform/log.h"
#include "platform/settings.h"

namespace yoi::platform {
namespace {

namespace fs = std::filesystem;

// Checks how settings are read from a file, changed and written back. Tests that need prepared
// contents put a small file into the work folder, load it through Settings, then compare the
// values, the logged lines or the file's bytes. The reading is binary, so a comparison sees the
// exact line ends. Loading comes before any change, since set works on the lines already read.
std::string readAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The temporary stream is destroyed at the end of its statement, which flushes and closes the file
// before the caller loads it. An existing file of that name is replaced.
fs::path fileWith(const char* name, const std::string& text) {
    const fs::path p = support::workDir() / name;
    std::ofstream(p, std::ios::binary) << text;
    return p;
}

TEST(Settings, DamagedLinesKeepTheirDefaultsEachNamedOnceAndTheRestReads) {
    const fs::path p = fileWith("damaged.ini",
                                "# comment\n"
                                "music_volume = 140\n"   // out of range
                                "sound_volume = 35\n"
                                "fullscreen = yes\n"     // not 0 or 1
                                "key_confirm =\n"        // no key
                                "= 3\n"                  // no name
                                "garbage\n"
                                "pad_deadzone = 0.35\n"
                                "\xff\xfe binary\n"
                                "key_menu = Tab\n");
    Log log;
    log.toStderr = false;
    Settings s(p.string(), &log);
    s.load();
    EXPECT_EQ(s.musicVolume(), 100);
    EXPECT_EQ(s.soundVolume(), 35);
    EXPECT_FALSE(s.fullscreen());
    EXPECT_EQ(s.bindings().confirm, "Z");
    EXPECT_EQ(s.bindings().menu, "Tab");
    EXPECT_FLOAT_EQ(s.deadzone(), 0.35f);
    ASSERT_EQ(log.lines.size(), 6u);
    EXPECT_NE(log.lines[0].find("damaged.ini:2"), std::string::npos) << log.lines[0];
    EXPECT_NE(log.lines[5].find("damaged.ini:9"), std::string::npos) << log.lines[5];
}

TEST(Settings, TheRendererIsOneOfThreeNames) {
    // A bad later line for the same key is reported but doesn't displace the good value before it.
    const fs::path p = fileWith("renderer.ini", "renderer = software\nrenderer = fast\n");
    Log log;
    log.toStderr = false;
    Settings s(p.string(), &log);
    s.load();
    EXPECT_EQ(s.get(Settings::kRenderer), "software");
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("renderer.ini:2"), std::string::npos) << log.lines[0];
    EXPECT_FALSE(s.set(Settings::kRenderer, "vulkan"));
    EXPECT_TRUE(s.set(Settings::kRenderer, "gpu"));
}

TEST(Settings, AChangeRewritesTheWholeFileKeepingOtherLinesAndLeavesNoTemporary) {
    // The damaged music_volume line counts as that key's place: the new value replaces it there,
    // while key_cancel, which has no line yet, goes to the end.
    const fs::path p = fileWith("keep.ini", "# mine\ntheme = dusk\nmusic_volume = loud\nsound_volume = 20\n");
    Settings s(p.string());
    s.load();
    EXPECT_EQ(s.get("theme"), "dusk");
    EXPECT_TRUE(s.set("music_volume", "40"));
    EXPECT_TRUE(s.set("theme", "dawn"));  // any key as text, for other parts of the program
    EXPECT_TRUE(s.set("key_cancel", "Q"));
    // Refused values must leave both the stored value and the file alone, so sound_volume stays 20
    // and no key_menu line appears below.
    EXPECT_FALSE(s.set("sound_volume", "101"));
    EXPECT_FALSE(s.set("key_menu", ""));
    EXPECT_EQ(readAll(p), "# mine\ntheme = dawn\nmusic_volume = 40\nsound_volume = 20\nkey_cancel = Q\n");
    EXPECT_FALSE(fs::exists(p.string() + ".tmp"));
    Settings again(p.string());
    again.load();
    EXPECT_EQ(again.musicVolume(), 40);
    EXPECT_EQ(again.bindings().cancel, "Q");
}

TEST(Settings, AnUnwritableFolderNeverStopsTheGameAndIsNamedOnce) {
    // A plain file stands where a folder is needed, so creating the path fails whatever the user's
    // permissions, even for root.
    const fs::path blocker = fileWith("not-a-folder", "x");
    Log log;
    log.toStderr = false;
    Settings s((blocker / "yoimachi" / "settings.ini").string(), &log);
    s.load();
    EXPECT_TRUE(s.set("fullscreen", "1"));
    EXPECT_TRUE(s.set("music_volume", "10"));
    EXPECT_TRUE(s.fullscreen());  // the values last for the run
    EXPECT_EQ(s.musicVolume(), 10);
    EXPECT_FALSE(s.writable());
    // One message for two failed writes; loading the missing file adds none.
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("cannot write"), std::string::npos);
}

TEST(Settings, TheFileLiesUnderTheConfigHome) {
    const char* old = std::getenv("XDG_CONFIG_HOME");
    // Copied before the first setenv, which may invalidate the pointer getenv returned.
    const std::string keep = old ? old : "";
    const fs::path home = support::workDir() / "config";
    setenv("XDG_CONFIG_HOME", home.c_str(), 1);
    EXPECT_EQ(defaultSettingsPath(), (home / "yoimachi" / "settings.ini").string());
    // The XDG rules demand an absolute path, so a relative one is passed over for the .config
    // default.
    setenv("XDG_CONFIG_HOME", "relative/ignored", 1);
    EXPECT_NE(defaultSettingsPath().find("/.config/yoimachi/settings.ini"), std::string::npos);
    // The environment belongs to the whole process, so it is put back for later tests; a variable
    // that was unset is removed rather than left empty.
    if (old) setenv("XDG_CONFIG_HOME", keep.c_str(), 1);
    else unsetenv("XDG_CONFIG_HOME");
}

}  // namespace
}  // namespace yoi::platform
