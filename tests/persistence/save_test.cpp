// The save record: keys, encodings, gates, the daily reset and damaged stores.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <functional>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/invariant.h"
#include "core/main.h"
#include "core/numfmt.h"
#include "persistence/data.h"
#include "platform/kvstore.h"
#include "platform/registry.h"
#include "platform/services.h"
#include "support/work_dir.h"

namespace yoi {
namespace {

// Runs the save and load code of `data` against a key-value store, in memory or in an SQLite file,
// and compares the fields of `main` before and after. The fixture keeps one set of services per
// test, so what one scene saves the next scene loads. A typical test saves a played game, alters
// the stored texts, loads into a new scene filled with marker values, and then looks at the fields
// and at the log. A marker that survives shows that the load left that field alone. The log
// gathers lines over the whole test, so tests that count lines after earlier damage clear it
// first.
int fieldCount(const std::string& text) { return int(std::count(text.begin(), text.end(), ',')) + 1; }

// Joins n fields with commas, taking `fill` for each index that `set` lacks: fields(3, {{1, "9"}})
// gives "0,9,0". Entries at n or above are ignored, so the field count depends on n alone.
std::string fields(int n, const std::map<int, std::string>& set, const std::string& fill = "0") {
    std::string out;
    for (int i = 0; i < n; ++i) {
        if (i) out += ',';
        auto it = set.find(i);
        out += it == set.end() ? fill : it->second;
    }
    return out;
}

// Field i of a stored array text.
std::string field(const std::string& text, int i) {
    // Steps over i commas to reach the start of the field. The index must be below the field
    // count: after the last comma find() gives npos, and npos + 1 wraps to 0.
    std::size_t from = 0;
    for (int k = 0; k < i; ++k) from = text.find(',', from) + 1;
    // For the last field find() gives npos; the length is then far too large and substr() cuts it
    // at the end of the text.
    return text.substr(from, text.find(',', from) - from);
}

// Whether a log line names the key (and not merely a longer key that starts with it).
bool names(const std::string& line, const std::string& key) {
    // Goes on searching after a rejected match, so a longer key early in the line does not hide
    // the exact key further on.
    for (std::size_t at = line.find(key); at != std::string::npos; at = line.find(key, at + 1)) {
        const std::size_t end = at + key.size();
        // A digit right after the match means a longer key: "qvdrc1" is found inside "qvdrc10",
        // but the "0" that follows rejects it. The cast is needed because isdigit() is undefined
        // for negative char values.
        if (end == line.size() || !std::isdigit(static_cast<unsigned char>(line[end]))) return true;
    }
    return false;
}

// One entry into the game scene: a fresh `main` and `data`, as the scene supplies them.
struct Scene {
    main* m = nullptr;
    data* d = nullptr;
};

struct Save : ::testing::Test {
    platform::TestServices ts;

    // Each call makes a new object in the shared world and links the two components both ways.
    // Nothing is loaded yet, so the caller can still set starting values. `Scene` holds plain
    // pointers; the components belong to the world, which is why savedGame() may return a
    // reference after its `Scene` is gone.
    Scene scene() {
        platform::Obj o = ts.world->create("mainc");
        platform::GameObject& go = *ts.world->get(o);
        Scene s{&go.add<main>(), &go.add<data>()};
        s.m->dat = s.d;
        s.d->m = s.m;
        return s;
    }

    // The scene's initial values: recognisable, and different from anything saved below.
    static void sceneValues(main& m) {
        // Sets no `coin`, `mapno` or `danjon`, so tests that check those after a load see what the
        // load itself supplies. The arrays get different markers, so a value loaded into the wrong
        // array shows up.
        m.money = 55;
        m.mno = {0, 11, 12, 13, 14, 15, 0, 0, 0, 0};
        for (std::size_t i = 0; i < 200; ++i) {
            m.mplas[i] = -1, m.clv1[i] = -2, m.clv2[i] = -3, m.csp[i] = -4, m.cexp[i] = -5, m.cnhp[i] = -6;
            m.cnmp[i] = -7, m.questc[i] = -8, m.dquestc[i] = -9, m.itemno[i] = -10, m.soubino[i] = 99;
            m.soubilv[i] = -12, m.dquestlv[i] = -13, m.dquestct[i] = -14;
        }
        for (std::size_t i = 0; i < 1000; ++i) m.cspecalv[i] = -15, m.csoubi[i] = 98, m.csoubilv[i] = -17;
    }

