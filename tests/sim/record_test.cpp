// Record and replay: the first hour's play-through replays to the same save; one input changed is
// reported at its frame; another save at the end names the keys that differ.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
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

std::vector<std::string> lines(const std::string& path) {
    std::ifstream in(path);
    std::vector<std::string> out;
    for (std::string t; std::getline(in, t);) out.push_back(t);
    return out;
}

void write(const std::string& path, const std::vector<std::string>& ls) {
    std::ofstream out(path, std::ios::trunc);
    for (const std::string& l : ls) out << l << '\n';
}

class RecordTest : public ::testing::Test {
protected:
    static inline fs::path dir;
    static inline std::string recording;

    // The play-through recorded once, as `yoimachi --headless --script … --record` does it.
    static void SetUpTestSuite() {
        // One folder per process: ctest runs these tests side by side.
        dir = support::workDir() / ("record_" + std::to_string(getpid()));
        fs::create_directories(dir);
        recording = (dir / "journey.rec").string();
        GameContent content;
        ASSERT_TRUE(loadGameContent(YOI_SOURCE_CONTENT, content).empty());
        SessionConfig c;
        c.contentDir = YOI_SOURCE_CONTENT;
        c.hasSeed = true;
        c.seed = 1;
        c.hasToday = true;
        c.today = {2026, 12, 23};
        Session s(c);
        Recorder rec(recording, headerOf(s, c.seed, c.contentDir));
        s.recorder = &rec;
        registerScenes(*s.world, content);
        s.world->loadScene("title");
        std::ostringstream out, err;
        Driver d(s, out);
        std::ifstream script(std::string(YOI_TEST_DATA) + "/scripts/playthrough_journey.yoi");
        ASSERT_EQ(d.run(script, err), 0) << err.str();
        s.saveAtExit();
        rec.finish(s);
    }

    static void TearDownTestSuite() { fs::remove_all(dir); }

    int replayOf(const std::string& file, std::string& err) {
        std::ostringstream out, e;
        int rc = replay({file, true, YOI_SOURCE_CONTENT, "", ""}, out, e);
        err = e.str() + out.str();
        return rc;
    }
};

TEST_F(RecordTest, PlayThroughReplaysToTheSameSave) {
    std::string msg;
    EXPECT_EQ(replayOf(recording, msg), 0) << msg;
    EXPECT_NE(msg.find("replay OK"), std::string::npos) << msg;
    int frames = 0, finals = 0;
    for (const std::string& l : lines(recording)) frames += l.rfind("f ", 0) == 0, finals += l.rfind("final ", 0) == 0;
    EXPECT_GT(frames, 1000);
    EXPECT_GT(finals, 20);  // the save it ended with, key by key
}

TEST_F(RecordTest, OneInputChangedDivergesAtThatFrame) {
    std::vector<std::string> ls = lines(recording);
    // The tenth click of the run lands elsewhere: "f DT DOWN CLICKED X Y H V FP" with X moved to the edge.
    int frame = 0, clicks = 0;
    for (std::string& l : ls) {
        if (l.rfind("f ", 0) != 0) continue;
        ++frame;
        std::istringstream w(l);
        std::string f, dt, down, clicked, x, rest;
        w >> f >> dt >> down >> clicked >> x;
        std::getline(w, rest);
        if (clicked == "1" && ++clicks == 10) {
            l = f + " " + dt + " " + down + " " + clicked + " 3" + rest;
            break;
        }
    }
    ASSERT_EQ(clicks, 10);
    const std::string changed = (dir / "changed.rec").string();
    write(changed, ls);
    std::string msg;
    EXPECT_EQ(replayOf(changed, msg), 1);
    EXPECT_NE(msg.find("diverged at frame " + std::to_string(frame) + " "), std::string::npos) << msg;
}

TEST_F(RecordTest, AnotherSaveAtTheEndNamesTheKey) {
    std::vector<std::string> ls = lines(recording);
    for (std::string& l : ls)
        if (l.rfind("final qvdr2 ", 0) == 0) l = "final qvdr2 i 987654";
    const std::string changed = (dir / "other_save.rec").string();
    write(changed, ls);
    std::string msg;
    EXPECT_EQ(replayOf(changed, msg), 1);
    EXPECT_NE(msg.find("qvdr2: recorded i 987654"), std::string::npos) << msg;

    // A run that stopped short (a crash) has no final save and no end line: its frames still replay.
    while (ls.back().rfind("f ", 0) != 0) ls.pop_back();
    write(changed, ls);
    EXPECT_EQ(replayOf(changed, msg), 0) << msg;
    EXPECT_NE(msg.find("has no end"), std::string::npos) << msg;
}

}  // namespace
}  // namespace yoi::app
