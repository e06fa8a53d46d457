// Damaged saves against the shipped game: each damaged value is reported once, replaced by the start value,
// leaves every location field consistent, and nothing computed from the loaded save overflows afterwards
// (the sanitizer build runs this table).
#include <gtest/gtest.h>

#include <cctype>
#include <climits>
#include <functional>
#include <string>
#include <vector>

#include "core/main.h"
#include "field/field.h"
#include "game/game_content.h"
#include "game/game_scene.h"
#include "persistence/data.h"
#include "platform/frame.h"
#include "platform/services.h"
#include "support/shipped_content.h"

namespace yoi {
namespace {

const GameContent& shipped() { return support::shippedContent(); }

// Field i of a stored array text replaced.
std::string withField(const std::string& text, int i, const std::string& v) {
    std::size_t from = 0;
    for (int k = 0; k < i; ++k) from = text.find(',', from) + 1;
    const std::size_t to = text.find(',', from);
    return text.substr(0, from) + v + (to == std::string::npos ? "" : text.substr(to));
}

// Whether a report names the key (and not merely a longer key that starts with it).
bool names(const std::string& line, const std::string& key) {
    for (std::size_t at = line.find(key); at != std::string::npos; at = line.find(key, at + 1)) {
        const std::size_t end = at + key.size();
        if (end == line.size() || !std::isdigit(static_cast<unsigned char>(line[end]))) return true;
    }
    return false;
}

// A game scene on a store; `start` runs its start-up (the load among it).
struct Game {
    platform::TestServices ts;
    main* m = nullptr;
    explicit Game(const platform::MemoryKvStore* store, bool start = true) {
        if (store) ts.kv = *store;
        ts.log.toStderr = false;
        ts.assets.contentDir = YOI_SOURCE_CONTENT;
        ts.gui.beginPass({}, 960, 540);
        buildMainScene(*ts.world, shipped());
        m = findMain(*ts.world);
        if (start) platform::runFrame(ts.s, {}, 960, 540, 1.0f / 60.0f);
    }
};

struct DamagedSave : ::testing::Test {
    platform::MemoryKvStore saved;  // a whole save of a short game
    main before;                    // the scene's values, before any load
    int missingMap = 0;             // a dungeon number the scene has no map for
    int dungeonMap = 0;             // one it has

