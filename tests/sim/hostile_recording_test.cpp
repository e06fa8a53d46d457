// Recordings from strangers: a recording is data. Each damaged or hostile one is refused before it runs,
// naming file and line (exit 2); final keys that differ are reported as another save (exit 1); nothing
// outside the run is touched.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "app/driver.h"
#include "app/record.h"
#include "app/session.h"
#include "game/game_content.h"
#include "game/game_scene.h"
#include "support/work_dir.h"

namespace yoi::app {
namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

// Line ends are dropped, and a last line without one looks like any other. The test of a cut file
// therefore works on the bytes instead.
Lines linesOf(const std::string& path) {
    std::ifstream in(path);
    Lines out;
    for (std::string t; std::getline(in, t);) out.push_back(t);
    return out;
}

// Opened as binary so that eol reaches the file as given; every line gets one, including the last.
void write(const std::string& path, const Lines& ls, const char* eol = "\n") {
    std::ofstream out(path, std::ios::trunc | std::ios::binary);
    for (const std::string& l : ls) out << l << eol;
}

std::string bytesOf(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The index of the first line starting with `prefix`.
std::size_t at(const Lines& ls, const std::string& prefix) {
    // rfind with position 0 only tries the start of the line, so this is a "starts with" test.
    for (std::size_t i = 0; i < ls.size(); ++i)
        if (ls[i].rfind(prefix, 0) == 0) return i;
    ADD_FAILURE() << "no line " << prefix;
    // The failure is already recorded; index 0 merely lets the caller carry on.
    return 0;
}

class HostileRecording : public ::testing::Test {
protected:
    // Shared by the whole suite: the good recording is made once, and the tests read it and write
    // their edited copies beside it.
    static inline fs::path dir;
    static inline std::string good;

    // A short run on the title and the field, with a driver line of each kind a recording keeps.
    static void SetUpTestSuite() {
        // The process id keeps test processes that run at the same time out of each other's
        // folder.
        dir = support::workDir() / ("hostile_rec_" + std::to_string(getpid()));
        fs::create_directories(dir);
        good = (dir / "good.rec").string();
        GameContent content;
        ASSERT_TRUE(loadGameContent(YOI_SOURCE_CONTENT, content).empty());
        SessionConfig c;
        c.contentDir = YOI_SOURCE_CONTENT;
        c.hasSeed = true;
        c.seed = 7;
        // A fixed date, like the fixed seed, makes the run repeatable and independent of the day
        // the test is run.
        c.hasToday = true;
        c.today = {2026, 12, 23};
        Session s(c);
        Recorder rec(good, headerOf(s, c.seed, c.contentDir));
        // Attached before the scenes are registered and loaded, so that the recording covers the
        // run from its beginning.
        s.recorder = &rec;
        registerScenes(*s.world, content);
        s.world->loadScene("title");
        std::ostringstream out, err;
        Driver d(s, out);
        std::istringstream script(
            "frames 2\nscene main\nframes 2\nset main.money 500\nrng int 3\nkey escape 1\nframes 3\n");
        ASSERT_EQ(d.run(script, err), 0) << err.str();
        // The save has to come before finish, so that the recording ends with the keys as they
        // stand after the last save.
        s.saveAtExit();
        ASSERT_TRUE(rec.finish(s));
    }

    static void TearDownTestSuite() { fs::remove_all(dir); }

    // Returns replay's exit code and puts both output streams into msg, errors first, so a test
    // can search one string.
    static int replayOf(const std::string& file, std::string& msg) {
        std::ostringstream out, e;
        const int rc = replay({file, true, YOI_SOURCE_CONTENT, "", ""}, out, e);
        msg = e.str() + out.str();
        return rc;
    }
};

TEST_F(HostileRecording, TheGoodOneReplaysWithLfOrCrlf) {
    std::string msg;
    EXPECT_EQ(replayOf(good, msg), 0) << msg;
    EXPECT_NE(msg.find("replay OK"), std::string::npos) << msg;
    const std::string crlf = (dir / "crlf.rec").string();
    // Only the line ends differ from the good file, so a failure here points at how they are read.
    write(crlf, linesOf(good), "\r\n");
    EXPECT_EQ(replayOf(crlf, msg), 0) << msg;
    EXPECT_NE(msg.find("replay OK"), std::string::npos) << msg;
}

// Each case makes one edit to a fresh copy of the good recording, then expects exit code 2, the
// file and line of the edit, and the reason.
TEST_F(HostileRecording, DamagedOrHostileLinesAreRefusedWithFileAndLine) {
    const std::string victim = (dir / "victim.txt").string();
    // Its path is the target of the screenshot command in the first case; the bytes are compared
    // again after all cases.
    write(victim, {"the victim's own bytes"});
    const std::string before = bytesOf(victim);
    struct Case {
        const char* name;
        std::function<int(Lines&)> edit;  // returns the 0-based line the refusal names (-1: the last line)
        const char* says;
    };
    // Swaps the first line with that prefix for another text. The returned function outlives this
    // call, so it captures the strings by value.
    auto replaceLine = [](const std::string& prefix, const std::string& with) {
        return [prefix, with](Lines& ls) {
            const std::size_t i = at(ls, prefix);
            ls[i] = with;
            return int(i);
        };
    };
    // Puts the line in front of the first frame, where it takes that frame's index; this is the
    // line the refusal must name.
    auto insertAfterHeader = [](const std::string& line) {
        return [line](Lines& ls) {
            const std::size_t i = at(ls, "f ");
            ls.insert(ls.begin() + long(i), line);
            return int(i);
        };
    };
    // The frame limit is 24 * 3600 * 60 = 5184000, a day at 60 frames a second. The seed limit is
    // the largest 32-bit unsigned number, so 4294967296 is the first value too large.
    const std::vector<Case> cases = {
        {"a command writing a file", insertAfterHeader("c screenshot " + victim),
         "screenshot is not a command a recording may hold"},
        {"a command printing", insertAfterHeader("c get main.money"), "get is not a command a recording may hold"},
        {"huge frames", insertAfterHeader("c frames 1000000000"),
         "N must be 0..5184000 (a day of frames), not 1000000000"},
        {"huge key count", insertAfterHeader("c key right 100000000"), "N must be 0..5184000"},
        {"frames in total over a day",
         [](Lines& ls) {
             const std::size_t i = at(ls, "f ");
             // Each command alone is below 5184000, but together they ask for 10000000, so the
             // second one is refused and its index is returned.
             ls.insert(ls.begin() + long(i), {"c frames 5000000", "c frames 5000000"});
             return int(i) + 1;
         },
         "more than 5184000 frames"},
        {"an unknown command", insertAfterHeader("c quit"), "unknown command quit"},
        {"a huge screen", replaceLine("screen ", "screen 30000 30000"),
         "the screen's width must be an integer 16..16384"},
        {"a tiny screen", replaceLine("screen ", "screen 960 3"), "the screen's height must be an integer 16..16384"},
        {"no such date", replaceLine("today ", "today 2027 2 30"), "today: no such date 2027 2 30"},
        {"a negative seed", replaceLine("seed ", "seed -1"), "seed wants a number 0..4294967295, not \"-1\""},
        {"a seed too large", replaceLine("seed ", "seed 4294967296"), "seed wants a number 0..4294967295"},
        {"end too small", replaceLine("end ", "end 3"), "end says 3 frames, the recording holds"},
        {"end negative", replaceLine("end ", "end -1"), "end says -1 frames"},
        {"end huge", replaceLine("end ", "end 99999999999999"), "end says 99999999999999 frames"},
        {"a damaged number in the start save", insertAfterHeader("start qvdr2 i 9x100"),
         "\"9x100\" is not a 32-bit integer"},
        {"a damaged number in the final save", replaceLine("final qvdr2 ", "final qvdr2 i 9x100"),
         "\"9x100\" is not a 32-bit integer"},
        {"a damaged frame number",
         [](Lines& ls) {
             const std::size_t i = at(ls, "f ");
             // Replaces the text between "f " and the next space, the frame's DT, and leaves the
             // other fields as they were.
             ls[i].replace(2, ls[i].find(' ', 2) - 2, "0.0166x");
             return int(i);
         },
         "a frame's DT must be a number"},
        {"a damaged fingerprint",
         [](Lines& ls) {
             const std::size_t i = at(ls, "f ");
             // Keeps everything up to the last space and drops the fingerprint behind it, so that
             // a short one with letters beyond f can take its place.
             ls[i].resize(ls[i].rfind(' ') + 1);
             ls[i] += "12zz";
             return int(i);
         },
         "the fingerprint must be 16 hex digits"},
        {"a header line among the frames",
         [](Lines& ls) {
             const std::size_t i = at(ls, "final ");
             ls.insert(ls.begin() + long(i), "seed 3");
             return int(i);
         },
         "seed belongs to the header"},
        {"a line after the end",
         [](Lines& ls) {
             ls.push_back("f 0.0166666675 0 0 0 0 0 0 0000000000000000");
             return int(ls.size()) - 1;
         },
         "a line after the end line"},
        {"the final save without its end",
         [](Lines& ls) {
             // With the end line gone, the refusal names the line that is now last.
             ls.pop_back();
             return int(ls.size()) - 1;
         },
         "the final save has no end line"},
        {"a key given twice",
         [](Lines& ls) {
             const std::size_t i = at(ls, "final qvdr2 ");
             // The copy goes in front of the original, so the original, now at i + 1, is the
             // repeated one.
             ls.insert(ls.begin() + long(i), ls[i]);
             return int(i) + 1;
         },
         "final qvdr2 is given twice"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Lines ls = linesOf(good);
        // The edits return 0-based indexes while messages count lines from 1. The edit has to run
        // before the file is written.
        const int line = c.edit(ls) + 1;
        const std::string file = (dir / "hostile.rec").string();
        write(file, ls);
        std::string msg;
        EXPECT_EQ(replayOf(file, msg), 2) << msg;
        EXPECT_NE(msg.find(file + ":" + std::to_string(line) + ": "), std::string::npos) << msg;
        EXPECT_NE(msg.find(c.says), std::string::npos) << msg;
        // A divergence can only be reported once frames are being replayed, so its absence shows
        // that the refusal came first.
        EXPECT_EQ(msg.find("diverged"), std::string::npos) << msg;
    }
    EXPECT_EQ(bytesOf(victim), before);

    // A last line cut short.
    std::string cut = bytesOf(good);
    // Three bytes take away the line end and the last characters before it.
    cut.resize(cut.size() - 3);
    std::ofstream((dir / "cut.rec").string(), std::ios::binary) << cut;
    std::string msg;
    EXPECT_EQ(replayOf((dir / "cut.rec").string(), msg), 2);
    EXPECT_NE(msg.find("the last line has no line end"), std::string::npos) << msg;
}

// These files are well formed, so the replay runs to its end and only then finds the difference;
// hence exit code 1 and not 2.
TEST_F(HostileRecording, FinalKeysAreComparedBothWays) {
    struct Case {
        const char* name;
        std::function<void(Lines&)> edit;
        const char* says;
    };
    // One case has a key that the replay does not produce, the other lacks a key that it does;
    // "(none)" marks the missing side.
    const std::vector<Case> cases = {
        {"an extra final key", [](Lines& ls) { ls.insert(ls.begin() + long(at(ls, "end ")), "final qvzzextra i 1"); },
         "qvzzextra: recorded i 1, replayed (none)"},
        {"a missing final key", [](Lines& ls) { ls.erase(ls.begin() + long(at(ls, "final qvdr2 "))); },
         "qvdr2: recorded (none), replayed i "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Lines ls = linesOf(good);
        c.edit(ls);
        const std::string file = (dir / "finals.rec").string();
        write(file, ls);
        std::string msg;
        EXPECT_EQ(replayOf(file, msg), 1) << msg;
        EXPECT_NE(msg.find("ended with another save"), std::string::npos) << msg;
        EXPECT_NE(msg.find(c.says), std::string::npos) << msg;
    }
}

TEST_F(HostileRecording, OnlyRegularFilesOfABoundedSizeAreRead) {
    const std::string fifo = (dir / "rec.fifo").string();
    // Opening a pipe for reading normally waits for a writer, and there is none here, so the
    // file's type has to be checked before such an open.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string big = (dir / "big.rec").string();
    {
        std::ofstream out(big, std::ios::binary);
        // The file starts with a proper first line, so its size is what it is refused for.
        out << "yoimachi recording 1\n";
    }
    // 300 shifted left by 20 bits is 300 MiB, above the limit of 256 MiB.
    fs::resize_file(big, std::uintmax_t(300) << 20);  // past the limit, without writing it
    const std::string hundred = (dir / "hundred.rec").string();
    // resize_file needs an existing file, so an empty one is created first.
    std::ofstream(hundred, std::ios::binary).close();
    fs::resize_file(hundred, std::uintmax_t(100) << 20);  // within it: zeros and no line end
    const struct {
        std::string file;
        const char* says;
    } cases[] = {
        {fifo, "is not a regular file"}, {"/dev/zero", "is not a regular file"},         {dir.string(), "is a folder"},
        {big, "is larger than 256 MiB"}, {hundred, ":1: the last line has no line end"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        std::string msg;
        // Every case ends in a refusal, exit code 2, including the 100 MiB file, which passes the
        // size limit and fails on its content.
        EXPECT_EQ(replayOf(c.file, msg), 2) << msg;
        EXPECT_NE(msg.find(c.says), std::string::npos) << msg;
    }
}

}  // namespace
}  // namespace yoi::app
