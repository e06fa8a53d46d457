// The settings file: damaged lines, lines of other parts kept, whole rewrites, an unwritable folder.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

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

// Binary mode compares the file byte for byte. A path that cannot be opened gives an empty string,
// the same as an empty file.
std::string readAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The temporary stream closes at the end of its statement, so the text is on disk before the path
// is returned. An existing file of that name is overwritten, and since the folder is shared, each
// case needs a name of its own.
fs::path fileWith(const char* name, const std::string& text) {
    const fs::path p = support::workDir() / name;
    std::ofstream(p, std::ios::binary) << text;
    return p;
}

TEST(Settings, DamagedLinesKeepTheirDefaultsEachNamedOnceAndTheRestReads) {
    // Lines count from 1, comment included, so 2, 4, 5, 6, 7 and 9 are the damaged ones. The space
    // after \xfe ends the escape; a b directly behind it would be read as another hex digit.
    const fs::path p = fileWith("damaged.ini",
                                "# comment\n"
                                "music_volume = 140\n"  // out of range
                                "sound_volume = 35\n"
                                "fullscreen = yes\n"  // not 0 or 1
                                "key_confirm =\n"     // no key
                                "= 3\n"               // no name
                                "garbage\n"
                                "pad_deadzone = 0.35\n"
                                "\xff\xfe binary\n"
                                "key_menu = Tab\n");
    Log log;
    log.toStderr = false;
    Settings s(p.string(), &log);
    s.load();
    // 100 is what a Settings holds when nothing was read, as the refused files further down also
    // show.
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
    const fs::path p = fileWith("renderer.ini", "renderer = software\nrenderer = fast\n");
    Log log;
    log.toStderr = false;
    Settings s(p.string(), &log);
    s.load();
    // The bad second line does not undo the good first one: a damaged line is skipped, not treated
    // as a reset to the default.
    EXPECT_EQ(s.get(Settings::kRenderer), "software");
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("renderer.ini:2"), std::string::npos) << log.lines[0];
    EXPECT_FALSE(s.set(Settings::kRenderer, "vulkan"));
    EXPECT_TRUE(s.set(Settings::kRenderer, "gpu"));
}

TEST(Settings, AChangeRewritesTheWholeFileKeepingOtherLinesAndLeavesNoTemporary) {
    const fs::path p = fileWith("keep.ini", "# mine\ntheme = dusk\nmusic_volume = loud\nsound_volume = 20\n");
    Settings s(p.string());
    s.load();
    EXPECT_EQ(s.get("theme"), "dusk");
    // The line holding "loud" is still found by its key, so the new value replaces it in place
    // instead of adding a second line.
    EXPECT_TRUE(s.set("music_volume", "40"));
    EXPECT_TRUE(s.set("theme", "dawn"));  // any key as text, for other parts of the program
    EXPECT_TRUE(s.set("key_cancel", "Q"));
    // A refused value changes nothing on disk: sound_volume stays 20 and no key_menu line appears
    // in the text below.
    EXPECT_FALSE(s.set("sound_volume", "101"));
    EXPECT_FALSE(s.set("key_menu", ""));
    // Known keys keep their position; key_cancel had no line and is appended at the end.
    EXPECT_EQ(readAll(p), "# mine\ntheme = dawn\nmusic_volume = 40\nsound_volume = 20\nkey_cancel = Q\n");
    // rfind with position 0 can match only at the start of the name, so this looks for leftovers
    // that begin with ".keep.ini.".
    for (const auto& e : fs::directory_iterator(p.parent_path()))
        EXPECT_EQ(e.path().filename().string().rfind(".keep.ini.", 0), std::string::npos) << e.path();
    // A second object has only the file to go by, so this shows the values were saved and not just
    // held in memory.
    Settings again(p.string());
    again.load();
    EXPECT_EQ(again.musicVolume(), 40);
    EXPECT_EQ(again.bindings().cancel, "Q");
}

