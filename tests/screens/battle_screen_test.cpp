// The battle screen on the shipped scene: status icons, the party skip rule at the commit, the victory's
// map move, the cut-in, and the close.
#include <cmath>
#include <cstdio>
#include <string>

#include "support/field_fixture.h"
#include "battle/battle.h"
#include "growth/charaste.h"
#include "support/recording_audio.h"

namespace yoi {
namespace {

using test::FieldScene;

class BattleScreen : public FieldScene {
protected:
    static constexpr float kLogX = 600, kLogY = 355;  // a point of the log that no portrait covers

    // A party of characters 1..5 (0 leaves a slot empty); fallen ones far below zero whatever their bonus.
    enum Who { Empty, Up, Fallen };
    void party(std::initializer_list<Who> who) {
        int s = 1;
        for (Who w : who) {
            m->mno[std::size_t(s)] = w == Empty ? 0 : s;
            if (w != Empty) m->cnhp[std::size_t(s)] = w == Up ? 1000000.0f : -1000000.0f;
            ++s;
        }
        for (; s <= 5; ++s) m->mno[std::size_t(s)] = 0;
    }
    // Three weak enemies of the tables in slots 1..3, already on screen.
    void enemies() {
        for (int k = 1; k <= 3; ++k) {
            m->eno[std::size_t(k)] = 103 + k;
            m->ehp[std::size_t(k)] = 1000;
        }
        m->battleon = 1;
        m->turn = 0;
        ms->battle = 1;
    }
    std::vector<const platform::Control*> pictures(const std::string& name) const {
        std::vector<const platform::Control*> out;
        for (const platform::Control& c : ts.gui.controls())
            if (c.text == name) out.push_back(&c);
        return out;
    }
};

TEST_F(BattleScreen, StatusIconsShowTwoRowsOfNinePerBlock) {
    party({Up, Empty, Up});
    enemies();
    m->eno[3] = 0;  // a defeated enemy shows nothing, whatever its block holds
    struct Case {
        bool enemy;
        int slot, j, code;
        float x, y;  // reference position; y < 0: not shown
    };
    const Case cases[] = {
        {true, 2, 1, 101, 420, 150},  {true, 2, 9, 102, 580, 150},   {true, 2, 10, 103, 420, 170},
        {true, 2, 18, 104, 580, 170}, {true, 2, 19, 105, 0, -1},     {true, 3, 1, 106, 0, -1},
        {false, 3, 1, 107, 380, 420}, {false, 3, 12, 108, 420, 440}, {false, 3, 19, 109, 0, -1},
        {false, 2, 1, 110, 0, -1},  // an empty party slot
    };
    for (const Case& k : cases) {
        const auto e = std::size_t(20 * (k.slot - 1) + k.j);
        if (k.enemy) m->ejoutai1[e] = k.code;
        else m->cjoutai1[e] = k.code;
    }
    frame();
    // Drawn before the command phase: an icon over an enemy's hit area takes the click, which is ignored.
    for (const platform::Control& c : ts.gui.controls())
        if (c.text == "▽標的") {
            EXPECT_LT(pictures("battle/conditions/j103.png").at(0), &c) << "icons before the marker";
            break;
        }
    m->bmark = 2;
    click(425, 185);  // the icon of entry 10 of enemy 2, over the hit area of enemy 1
    EXPECT_EQ(m->bmark, 2);
    click(425, 195);  // just below it: the hit area
    EXPECT_EQ(m->bmark, 1);
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << (k.enemy ? "enemy " : "member ") << k.slot << " entry " << k.j);
        char name[48];
        std::snprintf(name, sizeof name, "battle/conditions/j%03d.png", k.code);
        auto shown = pictures(name);
        if (k.y < 0) {
            EXPECT_TRUE(shown.empty());
            continue;
        }
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_FLOAT_EQ(shown[0]->px.x, k.x);
        EXPECT_FLOAT_EQ(shown[0]->px.y, k.y);
        EXPECT_FLOAT_EQ(shown[0]->px.w, 20);
    }
}

TEST_F(BattleScreen, CommitStartsWithTheFirstMemberWhoCanAct) {
    struct Case {
        std::initializer_list<Who> who;
        int first;
        bool acted;
    };
    const Case cases[] = {
        {{Up, Up, Up, Up, Up}, 1, true},
        {{Empty, Fallen, Up, Up, Up}, 3, true},
        {{Fallen, Fallen, Fallen, Fallen, Fallen}, 5, false},  // four passes end on the last slot
        {{Empty, Fallen, Fallen, Fallen, Fallen}, 6, false},   // beyond the party: nobody acts
        {{Empty, Fallen, Empty, Fallen, Empty}, 6, false},
    };
    int n = 0;
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << "case " << n++);
        party(k.who);
        enemies();
        for (auto& t : m->cjoutait) t = 5;
        frame();
        if (k.acted) ts.rng.forceFloats({1});  // the critical roll of the one who acts
        ASSERT_TRUE(clickText("行動決定"));
        EXPECT_EQ(m->turn, 1);
        EXPECT_EQ(m->battleno, k.first);
        EXPECT_EQ(!m->battletext.empty(), k.acted) << m->battletext;
        EXPECT_EQ(ts.rng.forcedFloatsLeft(), 0u);
        // Only the first slot's block counted down (a fallen member's too); nothing past the party's blocks.
        for (int e = 1; e < 100; ++e) {
            const bool counted = (e - 1) / 20 + 1 == k.first && e % 20 != 0;
            EXPECT_EQ(m->cjoutait[std::size_t(e)], counted ? 4 : 5) << "entry " << e;
        }
        m->battleon = 0;
        frame();
    }
}