    // A played game: every saved field holds something of its own.
    static void playedValues(main& m) {
        m.money = 12345678;
        m.coin = 777;
        m.mapno = 23;
        m.danjon = 41;
        // The members differ from each other because a repeated member is cleared on load; slot 3
        // is left empty on purpose to cover the 0.
        m.mno = {0, 9, 3, 0, 140, 7, 0, 0, 0, 0};
        for (std::size_t i = 0; i < 200; ++i) {
            const float f = float(i);
            m.mplas[i] = int(i) * 3 + 1, m.clv1[i] = int(i) + 2, m.clv2[i] = int(i % 3);
            m.csp[i] = f * 0.1f + 0.05f, m.cexp[i] = f * 1234.567f, m.cnhp[i] = -f * 2.5f, m.cnmp[i] = f / 7;
            m.questc[i] = int(i % 5), m.dquestc[i] = int(i % 2), m.itemno[i] = int(i) * 11;
            // The remainder keeps equipment ids within 0 to 119, the range a load accepts;
            // anything higher would come back as 0 and break the comparison.
            m.soubino[i] = int(i % 120), m.soubilv[i] = int(i) + 1, m.dquestlv[i] = int(i) * 2;
            m.dquestct[i] = int(i % 4);
        }
        // Three hard cases for the float texts: the largest finite float, a subnormal, and a
        // product above 2^24. The literal 16777217 has no float of its own and rounds to 16777216,
        // so the last one stores 50331648.
        m.csp[7] = 3.4028235e38f;
        m.cnhp[8] = 1e-40f;
        m.cexp[9] = 16777217.0f * 3;
        for (std::size_t i = 0; i < 1000; ++i)
            m.cspecalv[i] = int(i) + 1, m.csoubi[i] = int(i % 120), m.csoubilv[i] = int(i % 9) + 1;
    }

    // Saves a played game on "today" and returns its `main`.
    main& savedGame() {
        Scene s = scene();
        // Loading first stamps today's date in the store. Without the stamp the next load would
        // see a new day and clear `dquestc`. It also has to come before playedValues(), since a
        // load overwrites fields.
        s.d->loaddate();
        playedValues(*s.m);
        s.d->savedate();
        return *s.m;
    }