    void SetUp() override {
        Game g(nullptr);
        ASSERT_NE(g.m, nullptr);
        g.m->coin = 250;
        g.m->money = 4000;
        g.m->itemno[55] = 3;
        g.m->dat->savedate();
        saved = g.ts.kv;
        Game scene(nullptr, false);
        before = *scene.m;
        for (int n = int(before.mapobj.size()) - 1; n > 100; --n) {
            if (before.mapobj[std::size_t(n)] != 0) dungeonMap = n;
            else missingMap = n;
        }
        if (!missingMap) missingMap = int(before.mapobj.size()) + 5;
    }
};

TEST_F(DamagedSave, EachValueOutOfRangeIsReportedOnceAndReplacedByTheStartValue) {
    ASSERT_GT(dungeonMap, 0);
    const auto text = [&](const char* key) { return saved.strings.at(key); };
    struct Case {
        const char* what;
        const char* key;  // the key the report must name
        std::function<void(platform::MemoryKvStore&)> damage;
        std::function<void(const main&)> check;
    };
    const Case cases[] = {
        {"negative money", "qvdr1", [](auto& kv) { kv.setString("qvdr1", "-5"); },
         [&](const main& m) { EXPECT_EQ(m.money, before.money); }},
        {"huge money", "qvdr1", [](auto& kv) { kv.setString("qvdr1", "1E+30"); },
         [&](const main& m) { EXPECT_EQ(m.money, before.money); }},
        {"money not a number", "qvdr1", [](auto& kv) { kv.setString("qvdr1", "NaN"); },
         [&](const main& m) { EXPECT_EQ(m.money, before.money); }},
        {"negative coins", "qvdr2", [](auto& kv) { kv.setInt("qvdr2", -1); },
         [](const main& m) { EXPECT_EQ(m.coin, 100); }},
        {"a 64-bit coin count (read as a text)", "qvdr2", [](auto& kv) { kv.setString("qvdr2", "5000000000"); },
         [](const main& m) { EXPECT_EQ(m.coin, 100); }},
        {"a map that does not exist, on floor 3", "qvdr3",
         [&](auto& kv) { kv.setInt("qvdr3", missingMap), kv.setInt("qvdr4", 3); },
         [](const main& m) {
             EXPECT_EQ(m.mapno, 1);
             EXPECT_EQ(m.danjon, 0);
             EXPECT_EQ(m.storyl, 11);
         }},
        {"a fixed map with a floor count", "qvdr4", [](auto& kv) { kv.setInt("qvdr3", 23), kv.setInt("qvdr4", 5); },
         [](const main& m) {
             EXPECT_EQ(m.mapno, 1);
             EXPECT_EQ(m.danjon, 0);
         }},
        {"a dungeon floor with no floor count", "qvdr4",
         [&](auto& kv) { kv.setInt("qvdr3", dungeonMap), kv.setInt("qvdr4", 0); },
         [](const main& m) {
             EXPECT_EQ(m.mapno, 1);
             EXPECT_EQ(m.danjon, 0);
         }},
        {"the deepest floor there is", "qvdr4",
         [&](auto& kv) { kv.setInt("qvdr3", dungeonMap), kv.setInt("qvdr4", INT_MAX); },
         [](const main& m) {
             EXPECT_EQ(m.mapno, 1);
             EXPECT_EQ(m.danjon, 0);
         }},
        {"a tower floor far above the top", "qvdrdan1", [](auto& kv) { kv.setInt("qvdrdan1", 1000); },
         [](const main& m) { EXPECT_EQ(m.dan, 0); }},
        {"a negative tower floor", "qvdrdan1", [](auto& kv) { kv.setInt("qvdrdan1", -3); },
         [](const main& m) { EXPECT_EQ(m.dan, 0); }},
        {"a tower state that is none", "qvdrdan2", [](auto& kv) { kv.setInt("qvdrdan2", 9); },
         [](const main& m) { EXPECT_EQ(m.danon, 0); }},
        {"the last tower lap there is", "qvdrdan3", [](auto& kv) { kv.setInt("qvdrdan3", INT_MAX); },
         [](const main& m) { EXPECT_EQ(m.danlv, 0); }},
        {"a negative level", "qvdrc3", [&](auto& kv) { kv.setString("qvdrc3", withField(text("qvdrc3"), 4, "-7")); },
         [&](const main& m) { EXPECT_EQ(m.clv1[4], before.clv1[4]); }},
        {"a level at the top of 32 bits", "qvdrc3",
         [&](auto& kv) { kv.setString("qvdrc3", withField(text("qvdrc3"), 4, "2147483647")); },
         [&](const main& m) { EXPECT_EQ(m.clv1[4], before.clv1[4]); }},
        {"an item count at the top of 32 bits", "qvdrc102",
         [&](auto& kv) { kv.setString("qvdrc102", withField(text("qvdrc102"), 55, "2147483647")); },
         [&](const main& m) { EXPECT_EQ(m.itemno[55], before.itemno[55]); }},
        {"negative boosts", "qvdrc2", [&](auto& kv) { kv.setString("qvdrc2", withField(text("qvdrc2"), 9, "-1")); },
         [&](const main& m) { EXPECT_EQ(m.mplas[9], before.mplas[9]); }},
        {"a spell level beyond the last", "qvdrc7",
         [&](auto& kv) { kv.setString("qvdrc7", withField(text("qvdrc7"), 8, "99999999")); },
         [&](const main& m) { EXPECT_EQ(m.cspecalv[8], before.cspecalv[8]); }},
        {"HP that is not a number", "qvdrc10",
         [&](auto& kv) { kv.setString("qvdrc10", withField(text("qvdrc10"), 6, "NaN")); },
         [&](const main& m) { EXPECT_FALSE(m.cnhp[6] != m.cnhp[6]); }},
        {"an empty gate key beside its group", "qvdrc2", [](auto& kv) { kv.setString("qvdrc2", ""); },
         [&](const main& m) {
             EXPECT_EQ(m.mplas[9], before.mplas[9]);  // the gate's own array: the start values
             EXPECT_EQ(m.itemno[55], 3);              // the rest of its group loads as saved
         }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        platform::MemoryKvStore store = saved;
        k.damage(store);
        Game g(&store);
        main& m = *g.m;
        k.check(m);
        std::vector<std::string> reports;
        for (const auto& line : g.ts.log.lines)
            if (line.find("damaged keys") != std::string::npos) reports.push_back(line);
        ASSERT_EQ(reports.size(), 1u) << (g.ts.log.lines.empty() ? "" : g.ts.log.lines[0]);
        EXPECT_TRUE(names(reports[0], k.key)) << reports[0];
        // Every location field agrees with the place, and no save value is left out of range.
        EXPECT_TRUE(m.mapno >= 1 && std::size_t(m.mapno) < m.mapobj.size() && m.mapobj[std::size_t(m.mapno)] != 0);
        EXPECT_EQ(m.danjon > 0, m.mapno > 100);
        EXPECT_TRUE(m.dan >= 0 && m.dan <= 6);
        EXPECT_GE(m.coin, 0);
        EXPECT_GE(m.money, 0);

        // Play on from the loaded values: a milestone floor, the tower, home, a save that loads back clean.
        m.danjon = 9;
        maptrans(m, 121, 0, 0);
        EXPECT_EQ(m.danjon, 10);
        maptrans(m, 50, 0, 0);
        EXPECT_EQ(m.mapno, 50 + m.dan);
        maptrans(m, 1, 0, 0);
        g.ts.log.lines.clear();
        Game again(&g.ts.kv);
        EXPECT_TRUE(again.ts.log.lines.empty()) << again.ts.log.lines[0];
    }
}

// The other side of the range checks: a long game's save, with every value as large as play makes it, at every
// kind of place the heroine can save, loads back equal and is reported nowhere.
TEST_F(DamagedSave, ALongGamesLargeValuesLoadBackEqualAndUnreported) {
    ASSERT_GT(dungeonMap, 0);
    struct Place {
        const char* what;
        int map, danjon;
    };
    const Place places[] = {
        {"home", 1, 0},
        {"the level-up town", 23, 0},
        {"the tower's top floor", 56, 0},
        {"the shortcut's fixed map", 16, 0},  // reached from a dungeon floor with the floor count reset
        {"deep in a dungeon", dungeonMap, 57},
    };
    for (const Place& p : places) {
        SCOPED_TRACE(p.what);
        Game g(nullptr);
        main& a = *g.m;
        a.money = 123456789.0f;  // millions of sales and victories; kept to the last digit of the float
        a.coin = 987654;
        a.mapno = p.map;
        a.danjon = p.danjon;
        a.mno = {0, 147, 3, 146, 1, 149, 0, 0, 0, 0};
        for (std::size_t c = 1; c <= 149; ++c) {
            a.mplas[c] = 250;
            a.clv1[c] = 4000 + int(c);  // levels in the thousands, bought and fought for
            a.csp[c] = 3999.0f + float(c);
            a.cexp[c] = 39999.5f + float(c);
            a.cnhp[c] = c % 3 ? 1234567.8f : -2345.25f;  // downed members keep a negative current HP
            a.cnmp[c] = 98765.4f;
        }
        for (std::size_t i = 1; i < 200; ++i) {
            a.itemno[i] = 999;
            a.dquestc[i] = int(i % 2);
            a.dquestlv[i] = int(i) * 37;
            a.dquestct[i] = int(i % 2);
        }
        for (std::size_t q = 1; q <= 100; ++q) {  // a full equipment store
            a.soubino[q] = int(q % 119) + 1;
            a.soubilv[q] = int(q) * 5;
        }
        const int spellLevels[] = {1, 123456, 9999999, 10000000, 10000009};  // 10000009: "+10" from the last level
        for (std::size_t s = 1; s < 900; ++s) a.cspecalv[s] = spellLevels[s % 5];
        for (std::size_t c = 1; c <= 149; ++c)
            for (std::size_t k = 0; k < 5; ++k) {
                a.csoubi[6 * c - 5 + k] = int((c + k) % 119) + 1;
                a.csoubilv[6 * c - 5 + k] = int(k) * 100 + 1;
            }
        a.dat->savedate();
        // the tower's own keys, as its screens and a victory store them
        g.ts.kv.setInt("qvdrdan1", 6);
        g.ts.kv.setInt("qvdrdan2", 2);
        g.ts.kv.setInt("qvdrdan3", 12345);
        const main saved = a;

        Game again(&g.ts.kv);
        const main& b = *again.m;
        EXPECT_TRUE(again.ts.log.lines.empty()) << again.ts.log.lines[0];
        EXPECT_EQ(b.money, 123456789.0f);
        EXPECT_EQ(b.coin, 987654);
        EXPECT_EQ(b.mapno, p.map);
        EXPECT_EQ(b.danjon, p.danjon);
        EXPECT_EQ(b.dan, 6);
        EXPECT_EQ(b.danon, 2);
        EXPECT_EQ(b.danlv, 12345);
        EXPECT_EQ(b.mno, saved.mno);
        EXPECT_EQ(b.mplas, saved.mplas);
        EXPECT_EQ(b.clv1, saved.clv1);
        EXPECT_EQ(b.clv2, saved.clv2);
        EXPECT_EQ(b.csp, saved.csp);
        EXPECT_EQ(b.cexp, saved.cexp);
        EXPECT_EQ(b.cnhp, saved.cnhp);
        EXPECT_EQ(b.cnmp, saved.cnmp);
        EXPECT_EQ(b.questc, saved.questc);
        EXPECT_EQ(b.dquestc, saved.dquestc);
        EXPECT_EQ(b.itemno, saved.itemno);
        EXPECT_EQ(b.soubino, saved.soubino);
        EXPECT_EQ(b.soubilv, saved.soubilv);
        EXPECT_EQ(b.dquestlv, saved.dquestlv);
        EXPECT_EQ(b.dquestct, decltype(b.dquestct){});  // quest progress lives for one run
        EXPECT_EQ(b.cspecalv, saved.cspecalv);
        EXPECT_EQ(b.csoubi, saved.csoubi);
        EXPECT_EQ(b.csoubilv, saved.csoubilv);
        EXPECT_EQ(b.clv[147], 4147.0f);
    }
}

TEST_F(DamagedSave, TheLargestValuesASaveMayHoldStillPlayOn) {
    platform::MemoryKvStore store = saved;
    store.setInt("qvdr2", 999999999);
    store.setInt("qvdrdan3", 999999);
    store.setString("qvdrc102", withField(saved.strings.at("qvdrc102"), 55, "999999999"));
    Game g(&store);
    main& m = *g.m;
    EXPECT_TRUE(g.ts.log.lines.empty()) << g.ts.log.lines[0];
    EXPECT_EQ(m.itemno[55], 999999999);
    m.danjon = 9;
    maptrans(m, 121, 0, 0);
    EXPECT_EQ(m.itemno[55], 1000000000);
    // A count already at the very top stays there instead of wrapping to a negative one.
    m.itemno[55] = INT_MAX;
    m.danjon = INT_MAX;
    maptrans(m, 121, 0, 0);
    EXPECT_EQ(m.danjon, INT_MAX);
    m.danjon = 9;
    maptrans(m, 121, 0, 0);
    EXPECT_EQ(m.itemno[55], INT_MAX);
}

}  // namespace
}  // namespace yoi
