// Every sound effect plays at its event through a window's audio, and none in a headless run: the scripted
// events of every_effect.yoi, read back from the audio layer's log of what played.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "app/driver.h"
#include "app/session.h"
#include "game/game_content.h"
#include "game/game_scene.h"
#include "platform/audio.h"

namespace yoi::app {
namespace {

std::vector<std::string> played(bool headless) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);  // a window with no display, the mixer with no sound card
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    static GameContent content;
    static const bool loaded = loadGameContent(YOI_SOURCE_CONTENT, content).empty();
    EXPECT_TRUE(loaded);
    SessionConfig c;
    c.headless = headless;
    c.contentDir = YOI_SOURCE_CONTENT;
    c.hasSeed = true;
    c.hasToday = true;
    c.today = {2026, 12, 23};
    Session s(c);
    registerScenes(*s.world, content);
    s.world->loadScene("title");
    std::ostringstream out, err;
    Driver d(s, out);
    std::ifstream script(YOI_TEST_DATA "/sound/every_effect.yoi");
    EXPECT_EQ(d.run(script, err), 0) << err.str();
    return s.audio->effectLog();
}

TEST(EveryEffect, PlaysInTheWindowAndNoneHeadless) {
    const std::vector<std::string> window = played(false);
    for (const char* name : platform::kEffectNames)
        EXPECT_NE(std::find(window.begin(), window.end(), name), window.end()) << name << " never played";
    EXPECT_TRUE(played(true).empty());
}

}  // namespace
}  // namespace yoi::app