TEST_F(BattleScreen, VictoryOnTheStoryMapsMovesToMapSeven) {
    for (int map : {16, 17, 15}) {
        SCOPED_TRACE(testing::Message() << "map " << map);
        m->mapno = map;
        party({Up});
        enemies();
        m->eno = {};
        m->turn = 1;
        m->battleno = 5;
        m->battletext = "last blow";
        m->cjoutai1[3] = 101;
        frame();
        click(kLogX, kLogY);
        EXPECT_EQ(m->turn, 10);
        EXPECT_EQ(m->battletext.rfind("勝利しました！", 0), 0u) << m->battletext;
        EXPECT_EQ(m->mapno, map == 15 ? 15 : 7);
        EXPECT_EQ(m->cjoutai1[3], 0) << "conditions end with the battle";
        m->battleon = 0;
    }
}

TEST_F(BattleScreen, CutInSlidesWithTheFrameTickAndTheLogEndsIt) {
    party({Up, Up});
    enemies();
    m->turn = 1;
    m->battleno = 2;
    m->battletext = "スペカ発動！";
    m->ctrigger = 1;
    auto portrait = [&]() -> const platform::Control* {  // the member's scene figure, drawn for a large box
        auto p = pictures("busts/c002.png");
        for (const platform::Control* c : p)
            if (c->px.w == 500) return c;
        return nullptr;
    };
    struct Step {
        int frames;
        float x;  // reference x of the portrait; NAN: gone
    };
    // Frame k of the tick: +10 a frame up to the tenth, rests, -20 a frame on 51..53, gone on the 54th.
    const Step steps[] = {{1, -140}, {9, -50}, {40, -50}, {3, -110}, {1, NAN}};
    for (const Step& s : steps) {
        frames(s.frames);
        const platform::Control* c = portrait();
        if (std::isnan(s.x)) {
            EXPECT_EQ(c, nullptr);
            continue;
        }
        ASSERT_NE(c, nullptr) << "after " << s.frames;
        EXPECT_FLOAT_EQ(c->px.x, s.x);
        EXPECT_FLOAT_EQ(c->px.y, 150);
        EXPECT_EQ(c->style, "buttonStyle3");
        EXPECT_EQ(&ts.gui.controls().front(), c) << "beneath everything else";
    }

    // Where the portrait lies over the log, the portrait (drawn first) takes the click and nothing happens;
    // the uncovered part of the log ends the cut-in and steps on.
    m->ctrigger = 1;
    frames(10);
    ASSERT_NE(portrait(), nullptr);
    click(300, kLogY);
    EXPECT_EQ(m->ctrigger, 1);
    EXPECT_EQ(m->battleno, 2);
    ts.rng.forceInts({1, 1});
    ts.rng.forceFloats({1});
    click(kLogX, kLogY);
    EXPECT_EQ(m->ctrigger, 0);
    EXPECT_EQ(m->timer, 0);
    EXPECT_EQ(m->time, 0);
    EXPECT_EQ(m->battleno, 6) << "the click stepped on to the enemies";
    frame();
    EXPECT_EQ(portrait(), nullptr);
}

TEST_F(BattleScreen, ClosingClickRemovesFiguresAndBackgroundAndFreesTheHeroine) {
    party({Up});
    ts.rng.forceInts({0, 0, 0});
    enemyon2(*m->cs, 1008, 1);
    enemyon2(*m);
    const platform::Obj bg = m->mbattlebg[0];
    const platform::Obj fig[3] = {m->cs->eobj[1], m->cs->eobj[2], m->cs->eobj[3]};
    ASSERT_NE(bg, 0);
    for (platform::Obj f : fig) ASSERT_NE(f, 0);
    m->turn = 10;
    m->battletext = "全滅しました・・・";
    frame();
    click(kLogX, kLogY);
    frame();
    EXPECT_EQ(m->battleon, 0);
    EXPECT_EQ(ms->battle, 0);
    EXPECT_EQ(m->mapno, 1);
    EXPECT_EQ(ts.world->get(bg), nullptr);
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(ts.world->get(fig[k]), nullptr);
        EXPECT_EQ(m->eno[std::size_t(k + 1)], 0);
    }
    EXPECT_EQ(controlsShowing("全滅しました・・・"), 0);
}

// Each step sounds its own blow (not the click), and a victory its fanfare.
TEST_F(BattleScreen, AStepSoundsItsBlowAndAVictoryItsFanfare) {
    support::RecordingAudio audio;
    ts.s.audio = &audio;
    party({Up, Up, Up, Up, Up});
    enemies();
    frame();
    audio.log.clear();
    ts.rng.forceFloats({1});  // the critical roll of the first member
    ASSERT_TRUE(clickText("行動決定"));
    ASSERT_NE(m->battletext.find("ダメージ"), std::string::npos) << m->battletext;
    const bool crit = m->battletext.find("クリティカル") != std::string::npos;
    EXPECT_TRUE(audio.asked(crit ? "critical" : "hit")) << m->battletext;
    EXPECT_FALSE(audio.asked("confirm")) << "the step made its own sound";

    m->eno = {};
    m->turn = 1;
    m->battleno = 5;
    m->battletext = "last blow";
    frame();
    audio.log.clear();
    click(kLogX, kLogY);
    ASSERT_EQ(m->battletext.rfind("勝利しました！", 0), 0u) << m->battletext;
    EXPECT_TRUE(audio.asked("victory"));
    m->battleon = 0;
    ts.s.audio = ts.audio.get();
}

}  // namespace
}  // namespace yoi