TEST(Settings, AnUnwritableFolderNeverStopsTheGameAndIsNamedOnce) {
    // A regular file stands where a folder is needed, so nothing can be created beneath it,
    // whatever rights the test runs with.
    const fs::path blocker = fileWith("not-a-folder", "x");
    Log log;
    log.toStderr = false;
    Settings s((blocker / "yoimachi" / "settings.ini").string(), &log);
    s.load();
    // True means the value was accepted, not that it was saved; writable() reports the saving.
    EXPECT_TRUE(s.set("fullscreen", "1"));
    EXPECT_TRUE(s.set("music_volume", "10"));
    EXPECT_TRUE(s.fullscreen());  // the values last for the run
    EXPECT_EQ(s.musicVolume(), 10);
    EXPECT_FALSE(s.writable());
    // Two failed writes give one message, and loading the missing file gives none.
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("cannot write"), std::string::npos);
}

// A fresh folder of the test's own for one case.
fs::path caseDir(const std::string& name) {
    const fs::path d = support::workDir() / ("settings_" + name + "_" + std::to_string(getpid()));
    // Leftovers of an earlier run with the same process id would make create_symlink or mkfifo
    // fail. Links are removed themselves, not followed.
    fs::remove_all(d);
    fs::create_directories(d);
    return d;
}

TEST(Settings, WritesAreSafeFromLinksModesAndOtherCopies) {
    {
        // A link at the old fixed temporary name, and a folder at it: neither is followed nor in the way.
        const fs::path d = caseDir("tmp_link");
        const fs::path ini = d / "settings.ini", victim = d / "victim.txt";
        std::ofstream(victim) << "victim";
        std::ofstream(ini) << "music_volume = 30\n";
        fs::create_symlink(victim, d / "settings.ini.tmp");
        fs::create_directory(d / ".settings.ini.tmp");
        Settings s(ini.string());
        s.load();
        EXPECT_TRUE(s.set(Settings::kMusicVolume, "60"));
        // Writing through the planted link would have replaced this text.
        EXPECT_EQ(readAll(victim), "victim");
        EXPECT_EQ(readAll(ini), "music_volume = 60\n");
        EXPECT_TRUE(s.writable());
    }
    {
        // A linked settings file: the link stays, its target is rewritten with its mode kept.
        const fs::path d = caseDir("linked");
        const fs::path real = d / "real.ini", ini = d / "settings.ini";
        std::ofstream(real) << "sound_volume = 10\n";
        ::chmod(real.c_str(), 0600);
        fs::create_symlink(real, ini);
        Settings s(ini.string());
        s.load();
        EXPECT_TRUE(s.set(Settings::kSoundVolume, "20"));
        // Renaming a new file onto the link's own path would have turned it into a regular file.
        EXPECT_TRUE(fs::is_symlink(ini));
        EXPECT_EQ(readAll(real), "sound_volume = 20\n");
        struct stat st {};
        ASSERT_EQ(::stat(real.c_str(), &st), 0);
        // The mask drops the file type bits: 0100600 becomes 0600.
        EXPECT_EQ(st.st_mode & 07777, 0600u);
    }
    {
        // Two running copies changing different keys: both are kept (the last writer wins per key).
        const fs::path d = caseDir("two_copies");
        const fs::path ini = d / "settings.ini";
        std::ofstream(ini) << "# shared\n";
        // Both load before either writes, so neither has seen the other's changes. If b wrote out
        // only what it had loaded, its first set would drop a's music_volume line.
        Settings a(ini.string()), b(ini.string());
        a.load();
        b.load();
        EXPECT_TRUE(a.set(Settings::kMusicVolume, "10"));
        EXPECT_TRUE(b.set(Settings::kSoundVolume, "20"));
        EXPECT_TRUE(a.set(Settings::kFullscreen, "1"));
        EXPECT_TRUE(b.set(Settings::kMusicVolume, "40"));
        EXPECT_EQ(readAll(ini), "# shared\nmusic_volume = 40\nsound_volume = 20\nfullscreen = 1\n");
    }
    {
        // A read-only file is left as it is, with one message.
        const fs::path d = caseDir("read_only");
        const fs::path ini = d / "settings.ini";
        std::ofstream(ini) << "music_volume = 30\n";
        ::chmod(ini.c_str(), 0444);
        Log log;
        log.toStderr = false;
        Settings s(ini.string(), &log);
        s.load();
        // Replacing a file by rename needs write permission on the folder only, so mode 0444 alone
        // would not prevent it.
        EXPECT_TRUE(s.set(Settings::kMusicVolume, "50"));
        EXPECT_TRUE(s.set(Settings::kSoundVolume, "50"));
        EXPECT_EQ(s.musicVolume(), 50);  // for the run
        EXPECT_EQ(readAll(ini), "music_volume = 30\n");
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_NE(log.lines[0].find("settings.ini is read-only; it is left as it is"), std::string::npos)
            << log.lines[0];
        ::chmod(ini.c_str(), 0644);
    }
}

