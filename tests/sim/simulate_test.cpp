// The balance simulator: the same seed gives the same figures whatever the number of jobs; the interval
// and the command line.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/campaign.h"
#include "app/session.h"
#include "app/simulate.h"
#include "core/main.h"
#include "game/game_scene.h"
#include "persistence/data.h"
#include "support/work_dir.h"
#include "game/game_content.h"
#include "platform/kvstore.h"

namespace yoi::app {
namespace {

// Checks the balance simulator at each level: single battles by depth, a campaign of several days,
// a party taken from a save file, the win-rate interval and the command line. The game content is
// loaded once and shared by the tests, while the stores are created empty and, for the save tests,
// filled by readSave. Repeatability is shown by running equal options twice and comparing the
// figures exactly. Save files go to folders named after the process, so that test processes
// running side by side do not meet.
const GameContent& shipped() {
    static GameContent c;
    static bool loaded = [] { return loadGameContent(YOI_SOURCE_CONTENT, c).empty(); }();
    EXPECT_TRUE(loaded);
    return c;
}

// The options come by value, so setting the jobs here leaves the caller's copy alone and two calls
// differ in nothing else.
std::vector<DepthFigures> run(SimOptions o, int jobs) {
    o.jobs = jobs;
    platform::MemoryKvStore fresh;
    return simulate(o, shipped(), fresh);
}

// Floors around the first dungeon's cliff, where battles are won and lost, under both policies.
TEST(Simulate, SameSeedSameFiguresWhateverTheJobs) {
    for (SimPolicy policy : {SimPolicy::Attack, SimPolicy::Smart}) {
        SimOptions o;
        o.area = 201;
        // Both ends count: 8 to 11 gives four entries, one per depth.
        o.depthLo = 8, o.depthHi = 11;
        o.battles = 40;
        o.seed = 7;
        o.policy = policy;
        const auto one = run(o, 1), eight = run(o, 8);
        ASSERT_EQ(one.size(), 4u);
        ASSERT_EQ(eight.size(), 4u);
        int wins = 0;
        for (std::size_t d = 0; d < one.size(); ++d) {
            SCOPED_TRACE("depth " + std::to_string(one[d].depth));
            EXPECT_EQ(one[d].wins, eight[d].wins);
            EXPECT_EQ(one[d].cycles, eight[d].cycles);
            // Compared without a tolerance, so the totals must not depend on the order in which
            // the jobs finish.
            EXPECT_EQ(one[d].damage, eight[d].damage);
            EXPECT_EQ(one[d].money, eight[d].money);
            EXPECT_EQ(one[d].exp, eight[d].exp);
            wins += one[d].wins;
        }
        // Neither all won nor all lost: the battles really differ from one another.
        EXPECT_GT(wins, 0);
        // Four depths of 40 battles make 160, the count if every battle were won.
        EXPECT_LT(wins, 160);
        o.seed = 8;
        // Using 2 jobs here is harmless, as the job count was just shown not to change the
        // figures; only the seed can.
        EXPECT_NE(run(o, 2)[0].damage, one[0].damage) << "another seed plays other battles";
    }
}

// Two days of a fresh party: the same seed plays the same days, and the party gets somewhere.
TEST(Simulate, CampaignProgressesAndRepeats) {
    SimOptions o;
    o.campaignDays = 2;
    o.policy = SimPolicy::Smart;
    platform::MemoryKvStore fresh;
    std::vector<CampaignEvent> e1, e2;
    const auto a = campaign(o, shipped(), fresh, e1);
    const auto b = campaign(o, shipped(), fresh, e2);
    ASSERT_EQ(a.size(), 2u);
    EXPECT_GT(a[1].level, a[0].level);
    EXPECT_GT(a[0].level, 1);
    EXPECT_GT(a[1].quests, a[0].quests) << "the quests a battle clears come back every day";
    EXPECT_NEAR(a[1].hours, 2.0, 0.2);
    EXPECT_TRUE(std::any_of(e1.begin(), e1.end(), [](const CampaignEvent& e) {
        return e.kind == "floor" && e.what.size() > 9 && e.what.compare(e.what.size() - 9, 9, " floor 10") == 0;
    })) << "some dungeon's floor 10";
    for (const CampaignDay& d : a) EXPECT_GT(d.deepest, 0) << "day " << d.day << " went down a dungeon";
    // It walked there: the maps on the way to the first dungeon, its foes, and a board, each noted once.
    for (const char* kind : {"map", "area", "enemy", "spell", "board", "story"})
        EXPECT_TRUE(std::any_of(e1.begin(), e1.end(), [&](const CampaignEvent& e) { return e.kind == kind; })) << kind;
    std::set<std::string> whats;
    for (const CampaignEvent& e : e1) EXPECT_TRUE(whats.insert(e.what).second) << e.what << " noted twice";
    ASSERT_EQ(e1.size(), e2.size());
    for (std::size_t k = 0; k < e1.size(); ++k) EXPECT_EQ(e1[k].what, e2[k].what);
    EXPECT_EQ(a[1].money, b[1].money);

    // The party it reached, saved and read back, is the one --save fights with.
    const std::filesystem::path dir = support::workDir() / ("campaign_save_" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    o.campaignSave = (dir / "reached.db").string();
    std::vector<CampaignEvent> e3;
    const auto c = campaign(o, shipped(), fresh, e3);
    platform::MemoryKvStore reached;
    readSave(o.campaignSave, reached);
    SimOptions from;
    from.save = o.campaignSave;
    SimGame g(from, shipped(), reached);
    EXPECT_EQ(g.game().clv1[std::size_t(g.game().mno[1])], c[1].level);
    EXPECT_THROW(campaign(o, shipped(), fresh, e3), std::runtime_error) << "an existing file is never written over";
    std::filesystem::remove_all(dir);
}

// The stretches between firsts: milestones do not count, the run's end closes the last stretch, and a
// stretch across a band's edge counts in each band for its part there.
TEST(Simulate, Pacing) {
    auto ev = [](const char* kind, double h) {
        return CampaignEvent{kind, std::string(kind) + std::to_string(h), 1, h, 1};
    };
    const std::vector<CampaignEvent> events = {ev("map", 0.5),   ev("enemy", 1.0), ev("level", 2.0),
                                               ev("story", 4.0), ev("quest", 9.0), ev("tower", 13.0)};
    const Pacing p = pacing(events, 21.0);
    EXPECT_DOUBLE_EQ(p.longest, 9.0);
    EXPECT_DOUBLE_EQ(p.gapFrom, 4.0);
    EXPECT_DOUBLE_EQ(p.gapTo, 13.0);
    ASSERT_EQ(p.bands.size(), 3u);
    EXPECT_EQ(p.bands[0].firsts, 3);
    EXPECT_DOUBLE_EQ(p.bands[0].longest, 6.0);
    EXPECT_DOUBLE_EQ(p.bands[0].gapFrom, 4.0);
    EXPECT_DOUBLE_EQ(p.bands[1].longest, 7.0);  // 13 to 20
    EXPECT_DOUBLE_EQ(p.bands[1].gapFrom, 13.0);
    EXPECT_DOUBLE_EQ(p.bands[2].longest, 1.0);
    std::ostringstream out;
    printPacing(p, out);
    const std::string text = out.str();
    EXPECT_EQ(text.substr(text.rfind('\n', text.size() - 2) + 1),
              "longest stretch without a first: 9.0 h (from 4.0 h to 13.0 h)\n");
}

// --save: the party and levels of a real save file are the ones that fight; anything else is refused by name.
TEST(Simulate, StartsFromASave) {
    const std::filesystem::path dir = support::workDir() / ("simulate_save_" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const std::string path = (dir / "save.db").string();
    {
        SessionConfig c;
        c.savePath = path;
        c.contentDir = YOI_SOURCE_CONTENT;
        c.hasToday = true;
        c.today = {2026, 12, 23};
        Session s(c);
        registerScenes(*s.world, shipped());
        s.world->loadScene("main");
        s.frame({}, 1.0f / 60.0f);
        main& m = *findMain(*s.world);
        m.mno = {0, 7, 8, 0, 0, 0, 0, 0, 0, 0};
        m.clv1[7] = 40;
        m.dat->savedate();
        ASSERT_TRUE(s.saveAtExit());
    }
    platform::MemoryKvStore save;
    readSave(path, save);
    SimOptions o;
    o.save = path;
    SimGame g(o, shipped(), save);
    EXPECT_EQ(g.game().mno[1], 7);
    EXPECT_EQ(g.game().mno[2], 8);
    EXPECT_EQ(g.game().mno[3], 0);
    EXPECT_EQ(g.game().clv[7], 40.0f);
    EXPECT_EQ(g.game().cnhp[7], g.game().chp[7]) << "rested";

    // Read-only: the simulator from the command line changes no byte of the save, nor adds a file beside it,
    // and tells a damaged key as the game would, before its figures.
    auto bytes = [](const std::string& p) {
        std::ifstream in(p, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    };
    {
        auto kv = platform::openSqliteStore(path);
        kv->setString("qvdr1", "9x100");
    }
    auto listing = [&dir] {
        std::set<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(dir)) names.insert(e.path().filename().string());
        return names;
    };
    const std::string before = bytes(path);
    const std::set<std::string> files = listing();
    testing::internal::CaptureStderr();
    testing::internal::CaptureStdout();
    const int rc = simulateMain({"--simulate", "--save", path, "--area", "201", "--depth", "1", "--battles", "2"},
                                YOI_SOURCE_CONTENT);
    const std::string said = testing::internal::GetCapturedStderr();
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(rc, 0) << said;
    EXPECT_NE(said.find("save: damaged keys qvdr1"), std::string::npos) << said;
    EXPECT_EQ(bytes(path), before);
    EXPECT_EQ(listing(), files);

    const std::string notASave = (dir / "notes.txt").string();
    std::ofstream(notASave) << "not a save\n";
    try {
        platform::MemoryKvStore none;
        readSave(notASave, none);
        ADD_FAILURE() << "a text file was read as a save";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("notes.txt"), std::string::npos) << e.what();
    }
    std::filesystem::remove_all(dir);
}

// The bounds are those of the 95% Wilson interval, with z about 1.96. For 0 of 10 the upper one is
// z² / (n + z²) = 3.84 / 13.84 = 0.2775, and 10 of 10 mirrors it at 0.7225. Even with no wins or
// no losses the interval keeps a width.
TEST(Simulate, WilsonInterval) {
    struct Case {
        int wins, n;
        double low, high;
    } cases[] = {{0, 10, 0.0, 0.2775}, {5, 10, 0.2366, 0.7634}, {10, 10, 0.7225, 1.0}, {90, 100, 0.8256, 0.9448}};
    for (const Case& c : cases) {
        double lo = 0, hi = 0;
        wilson(c.wins, c.n, lo, hi);
        // The table has four decimals, so 5e-4 leaves room for its rounding.
        EXPECT_NEAR(lo, c.low, 5e-4) << c.wins << "/" << c.n;
        EXPECT_NEAR(hi, c.high, 5e-4) << c.wins << "/" << c.n;
    }
}

TEST(Simulate, CommandLine) {
    SimOptions o = parseSimOptions({"--simulate", "--area", "tower", "--depths", "2-5", "--party", "1,2,3", "--policy",
                                    "smart", "--battles", "50", "--seed", "9", "--jobs", "3", "--json"});
    EXPECT_EQ(o.kind, SimKind::Tower);
    EXPECT_EQ(o.depthLo, 2);
    EXPECT_EQ(o.depthHi, 5);
    EXPECT_EQ(o.party, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(o.policy, SimPolicy::Smart);
    EXPECT_EQ(o.battles, 50);
    EXPECT_EQ(o.seed, 9u);
    EXPECT_EQ(o.jobs, 3);
    EXPECT_TRUE(o.json);

    const std::vector<std::vector<std::string>> bad = {
        {"--depths", "5-2"},
        {"--party", "1,2,3,4,5,6"},
        {"--party", "0"},
        {"--policy", "greedy"},
        {"--area", "tower", "--depth", "8"},
        {"--level", "3", "--save", "x.db"},
        {"--battles"},
        {"--frobnicate"},
        {"--story-battle", "1008"},
        {"--pacing"},
    };
    for (const auto& args : bad) EXPECT_THROW(parseSimOptions(args), UsageError) << args[0];
}

}  // namespace
}  // namespace yoi::app
