// The game scene's start-up sequence, the cut-in tick and the music switch.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "game/game_content.h"
#include "game/game_scene.h"
#include "core/main.h"
#include "core/mains.h"
#include "growth/charaste.h"
#include "platform/registry.h"
#include "platform/services.h"
#include "core/music.h"

namespace yoi {
namespace {

// n comma-joined fields, empty unless given ("0" where a number is needed is up to the caller).
std::string fields(int n, const std::map<int, std::string>& set, const std::string& fill = "0") {
    // Positions missing from set get fill, which is "0" by default: fields(3, {{1, "5"}}) gives
    // "0,5,0". Keys outside 0 to n - 1 are ignored.
    std::string out;
    for (int i = 0; i < n; ++i) {
        if (i) out += ',';
        auto it = set.find(i);
        out += it == set.end() ? fill : it->second;
    }
    return out;
}

// Tests work in two stages. build() makes the scene and finds m; start() then runs the pending
// start hooks, which do the calculations. Stored values go into ts.kv before build(), and fields
// of the scene are changed between the two calls, so that the hooks see them. m is null until
// build() and points into the world held by ts.
struct Startup : ::testing::Test {
    platform::TestServices ts;
    GameContent content;
    main* m = nullptr;

    void build(float screenW = 960, float screenH = 540) {
        ts.gui.beginPass({}, screenW, screenH);
        buildMainScene(*ts.world, content);
        m = findMain(*ts.world);
        ASSERT_NE(m, nullptr);
    }
    void start() { ts.world->startPending(); }
    bool playing(int k) const { return ts.audio->playing(m->music[std::size_t(k)]); }
};

TEST_F(Startup, ScalesAndFontsFollowTheScreen) {
    struct Case {
        float width, screenW, screenH;
        float sw, sh;
        int font;
        float heroButton;
    };
    // The horizontal scale is screen width / scene width, the vertical one screen height / 540.
    // Width 800 gives 1920 / 800 = 2.4 against 2, a ratio of 1.2, and is kept; 700 gives 2.74
    // against 2, about 1.37, and falls back to 960. The font is 20 times the horizontal scale cut
    // to a whole number, 26 for 26.67, while the hero button uses the uncut 26.67.
    const Case cases[] = {
        {960, 960, 540, 1, 1, 20, 20},
        {960, 1920, 1080, 2, 2, 40, 80},
        {960, 1280, 540, 1280.0f / 960, 1, 26, 1280.0f / 960 * (20 * (1280.0f / 960))},
        {800, 1920, 1080, 2.4f, 2, 48, 2.4f * 48},  // aspect 1.2: the scene's own width holds
        {700, 1920, 1080, 2, 2, 40, 80},            // aspect above 1.3: back to the 960 x 540 frame
        {960, 2880, 1080, 3, 2, 60, 180},           // stretched, not letter-boxed: the two scales stay apart
    };
    for (const Case& k : cases) {
        // Each case needs services and a scene of its own, because the scales are worked out when
        // the start hooks run.
        platform::TestServices fresh;
        GameContent none;
        fresh.gui.beginPass({}, k.screenW, k.screenH);
        buildMainScene(*fresh.world, none);
        main& mm = *findMain(*fresh.world);
        // Has to come after the build and before the start hooks, which read the width to choose
        // the scale.
        mm.width = k.width;
        fresh.world->startPending();
        SCOPED_TRACE(std::to_string(k.screenW) + "x" + std::to_string(k.screenH) + " width " + std::to_string(k.width));
        EXPECT_FLOAT_EQ(mm.sw, k.sw);
        EXPECT_FLOAT_EQ(mm.sh, k.sh);
        EXPECT_EQ(mm.buttonStyle.fontSize, k.font);
        EXPECT_EQ(mm.buttonStyle2.fontSize, k.font);
        EXPECT_EQ(mm.buttonStyle3.fontSize, k.font);
        ASSERT_NE(mm.ms, nullptr);
        // The hero's object carries its own copies of the scales and the style, and they must
        // agree with the scene's.
        EXPECT_FLOAT_EQ(mm.ms->sw, k.sw);
        EXPECT_FLOAT_EQ(mm.ms->sh, k.sh);
        EXPECT_FLOAT_EQ(mm.ms->buttonsize, k.heroButton);
        EXPECT_EQ(mm.ms->buttonStyle.fontSize, k.font);
    }
}

TEST_F(Startup, MusicSwitch) {
    struct Case {
        int musicon, tune;
        bool want[4];
    };
    // musicon 0 means music is on and 1 means it is off. Tunes count from 1, so entry 0 of want is
    // a filler. The silent row comes last: the call that starts tune 1 still runs under the
    // musicon of the row before, and needs it to be 0 for something to be playing.
    const Case cases[] = {
        {0, 1, {false, true, false, false}},
        {0, 3, {false, false, false, true}},
        {1, 2, {false, false, false, false}},
    };
    build();
    start();
    for (const Case& k : cases) {
        musicons(*m, 1);  // something playing before the switch
        m->musicon = k.musicon;
        musicons(*m, k.tune);
        for (int t = 1; t <= 3; ++t) EXPECT_EQ(playing(t), k.want[t]) << "musicon " << k.musicon << " tune " << t;
    }
    m->musicon = 0;
    // A handle of 0 must leave the scene silent, even though the switch is on.
    m->music[2] = 0;  // a tune that did not load
    musicons(*m, 2);
    for (int t = 1; t <= 3; ++t) EXPECT_FALSE(playing(t));
}

TEST_F(Startup, StoredSwitchesAreReadFirst) {
    ts.kv.setInt("qvkkbgm", 1);
    ts.kv.setInt("qvdrdan1", 4);
    ts.kv.setInt("qvdrdan2", 1);
    ts.kv.setInt("qvdrdan3", 2);
    build();
    start();
    EXPECT_EQ(m->musicon, 1);
    for (int t = 1; t <= 3; ++t) EXPECT_FALSE(playing(t)) << "silenced tune " << t;
    EXPECT_EQ(m->dan, 4);
    EXPECT_EQ(m->danon, 1);
    EXPECT_EQ(m->danlv, 2);

    // The counterpart with an empty store: without the keys the music is on and tune 1 plays from
    // the start. It shows that the silence above comes from the stored switch.
    platform::TestServices other;
    GameContent none;
    buildMainScene(*other.world, none);
    other.world->startPending();
    main& on = *findMain(*other.world);
    EXPECT_EQ(on.musicon, 0);
    EXPECT_TRUE(other.audio->playing(on.music[1]));
}

TEST_F(Startup, LevelIsTheWrappingSumOfItsTwoParts) {
    struct Case {
        int lv1, lv2;
        float want;
    };
    // The level is lv1 + lv2 x 999999999 in 32-bit arithmetic, then turned into a float. For {5,
    // 3} the product 2999999997 wraps to -1294967299, and adding 5 gives -1294967294. The expected
    // values are floats too, so both sides lose the same low digits.
    const Case cases[] = {
        {5, 0, 5},
        {5, 1, 1000000004.0f},
        {5, 3, float(5 - 1294967299)},  // 5 + 2999999997 wraps past 2^31
        {1, -1, -999999998.0f},
    };
    build();
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        m->clv1[i + 1] = cases[i].lv1;
        m->clv2[i + 1] = cases[i].lv2;
    }
    start();
    for (std::size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(m->clv[i + 1], cases[i].want) << cases[i].lv1 << " + " << cases[i].lv2 << " x 999999999";
}

TEST_F(Startup, StatisticsAndCommandsComeFromTheLoadedSave) {
    // character 5 at level 10 in party slot 1, wearing equipment 1 in its slot 1
    ts.kv.setString("qvdrc1", fields(10, {{1, "5"}}));
    ts.kv.setString("qvdrc2", fields(200, {}));
    ts.kv.setString("qvdrc3", fields(200, {{5, "10"}}, "1"));
    // The remaining lists are filled with zeros at full length, so the load finds a field at each
    // position it reads up to 199.
    for (const char* key :
         {"qvdrc4", "qvdrc5", "qvdrc6", "qvdrc10", "qvdrc11", "qvdrc100", "qvdrc102", "qvdrc103", "qvdrc104"})
        ts.kv.setString(key, fields(200, {}));
    ts.kv.setString("qvdrc7", fields(1000, {}, "1"));
    ts.kv.setString("qvdrc8", fields(1000, {{25, "1"}}));
    ts.kv.setString("qvdrc9", fields(1000, {}, "1"));
    build();
    // The base tables are set before start(), since the hooks derive the character's figures and
    // command texts from them.
    charaste& cs = *m->cs;
    cs.catk[5] = 50;
    // Skills lie six to a character, at 6 x (character - 1) + slot: for character 5, slot 1 is 24
    // + 1 = 25 and slot 6 is 24 + 6 = 30.
    cs.skillap[30] = 4;  // slot 6 of character 5: an own attack and intelligence passive
    cs.cskill[30] = 1;
    cs.skillmp[25] = 6;  // slot 1 costs MP
    cs.skillname[25] = "灯";
    cs.soubirea[1] = 4;
    start();
    EXPECT_EQ(m->mno[1], 5);
    EXPECT_FLOAT_EQ(m->clv[5], 10);
    EXPECT_FLOAT_EQ(m->catk[5], 100);
    EXPECT_FLOAT_EQ(m->skillap[30], 4);
    // The passive adds 4 first, then the piece adds 4 percent of the attack of 100, another 4,
    // which makes 8. Intelligence gets the passive alone and stays at 4.
    EXPECT_FLOAT_EQ(m->catkup[5], 4 + 100 * 0.01f * 4);  // passive, then the worn piece
    EXPECT_FLOAT_EQ(m->cintup[5], 4);
    EXPECT_EQ(m->mact[10], "攻撃    >");
    EXPECT_EQ(m->mact[13], "灯 MP6");
}

TEST_F(Startup, TheCurrentMapAndTheBackdropArePlaced) {
    struct Case {
        int storedMap;
        const char* wantMap;
        int wantStory;
        bool logged;
    };
    const Case cases[] = {
        {1, "map1", 11, false},   {2, "map2", 0, false},  {3, "map1", 11, true},  // no such map: back to the home base
        {9999, "map1", 11, true}, {-4, "map1", 11, true},
    };
    for (const Case& k : cases) {
        platform::TestServices fresh;
        GameContent none;
        fresh.kv.setInt("qvdr3", k.storedMap);
        buildMainScene(*fresh.world, none);
        main& mm = *findMain(*fresh.world);
        // Only maps 1 and 2 get a template, so a stored 3 names a map that cannot be placed. It
        // falls back to map 1 with a log line, just as the out-of-range 9999 and -4 do.
        mm.mapobj[1] = fresh.world->makeTemplate("map1", nullptr);
        mm.mapobj[2] = fresh.world->makeTemplate("map2", nullptr);
        mm.mbattlebg[8] = fresh.world->makeTemplate("backdrop", nullptr);
        fresh.world->startPending();
        SCOPED_TRACE("stored map " + std::to_string(k.storedMap));
        ASSERT_NE(fresh.world->get(mm.mapobj[0]), nullptr);
        EXPECT_EQ(fresh.world->get(mm.mapobj[0])->name, k.wantMap);
        // Slot 0 holds a live copy of the chosen map; the template itself stays in its own slot.
        // The backdrop works alike, with its template in slot 8 and its copy in slot 5.
        EXPECT_FALSE(fresh.world->get(mm.mapobj[0])->isTemplate);
        ASSERT_NE(fresh.world->get(mm.mbattlebg[5]), nullptr);
        EXPECT_EQ(fresh.world->get(mm.mbattlebg[5])->name, "backdrop");
        EXPECT_EQ(mm.storyl, k.wantStory);
        EXPECT_EQ(!fresh.log.lines.empty(), k.logged);
    }
}

TEST_F(Startup, CutInSlidesInRestsAndLeaves) {
    build();
    struct Step {
        int frame, timer;
    };
    // The timer climbs 10 a frame to 100 at frame 10, rests there through frame 50, then falls by
    // 20 a frame: 80, 60, 40. Frame 54 would reach 20 but ends the cut-in instead, clearing the
    // timer, the trigger and the frame count.
    const Step steps[] = {{1, 10}, {10, 100}, {11, 100}, {50, 100}, {51, 80}, {53, 40}};
    m->ctrigger = 1;
    int frame = 0;
    for (const Step& s : steps) {
        while (frame < s.frame) m->update(), ++frame;
        EXPECT_EQ(m->timer, s.timer) << "frame " << s.frame;
        EXPECT_EQ(m->ctrigger, 1);
    }
    m->update();  // frame 54
    EXPECT_EQ(m->timer, 0);
    EXPECT_EQ(m->ctrigger, 0);
    EXPECT_EQ(m->time, 0);

    // With a trigger other than 1, the update must not touch the timer: the 7 stays as it is.
    for (int idle : {0, 2}) {
        m->ctrigger = idle;
        m->timer = 7;
        m->update();
        EXPECT_EQ(m->timer, 7) << "ctrigger " << idle;
        EXPECT_EQ(m->time, 0);
    }
}

TEST_F(Startup, NamesAreRegisteredForTheDriver) {
    build();
    platform::Registry& r = *ts.registry;
    for (const char* op :
         {"main.ste2", "main.steup", "main.steup2", "main.ssteup", "main.soubisteup", "main.specalv", "main.getitem2",
          "main.getitem3", "main.mset", "main.musicons", "data.loaddate", "data.savedate"})
        EXPECT_TRUE(r.hasOp(op)) << op;
    // High indexes are picked on purpose, so that an array registered with too few elements shows
    // up.
    for (const char* f :
         {"main.width", "main.buttonStyle.fontSize", "main.mapobj[0]", "main.cjoutailv[99]", "main.ejoutait[69]",
          "main.gget[119]", "main.danlv", "main.dquestct[199]", "charaste.cname[149]", "charaste.soubisyu[119]",
          "charaste.elv", "data.money", "data.sthdr7b[999]", "data.sthdr105b[199]", "data.savethdr105", "data.dayad"})
        EXPECT_TRUE(r.hasField(f)) << f;
    // Party slot 2 holds character 3, whose first skill is entry 6 x 2 + 1 = 13. The label takes
    // the name from charaste but the cost from main, 4.5 and not 4. Each party slot has ten
    // command texts, so this one lands at 2 x 10 + 3 = 23.
    r.set("main.mno[2]", "3");
    r.set("charaste.skillmp[13]", "4");
    r.set("charaste.skillname[13]", "霧");
    r.set("main.skillmp[13]", "4.5");
    r.call("main.mset", {});
    EXPECT_EQ(r.get("main.mact[23]"), "霧 MP4.5");
    EXPECT_EQ(r.get("data.sthdr7b[999]"), "");
}

}  // namespace
}  // namespace yoi