    Scene loadInto() {
        Scene s = scene();
        // The markers go in before the load, so whatever the load does not replace can be told
        // apart from stored data.
        sceneValues(*s.m);
        s.d->loaddate();
        return s;
    }
};

TEST_F(Save, FreshInstallKeepsTheScenesValues) {
    Scene s = loadInto();
    main& m = *s.m;
    // With the key absent the load supplies 100 and drops the scene's 55. A key that is present
    // but unreadable is treated differently: the damage test expects 55 to stay.
    EXPECT_EQ(m.money, 100);
    EXPECT_EQ(s.d->money, "100");
    EXPECT_EQ(m.coin, 100);
    EXPECT_EQ(m.mapno, 1);
    EXPECT_EQ(m.danjon, 0);
    EXPECT_EQ(m.mno[1], 11);
    EXPECT_EQ(m.clv1[5], -2);
    EXPECT_EQ(m.cspecalv[5], -15);
    EXPECT_EQ(m.csoubi[5], 98);
    EXPECT_EQ(m.soubino[5], 99);
    EXPECT_EQ(m.dquestct[5], 0);  // never carried over from anywhere but the store
    EXPECT_EQ(m.nen, 0);
    // The first load writes the date stamp as year, month and day in one integer; the test
    // services hold the date fixed at this value.
    EXPECT_EQ(ts.kv.getInt("qvdrday2", -1), 20261223);
    EXPECT_TRUE(ts.log.lines.empty());
}

TEST_F(Save, EverySavedFieldComesBack) {
    main& a = savedGame();
    // Rewrites the party text with the same members playedValues() chose, so the comparison with
    // `a` still holds, and plants a word in field 150 to follow through a load and a save.
    ts.kv.setString("qvdrc1", fields(200, {{1, "9"}, {2, "3"}, {3, "0"}, {4, "140"}, {5, "7"}, {150, "kept"}}, ""));
    Scene s = loadInto();
    main& b = *s.m;
    EXPECT_EQ(b.money, 12345678);
    EXPECT_EQ(b.coin, 777);
    EXPECT_EQ(b.mapno, 23);
    EXPECT_EQ(b.danjon, 41);
    for (std::size_t p = 1; p <= 5; ++p) EXPECT_EQ(b.mno[p], a.mno[p]) << "party slot " << p;
    for (std::size_t i = 1; i < 200; ++i) {
        SCOPED_TRACE("index " + std::to_string(i));
        EXPECT_EQ(b.mplas[i], a.mplas[i]);
        EXPECT_EQ(b.clv1[i], a.clv1[i]);
        EXPECT_EQ(b.clv2[i], a.clv2[i]);
        // Floats are compared exactly, not within a tolerance: the stored text must carry enough
        // digits to read back as the same float.
        EXPECT_EQ(b.csp[i], a.csp[i]);
        EXPECT_EQ(b.cexp[i], a.cexp[i]);
        EXPECT_EQ(b.cnhp[i], a.cnhp[i]);
        EXPECT_EQ(b.cnmp[i], a.cnmp[i]);
        EXPECT_EQ(b.questc[i], a.questc[i]);
        EXPECT_EQ(b.dquestc[i], a.dquestc[i]);
        EXPECT_EQ(b.itemno[i], a.itemno[i]);
        EXPECT_EQ(b.soubino[i], a.soubino[i]);
        EXPECT_EQ(b.soubilv[i], a.soubilv[i]);
        EXPECT_EQ(b.dquestlv[i], a.dquestlv[i]);
        EXPECT_EQ(b.dquestct[i], 0);  // quest progress lives for one run
    }
    for (std::size_t i = 1; i < 1000; ++i) {
        SCOPED_TRACE("index " + std::to_string(i));
        EXPECT_EQ(b.cspecalv[i], a.cspecalv[i]);
        EXPECT_EQ(b.csoubi[i], a.csoubi[i]);
        EXPECT_EQ(b.csoubilv[i], a.csoubilv[i]);
    }
    // field 0 is never read, and party text beyond slot 9 travels along untouched
    EXPECT_EQ(b.clv1[0], -2);
    // Saves from the second scene, whose list came from the stored text. If the save rebuilt the
    // party text from the party slots alone, field 150 would be lost.
    s.d->savedate();
    EXPECT_EQ(field(ts.kv.getString("qvdrc1", ""), 150), "kept");
    EXPECT_TRUE(ts.log.lines.empty());
}

TEST_F(Save, KeysHoldTheirEncodings) {
    savedGame();
    // Eight digits are needed here: cut to seven, the text would read back as 12345680.
    EXPECT_EQ(ts.kv.getString("qvdr1", ""), "1.2345678E+07");
    EXPECT_EQ(ts.kv.getInt("qvdr2", 0), 777);
    EXPECT_EQ(ts.kv.getInt("qvdr3", 0), 23);
    EXPECT_EQ(ts.kv.getInt("qvdr4", 0), 41);
    struct Key {
        const char* key;
        int fields;
        int index;
        const char* text;
    };
    // The expected texts follow from the formulas in playedValues(). For example "qvdrc2" field 3
    // is 3 * 3 + 1 = 10, "qvdrc9" field 10 is 10 % 9 + 1 = 2, and "qvdrc8" field 121 is 121 % 120
    // = 1. The "qvdrc104" row looks at field 0, which is written although a load does not read it.
    const Key keys[] = {
        {"qvdrc1", 200, 4, "140"},     {"qvdrc2", 200, 3, "10"},   {"qvdrc3", 200, 3, "5"},
        {"qvdrc4", 200, 5, "2"},       {"qvdrc5", 200, 1, "0.15"}, {"qvdrc6", 200, 2, "2469.134"},
        {"qvdrc7", 1000, 999, "1000"}, {"qvdrc8", 1000, 121, "1"}, {"qvdrc9", 1000, 10, "2"},
        {"qvdrc10", 200, 1, "-2.5"},   {"qvdrc11", 200, 7, "1"},   {"qvdrc100", 200, 7, "2"},
        {"qvdrc101", 200, 3, "1"},     {"qvdrc102", 200, 2, "22"}, {"qvdrc103", 200, 121, "1"},
        {"qvdrc104", 200, 0, "1"},     {"qvdrc105", 200, 4, "8"},
    };
    for (const Key& k : keys) {
        const std::string text = ts.kv.getString(k.key, "");
        // Checks the count before field() is used, since that helper needs an index that exists.
        EXPECT_EQ(fieldCount(text), k.fields) << k.key;
        EXPECT_EQ(field(text, k.index), k.text) << k.key << " field " << k.index;
    }
    EXPECT_EQ(field(ts.kv.getString("qvdrc1", ""), 10), "");  // the fresh working list beyond slot 9
    EXPECT_FALSE(ts.kv.has("qvdrc106"));                      // quest progress is not saved
    EXPECT_EQ(field(ts.kv.getString("qvdrc5", ""), 7), "3.4028235E+38");
}

TEST_F(Save, MoneyKeepsAllItsDigits) {
    struct Case {
        const char* stored;
        float want;
    };
    const Case cases[] = {
        {"1.2345678E+07", 12345678},
        {"1.234568E+07", 12345680},  // written by older saves: read as it stands
        {"0.1", 0.1f},
        {"0", 0},
    };
    for (const Case& k : cases) {
        ts.kv.setString("qvdr1", k.stored);
        Scene s = loadInto();
        EXPECT_EQ(s.m->money, k.want) << k.stored;
    }
    // This scene saves without having loaded first, so the money must reach the store from `main`
    // alone and replace the text left by the last case.
    Scene s = scene();
    s.m->money = 12345678;
    s.d->savedate();
    Scene back = loadInto();
    EXPECT_EQ(back.m->money, 12345678);
    EXPECT_TRUE(ts.log.lines.empty());
}

// Older saves kept the quest progress counters under "qvdrc106": the key is left unread, and is no damage.
TEST_F(Save, AnOlderSavesQuestCountersAreIgnored) {
    savedGame();
    // One well-formed text and one malformed one: neither may reach the counters or the log.
    for (const std::string& text : {fields(200, {}, "1"), std::string("x,y")}) {
        ts.kv.setString("qvdrc106", text);
        ts.log.lines.clear();
        Scene s = loadInto();
        EXPECT_EQ(s.m->dquestct[104], 0) << text;
        // The message is evaluated on failure alone, so `lines[0]` is not touched while the log is
        // empty.
        EXPECT_TRUE(ts.log.lines.empty()) << ts.log.lines[0];
    }
}

TEST_F(Save, TitleResetKeepsProgressAndTakesPartyAndSpellsFromTheScene) {
    main& a = savedGame();
    // the title's reset, key by key
    ts.kv.setString("qvdr1", "0");
    ts.kv.setInt("qvdr2", 100);
    ts.kv.setInt("qvdr3", 1);
    ts.kv.setInt("qvdr4", 0);
    ts.kv.setString("qvdrc1", "");
    ts.kv.setString("qvdrc7", "");
    ts.kv.setInt("qvkkday1", 0);
    Scene s = loadInto();
    main& b = *s.m;
    // A stored "0" is a real amount and loads as 0; the default of 100 belongs to an absent key.
    EXPECT_EQ(b.money, 0);
    EXPECT_EQ(b.coin, 100);
    EXPECT_EQ(b.mapno, 1);
    EXPECT_EQ(b.danjon, 0);
    // The first index that is read, one from the middle and the last one of the 200-field arrays.
    for (std::size_t i : {1u, 50u, 199u}) {
        SCOPED_TRACE("index " + std::to_string(i));
        EXPECT_EQ(b.mplas[i], a.mplas[i]);
        EXPECT_EQ(b.clv1[i], a.clv1[i]);
        EXPECT_EQ(b.clv2[i], a.clv2[i]);
        EXPECT_EQ(b.csp[i], a.csp[i]);
        EXPECT_EQ(b.cexp[i], a.cexp[i]);
        EXPECT_EQ(b.cnhp[i], a.cnhp[i]);
        EXPECT_EQ(b.cnmp[i], a.cnmp[i]);
        EXPECT_EQ(b.itemno[i], a.itemno[i]);
        EXPECT_EQ(b.soubino[i], a.soubino[i]);
        EXPECT_EQ(b.soubilv[i], a.soubilv[i]);
        EXPECT_EQ(b.questc[i], a.questc[i]);
        // The daily quest flags survive because the reset leaves "qvdrday2" alone and the load
        // falls on the day of the save.
        EXPECT_EQ(b.dquestc[i], a.dquestc[i]);
        EXPECT_EQ(b.dquestlv[i], a.dquestlv[i]);
        EXPECT_EQ(b.cspecalv[i], -15);  // from the scene
        // "qvdrc8" and "qvdrc9" still hold the saved game here, yet the scene's values are
        // expected: worn equipment and its levels are taken from the store or from the scene
        // together with the spell levels of "qvdrc7".
        EXPECT_EQ(b.csoubi[i], 98);
        EXPECT_EQ(b.csoubilv[i], -17);
    }
    EXPECT_EQ(b.mno[1], 11);
    EXPECT_EQ(b.mno[5], 15);
    EXPECT_TRUE(ts.log.lines.empty());
}

TEST_F(Save, DailyResetOnANewDateOnly) {
    struct Case {
        int storedDay;  // "qvdrday2"; -1 = absent
        bool reset;
    };
    // The whole date is compared. 20261123 and 20261223 share day 23, so a comparison by day of
    // the month would miss that reset.
    const Case cases[] = {
        {20261223, false}, {20261123, true},              // the same day of the month, a month earlier
        {20251223, true},  {20261222, true}, {23, true},  // an old day-of-month stamp differs once
        {-1, true},
    };
    for (const Case& k : cases) {
        // Each case gets its own services, so a stamp written by one load cannot decide the next
        // case. The scene is built by hand because scene() works on the fixture's world.
        platform::TestServices fresh;
        fresh.kv.setInt("qvdrda2", 1);
        fresh.kv.setInt("qvdrda1", 1);
        if (k.storedDay >= 0) fresh.kv.setInt("qvdrday2", k.storedDay);
        fresh.kv.setString("qvdrc101", fields(200, {{3, "1"}, {0, "1"}}));
        platform::Obj o = fresh.world->create("mainc");
        main& m = fresh.world->get(o)->add<main>();
        data& d = fresh.world->get(o)->add<data>();
        d.m = &m;
        // Starts nonzero so that clearing it on a reset is visible, and so is leaving it alone
        // otherwise.
        d.dayad = 5;
        d.loaddate();
        SCOPED_TRACE("stored day " + std::to_string(k.storedDay));
        EXPECT_EQ(m.dquestc[3], k.reset ? 0 : 1);
        EXPECT_EQ(m.nen, k.reset ? 0 : 1);
        EXPECT_EQ(d.dayad, k.reset ? 0 : 5);
        EXPECT_EQ(fresh.kv.getInt("qvdrda2", -1), k.reset ? 0 : 1);
        EXPECT_EQ(fresh.kv.getInt("qvdrda1", -1), k.reset ? 0 : 1);
        // The stamp ends as today's date in every case, whether it was written by this load or was
        // there already.
        EXPECT_EQ(fresh.kv.getInt("qvdrday2", -1), 20261223);
    }
}

TEST_F(Save, DamagedTextsNeverReadPastTheirEndAndAreNamedOnce) {
    struct Case {
        const char* what;
        const char* key;
        std::string text;
        std::function<void(const main&)> check;
    };
    // Two kinds of bad field have different outcomes. One that is missing or is not a number keeps
    // the scene's value; one that reads as a number but is not allowed becomes 0. In
    // "0,3,3,200,-1,4" slot 1 keeps 3, slot 2 repeats it and is cleared, 200 and -1 are out of
    // range and cleared, and slot 5 gets 4. A text with a field too many still loads the fields
    // that belong, but is logged as damage.
    const Case cases[] = {
        {"party with a bad field", "qvdrc1", "0,3,x",
         [](const main& m) {
             EXPECT_EQ(m.mno[1], 3);
             EXPECT_EQ(m.mno[2], 12);  // bad: the scene's value
             EXPECT_EQ(m.mno[5], 15);  // missing: the scene's value
         }},
        {"party out of range and repeated", "qvdrc1", "0,3,3,200,-1,4,0,0,0,0",
         [](const main& m) {
             EXPECT_EQ(m.mno[1], 3);
             EXPECT_EQ(m.mno[2], 0);
             EXPECT_EQ(m.mno[3], 0);
             EXPECT_EQ(m.mno[4], 0);
             EXPECT_EQ(m.mno[5], 4);
         }},
        {"levels cut short", "qvdrc3", "0,5",
         [](const main& m) {
             EXPECT_EQ(m.clv1[1], 5);
             EXPECT_EQ(m.clv1[2], -2);
             EXPECT_EQ(m.clv1[199], -2);
             EXPECT_EQ(m.mplas[2], 7);  // the other keys load as saved
         }},
        {"a float that is not a number", "qvdrc5", fields(200, {{2, "abc"}, {3, "2.5"}}),
         [](const main& m) {
             EXPECT_EQ(m.csp[2], -4);
             EXPECT_EQ(m.csp[3], 2.5f);
         }},
        {"stored equipment id out of range", "qvdrc103", fields(200, {{4, "500"}, {5, "119"}}),
         [](const main& m) {
             EXPECT_EQ(m.soubino[4], 0);
             EXPECT_EQ(m.soubino[5], 119);
         }},
        {"worn equipment id out of range", "qvdrc8", fields(1000, {{10, "120"}, {11, "-1"}, {12, "7"}}),
         [](const main& m) {
             EXPECT_EQ(m.csoubi[10], 0);
             EXPECT_EQ(m.csoubi[11], 0);
             EXPECT_EQ(m.csoubi[12], 7);
         }},
        {"spell levels with a field too many", "qvdrc7", fields(1001, {{5, "3"}}),
         [](const main& m) { EXPECT_EQ(m.cspecalv[5], 3); }},
        {"money not a number", "qvdr1", "lots", [](const main& m) { EXPECT_EQ(m.money, 55); }},
        {"coins stored as a text", "qvdr2", "500", [](const main& m) { EXPECT_EQ(m.coin, 100); }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        // Assigning a new store in place drops the previous case's damage while the address the
        // services point to stays the same.
        ts.kv = platform::MemoryKvStore();
        savedGame();
        ts.kv.setString(k.key, k.text);  // over an integer key too: the key then holds a text
        ts.log.lines.clear();
        Scene s = loadInto();
        k.check(*s.m);
        // Exactly one line per damaged load; the assertion stops the test before `lines[0]` is
        // read from an empty log.
        ASSERT_EQ(ts.log.lines.size(), 1u);
        const std::string& line = ts.log.lines[0];
        EXPECT_TRUE(names(line, k.key)) << line;
        // These keys are intact in each case, so naming one would send the reader of the log to
        // the wrong place.
        for (const char* other : {"qvdrc2", "qvdrc4", "qvdrc104", "qvdr3"}) EXPECT_FALSE(names(line, other)) << line;
    }
}

// Writes made between begin() and commit(), for the transaction test.
class RecordingStore : public platform::MemoryKvStore {
public:
    // `groups` counts openings, so a save split into two transactions shows as 2 even if both were
    // committed.
    void begin() override { open = true, ++groups; }
    void commit() override { open = false; }
    void setInt(const std::string& key, int value) override { note(key), MemoryKvStore::setInt(key, value); }
    void setString(const std::string& key, const std::string& value) override {
        note(key), MemoryKvStore::setString(key, value);
    }
    // Records the key in call order, sorted by whether a transaction is open at that moment. Both
    // setters call it before they pass the write on to the memory store.
    void note(const std::string& key) { (open ? inside : outside).push_back(key); }
    bool open = false;
    int groups = 0;
    std::vector<std::string> inside, outside;
};

TEST_F(Save, OneSaveIsOneTransaction) {
    RecordingStore store;
    ts.s.kv = &store;
    Scene s = scene();
    s.d->savedate();
    EXPECT_EQ(store.groups, 1);
    EXPECT_FALSE(store.open);
    EXPECT_TRUE(store.outside.empty());
    // The comparison covers order as well as content: the four scalars first, then the arrays in
    // save order.
    const std::vector<std::string> want = {"qvdr1",    "qvdr2",    "qvdr3",   "qvdr4",    "qvdrc1",   "qvdrc2",
                                           "qvdrc3",   "qvdrc4",   "qvdrc5",  "qvdrc6",   "qvdrc7",   "qvdrc8",
                                           "qvdrc9",   "qvdrc10",  "qvdrc11", "qvdrc100", "qvdrc101", "qvdrc102",
                                           "qvdrc103", "qvdrc104", "qvdrc105"};
    EXPECT_EQ(store.inside, want);
    // The local store is destroyed before the fixture, so the services must point back to the
    // fixture's own store first.
    ts.s.kv = &ts.kv;
}

TEST_F(Save, ASaveWritesOnlyTheArraysThatChanged) {
    RecordingStore store;
    ts.s.kv = &store;
    Scene s = scene();
    // Registers the fields by name; the step that sets "data.sthdr5b[3]" through the registry
    // depends on it.
    s.d->reflect(*ts.registry);
    // The first save fills the empty store and gives the steps below a baseline to differ from.
    s.d->savedate();
    const std::vector<std::string> scalars = {"qvdr1", "qvdr2", "qvdr3", "qvdr4"};
    struct Step {
        const char* what;
        std::function<void()> change;
        std::vector<std::string> written;  // beside the scalars
    };
    // The steps share one scene and one store, so each starts from what the step before it saved,
    // and their order matters. The write to "qvdrc7" calls the base class directly to escape the
    // recording; the save must notice that the stored text no longer matches. Texts altered on the
    // `data` side, such as `savethdr9`, must be written again too.
    const Step steps[] = {
        {"nothing changed", [] {}, {}},
        {"a level and an HP", [&] { s.m->clv1[5] += 1, s.m->cnhp[3] = 7; }, {"qvdrc3", "qvdrc10"}},
        {"an item count at the end of its text", [&] { s.m->itemno[199] = 4; }, {"qvdrc102"}},
        {"a text changed behind the record's back", [&] { store.MemoryKvStore::setString("qvdrc7", "x"); }, {"qvdrc7"}},
        {"a joined text set from outside", [&] { s.d->savethdr9 = "y"; }, {"qvdrc9"}},
        {"a party member", [&] { s.m->mno[2] = 44; }, {"qvdrc1"}},
        {"a field of a working list set through the driver",
         [&] { ts.registry->set("data.sthdr5b[3]", "z"); },
         {"qvdrc5"}},
        {"a load: every array afresh",
         [&] { s.d->loaddate(); },
         {"qvdrc1", "qvdrc2", "qvdrc3", "qvdrc4", "qvdrc5", "qvdrc6", "qvdrc7", "qvdrc8", "qvdrc9", "qvdrc10",
          "qvdrc11", "qvdrc100", "qvdrc101", "qvdrc102", "qvdrc103", "qvdrc104", "qvdrc105"}},
    };
    for (const Step& k : steps) {
        SCOPED_TRACE(k.what);
        k.change();
        // Cleared after the change and not before, because a change may itself write to the store,
        // as a load can.
        store.inside.clear();
        store.groups = 0;
        s.d->savedate();
        // The scalars are expected in every save, changed or not.
        std::vector<std::string> want = scalars;
        want.insert(want.end(), k.written.begin(), k.written.end());
        EXPECT_EQ(store.inside, want);
        EXPECT_EQ(store.groups, 1);
    }
    // The stray "x", "y" and "z" must be gone: the saves rebuilt those texts from the arrays of
    // `main`. The item count and the party member must also have outlived the load in the last
    // step.
    EXPECT_EQ(fieldCount(store.getString("qvdrc7", "")), 1000);
    EXPECT_EQ(field(store.getString("qvdrc9", ""), 3), std::to_string(s.m->csoubilv[3]));
    EXPECT_EQ(field(store.getString("qvdrc102", ""), 199), "4");
    EXPECT_EQ(field(store.getString("qvdrc5", ""), 3), fmtSave(s.m->csp[3]));
    EXPECT_EQ(field(store.getString("qvdrc1", ""), 2), "44");
    ts.s.kv = &ts.kv;
}

struct SqliteSave : Save {
    std::filesystem::path dir;
    std::unique_ptr<platform::KvStore> store;
    SqliteSave() {
        // The test's name is part of the folder, so tests of this fixture do not share a database
        // file.
        dir = support::workDir() /
              ("yoi-save-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Clears what an interrupted earlier run may have left, so each test starts with an empty
        // store.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        reopen();
    }
    ~SqliteSave() override {
        // The order matters: the services let go of the file store before it is destroyed, and the
        // file is closed before its folder is removed.
        ts.s.kv = &ts.kv;
        store.reset();
        std::filesystem::remove_all(dir);
    }
    std::string path() const { return (dir / "save.db").string(); }
    void reopen() {
        ts.s.kv = &ts.kv;
        // Closes the old connection before the same file is opened again, so later reads come from
        // what reached the file.
        store.reset();
        store = platform::openSqliteStore(path());
        ts.s.kv = store.get();
    }
};

TEST_F(SqliteSave, DamagedStoreLoadsAndKeepsACopy) {
    savedGame();
    store->setString("qvdrc3", "0,5");
    // A second damaged key: both must be named in the same single log line.
    store->setString("qvdrc9", fields(1000, {{40, "?"}}, "1"));
    reopen();

    Scene s = loadInto();
    EXPECT_EQ(s.m->clv1[1], 5);
    EXPECT_EQ(s.m->clv1[2], -2);
    EXPECT_EQ(s.m->mplas[2], 7);
    ASSERT_EQ(ts.log.lines.size(), 1u);
    // The copy sits beside the database, with the reason and today's date added to its name.
    const std::string copy = path() + ".damaged-20261223";
    EXPECT_NE(ts.log.lines[0].find("qvdrc3"), std::string::npos) << ts.log.lines[0];
    EXPECT_NE(ts.log.lines[0].find("qvdrc9"), std::string::npos) << ts.log.lines[0];
    EXPECT_NE(ts.log.lines[0].find(copy), std::string::npos) << ts.log.lines[0];
    ASSERT_TRUE(std::filesystem::exists(copy));
    {
        auto kept = platform::openSqliteStore(copy);
        // The copy holds the store as it was before any repair: the short text is still short, and
        // undamaged keys are there too.
        EXPECT_EQ(kept->getString("qvdrc3", ""), "0,5");
        EXPECT_EQ(kept->getInt("qvdr2", 0), 777);
    }

    // the next save writes whole texts again, and the load after it is clean
    s.d->savedate();
    reopen();
    EXPECT_EQ(fieldCount(store->getString("qvdrc3", "")), 200);
    EXPECT_EQ(field(store->getString("qvdrc3", ""), 1), "5");
    // The scene's value filled the missing field at load, and this save made it part of the
    // record.
    EXPECT_EQ(field(store->getString("qvdrc3", ""), 2), "-2");
    ts.log.lines.clear();
    loadInto();
    EXPECT_TRUE(ts.log.lines.empty());
}

// A store whose keys are all strangers (here a whole save with its keys upper-cased) is no new game to
// start silently: it is named and copied aside first.
TEST_F(SqliteSave, AStoreOfUnknownKeysIsReportedAndCopiedAside) {
    savedGame();
    platform::MemoryKvStore upper;
    for (const std::string& key : store->keys()) {
        std::string up = key;
        for (char& c : up) c = char(std::toupper(static_cast<unsigned char>(c)));
        // Copies each entry under its own kind, so that the keys' spelling is the one thing that
        // differs from a good save.
        if (store->kind(key) == platform::KvKind::Int) upper.setInt(up, store->getInt(key, 0));
        else upper.setString(up, store->getString(key, ""));
    }
    // The database must be closed before its file is deleted; reopen() then starts an empty one to
    // take the upper-cased entries.
    store.reset();
    std::filesystem::remove(path());
    reopen();
    for (const auto& [k, v] : upper.ints) store->setInt(k, v);
    for (const auto& [k, v] : upper.strings) store->setString(k, v);
    reopen();
    ts.log.lines.clear();

    Scene s = loadInto();
    EXPECT_EQ(s.m->coin, 100);  // a new game
    EXPECT_EQ(s.m->clv1[5], -2);
    ASSERT_EQ(ts.log.lines.size(), 1u);
    const std::string copy = path() + ".unknown-keys-20261223";
    EXPECT_NE(ts.log.lines[0].find("none of the"), std::string::npos) << ts.log.lines[0];
    EXPECT_NE(ts.log.lines[0].find(copy), std::string::npos) << ts.log.lines[0];
    auto kept = platform::openSqliteStore(copy);
    // The copy is read with the upper-cased keys, which shows that the strangers' data was kept as
    // found.
    EXPECT_EQ(kept->getInt("QVDR2", 0), 777);
    EXPECT_EQ(kept->getString("QVDRC3", ""), upper.strings.at("QVDRC3"));
}

TEST_F(SqliteSave, RoundTripThroughTheFile) {
    main& a = savedGame();
    reopen();
    Scene s = loadInto();
    EXPECT_EQ(s.m->money, 12345678);
    // `a` lives in the world and not in the store, so it is still there to compare after the
    // reopen. Indexes 7 and 8 hold the largest float and the subnormal.
    EXPECT_EQ(s.m->csp[7], a.csp[7]);
    EXPECT_EQ(s.m->cnhp[8], a.cnhp[8]);
    EXPECT_EQ(s.m->cspecalv[999], 1000);
    EXPECT_EQ(s.m->dquestct[3], 0);
    EXPECT_TRUE(ts.log.lines.empty());
}

// Every stored array has its place in save order; a key that is not one of them never stands in for another.
TEST(SaveKeys, AnUnknownKeyFailsLoudly) {
    // The slot cannot be worked out from the number in the key: "qvdrc11" has slot 10 and
    // "qvdrc100" comes right after it with 11.
    const struct {
        const char* key;
        int slot;
    } known[] = {{"qvdrc1", 0}, {"qvdrc7", 6}, {"qvdrc11", 10}, {"qvdrc100", 11}, {"qvdrc105", 16}};
    for (const auto& k : known) EXPECT_EQ(storedSlot(k.key), k.slot) << k.key;
    // Near misses: the numbers just past each run of keys, the bare prefix, a scalar's key, a
    // trailing space and an empty key.
    for (const char* bad : {"qvdrc12", "qvdrc106", "qvdrc", "qvdr1", "qvdrc1 ", ""}) {
        SCOPED_TRACE(bad);
        // A checked build is expected to end the process with this message, which EXPECT_DEATH
        // observes in a child process; other builds throw instead.
        if constexpr (kCheckedBuild) EXPECT_DEATH(storedSlot(bad), "no stored array");
        else EXPECT_THROW(storedSlot(bad), std::logic_error);
    }
}

}  // namespace
}  // namespace yoi