TEST(Settings, OfTwoLinesOfAKeyTheLastCountsAndIsTheOneRewritten) {
    const fs::path p = fileWith("twice.ini", "music_volume = 30\ntheme = dusk\nmusic_volume = 70\n");
    Settings s(p.string());
    s.load();
    EXPECT_EQ(s.musicVolume(), 70);
    // Had the first line been rewritten instead, the 70 further down would still win at the next
    // load.
    EXPECT_TRUE(s.set(Settings::kMusicVolume, "50"));
    EXPECT_EQ(readAll(p), "music_volume = 30\ntheme = dusk\nmusic_volume = 50\n");
    Settings again(p.string());
    again.load();
    EXPECT_EQ(again.musicVolume(), 50);
}

TEST(Settings, OnlyARegularFileOfBoundedSizeIsReadAndItsDamageLogsAFewLines) {
    const fs::path d = caseDir("bounded");
    const fs::path fifo = d / "fifo.ini", big = d / "big.ini", damaged = d / "damaged.ini";
    // Opening a pipe for reading blocks while it has no writer, so a load that opened it without
    // checking would hang here.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    std::ofstream(big).close();
    fs::resize_file(big, std::uintmax_t(100) << 20);
    {
        std::ofstream out(damaged);
        // About 750 kB in all, which stays under the 1 MiB limit, so this file is read and its
        // lines are judged one by one.
        for (int i = 0; i < 40000; ++i) out << "garbage line " << i << "\n";
    }
    const struct {
        fs::path file;
        const char* says;
    } cases[] = {{fifo, "is not a regular file"},
                 {"/dev/zero", "is not a regular file"},
                 {big, "is larger than 1 MiB"},
                 {d, "is a folder"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        Log log;
        log.toStderr = false;
        Settings s(c.file.string(), &log);
        s.load();
        EXPECT_EQ(s.musicVolume(), 100);
        EXPECT_TRUE(s.set(Settings::kMusicVolume, "20"));  // for the run only
        EXPECT_FALSE(s.writable());
        // The load and the refused save share one message.
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_NE(log.lines[0].find(c.says), std::string::npos) << log.lines[0];
    }
    // The pipe must still be a pipe: the set above did not put a regular file in its place.
    EXPECT_TRUE(fs::exists(fifo) && !fs::is_regular_file(fifo));
    EXPECT_EQ(fs::file_size(big), std::uintmax_t(100) << 20);
    Log log;
    log.toStderr = false;
    Settings s(damaged.string(), &log);
    s.load();
    // Six lines are named one by one and the seventh message sums up the rest: 40000 - 6 = 39994.
    ASSERT_EQ(log.lines.size(), 7u);
    EXPECT_NE(log.lines[6].find("39994 more damaged lines (40000 in all) ignored"), std::string::npos) << log.lines[6];
}

TEST(Settings, TheFileLiesUnderTheConfigHome) {
    const char* old = std::getenv("XDG_CONFIG_HOME");
    // Copied because setenv may invalidate the pointer from getenv. After that, old is only tested
    // for null, which tells an unset variable from an empty one when it is restored.
    const std::string keep = old ? old : "";
    const fs::path home = support::workDir() / "config";
    setenv("XDG_CONFIG_HOME", home.c_str(), 1);
    EXPECT_EQ(defaultSettingsPath(), (home / "yoimachi" / "settings.ini").string());
    // A relative path is not accepted, so the default under .config applies. Only the tail is
    // compared, as the part before it depends on the user's home.
    setenv("XDG_CONFIG_HOME", "relative/ignored", 1);
    EXPECT_NE(defaultSettingsPath().find("/.config/yoimachi/settings.ini"), std::string::npos);
    if (old) setenv("XDG_CONFIG_HOME", keep.c_str(), 1);
    else unsetenv("XDG_CONFIG_HOME");
}

}  // namespace
}  // namespace yoi::platform
