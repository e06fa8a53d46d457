// The simulator against the real battle screen: the same battles, the same party (a campaign's save), the
// smart policy's commands set on the screen each cycle, "行動決定" and the log clicked through frame by
// frame; the win rates must fall within each other's 95 % interval. It plays some thousands of frames a
// battle, so it runs only when YOI_SCREEN_CHECK is set (`YOI_SCREEN_CHECK=1 build/tests/test_sim
// --gtest_filter='ScreenCheck*'`); the figures are in docs/BALANCE.md.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "app/campaign.h"
#include "app/driver.h"
#include "app/session.h"
#include "app/simulate.h"
#include "battle/battle.h"
#include "core/main.h"
#include "game/game_content.h"
#include "game/game_scene.h"
#include "platform/kvstore.h"
#include "support/work_dir.h"

namespace yoi::app {
namespace {

const GameContent& shipped() {
    static GameContent c;
    static bool loaded = [] { return loadGameContent(YOI_SOURCE_CONTENT, c).empty(); }();
    EXPECT_TRUE(loaded);
    return c;
}

constexpr int kScreenBattles = 200, kSimBattles = 400;

struct Case {
    int days, k, p;  // the party of a campaign of `days`, scripted battle k of quest p at level 0
};

// Wins of n battles on the screen.
int screenWins(const std::string& save, const Case& c, int n) {
    SessionConfig cfg;
    cfg.contentDir = YOI_SOURCE_CONTENT;
    cfg.savePath = save;
    cfg.hasSeed = true;
    cfg.seed = 1;
    Session s(cfg);
    registerScenes(*s.world, shipped());
    std::ostringstream quiet;
    Driver d(s, quiet);
    d.line("scene main");
    d.line("frames 2");
    main& m = *findMain(*s.world);
    const main start = m;
    int wins = 0;
    for (int i = 0; i < n; ++i) {
        m = start;
        s.rng.seed(std::uint32_t(7919 * i + 13));
        m.dquestlv[std::size_t(c.p)] = 0;
        d.line("call charaste.enemyon2 " + std::to_string(c.k) + " " + std::to_string(c.p));
        d.line("call main.enemyon2");
        d.line("frames 1");
        int cycles = 0;
        for (int clicks = 0; clicks < 20000; ++clicks) {
            if (m.turn == 0) {
                if (++cycles > 200) break;
                d.line("frames 1");  // the pass that ended the cycle drew the log, not the commands
                chooseCommands(m, SimPolicy::Smart);
                d.line("click 行動決定");
            } else if (m.turn == 10) {
                wins += m.battletext != "全滅しました・・・";
                d.line("clickat 450 355");  // closes it
                break;
            } else {
                d.line("clickat 450 355");
            }
        }
        if (m.battleon != 0) {  // the cycle limit: a defeat, as the simulator counts it
            battlelose(m);
            battleremove(m);
        }
    }
    return wins;
}

TEST(ScreenCheck, SimulatorAgreesWithTheBattleScreen) {
    if (!std::getenv("YOI_SCREEN_CHECK")) GTEST_SKIP() << "set YOI_SCREEN_CHECK=1 to play the battles on the screen";
    const std::filesystem::path dir = support::workDir() / ("screen_check_" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const Case cases[] = {{4, 1041, 136}, {4, 1046, 144}, {4, 1045, 143}, {5, 1043, 138}, {5, 1042, 137}};
    for (const Case& c : cases) {
        const std::string save = (dir / ("c" + std::to_string(c.days) + ".db")).string();
        if (!std::filesystem::exists(save)) {
            SimOptions o;
            o.campaignDays = c.days;
            o.policy = SimPolicy::Smart;
            o.campaignSave = save;
            std::vector<CampaignEvent> events;
            platform::MemoryKvStore fresh;
            campaign(o, shipped(), fresh, events);
        }
        platform::MemoryKvStore from;
        readSave(save, from);
        SimOptions o;
        o.save = save;
        o.policy = SimPolicy::Smart;
        o.battles = kSimBattles;
        o.jobs = 4;
        const DepthFigures sim = simulate(o, {SimCase{SimKind::Story, 0, c.k, c.p, 0}}, shipped(), from).front();
        const std::string copy = (dir / "screen.db").string();
        std::filesystem::copy_file(save, copy, std::filesystem::copy_options::overwrite_existing);
        const int wins = screenWins(copy, c, kScreenBattles);
        std::filesystem::remove(copy);
        double lo = 0, hi = 0;
        wilson(wins, kScreenBattles, lo, hi);
        const double rate = double(wins) / kScreenBattles;
        std::printf(
            "battle %d,%d (party of %d days): simulator %.1f %% [%.1f, %.1f] of %d, screen %.1f %% [%.1f, %.1f] of "
            "%d\n",
            c.k, c.p, c.days, 100 * sim.rate, 100 * sim.low, 100 * sim.high, sim.battles, 100 * rate, 100 * lo,
            100 * hi, kScreenBattles);
        EXPECT_TRUE((rate >= sim.low && rate <= sim.high) || (sim.rate >= lo && sim.rate <= hi))
            << "battle " << c.k << "," << c.p;
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace yoi::app
