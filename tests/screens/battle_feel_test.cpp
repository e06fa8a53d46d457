// How a battle reads: the log drawn one action a line with whole experience points (the log itself
// untouched), each enemy's name and health in the world, a hit's number, a defeated figure fading, the
// marker not shown over an empty slot.
#include <string>

#include "support/field_fixture.h"
#include "battle/battle.h"
#include "growth/charaste.h"
#include "screens/battle_feel.h"

namespace yoi {
namespace {

TEST(BattleLog, DrawnOneActionALineWithWholeExperience) {
    struct Case {
        const char* log;
        const char* drawn;
    };
    const Case cases[] = {
        {"朝凪 すずの攻撃夜梟甲に100,981ダメージ", "朝凪 すずの攻撃\n夜梟甲に100,981ダメージ"},
        {"朝凪 すずの攻撃 クリティカル！夜梟甲に5ダメージ", "朝凪 すずの攻撃 クリティカル！\n夜梟甲に5ダメージ"},
        {"MP不足です朝凪 すずの攻撃夜梟甲に1ダメージ", "MP不足です\n朝凪 すずの攻撃\n夜梟甲に1ダメージ"},
        {"勝利しました！資金+42　EXP+9.4", "勝利しました！　資金+42　EXP+9"},
        {"勝利しました！資金+12　EXP+3.5\nすずがLVUP！\nかこがLVUP！\n葉っぱの札を拾いました",
         "勝利しました！　資金+12　EXP+4　すずがLVUP！　かこがLVUP！　葉っぱの札を拾いました"},
        {"勝利しました！資金+1　EXP+1.5E+07", "勝利しました！　資金+1　EXP+15000000"},
        {"勝利しました！資金+1　EXP+3E+38", "勝利しました！　資金+1　EXP+3E+38"},
        {"全滅しました・・・", "全滅しました・・・"},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(screens::logAsDrawn(c.log), c.drawn) << c.log;
    // A fighter's name starts the next phrase on its own line, the longest name matched first.
    const std::vector<std::string> names = {"水晶の蟲甲", "水晶", "朝凪 すず"};
    EXPECT_EQ(screens::logAsDrawn("スペカ発動！祓串返し水晶の蟲甲に1,485ダメージ", names),
              "スペカ発動！\n祓串返し\n水晶の蟲甲に1,485ダメージ");
    EXPECT_EQ(screens::logAsDrawn("水晶の蟲甲の攻撃朝凪 すずに5ダメージ", names),
              "水晶の蟲甲の攻撃\n朝凪 すずに5ダメージ");
    EXPECT_EQ(screens::logAsDrawn("勝利しました！資金+1　EXP+2\n朝凪 すずがLVUP！\n水晶がLVUP！", names),
              "勝利しました！　資金+1　EXP+2　朝凪 すずがLVUP！　水晶がLVUP！");
}

class BattleFeel : public test::FieldScene {
protected:
    void battle() {
        for (int s = 1; s <= 5; ++s) m->catk[std::size_t(s)] = 100000;
        ts.rng.forceInts({0, 0, 0});
        enemyon2(*m->cs, 1008, 1);
        enemyon2(*m);
        frames(2);
    }
    int named(const std::string& name) const {
        int n = 0;
        for (platform::GameObject* g : ts.world->liveObjects()) n += g->name == name;
        return n;
    }
    const platform::Control* find(const std::string& text) const {
        for (const platform::Control& c : ts.gui.controls())
            if (c.text == text) return &c;
        return nullptr;
    }
};

TEST_F(BattleFeel, EnemiesShowNameAndHealthAndAHitFadesTheDefeated) {
    battle();
    ASSERT_EQ(m->battleon, 1);
    int shown = 0;
    for (platform::GameObject* g : ts.world->liveObjects()) {
        if (g->name != "enemy plate") continue;
        ++shown;
        auto* name = g->get<platform::WorldText>();
        ASSERT_NE(name, nullptr);
        EXPECT_FALSE(name->text.empty());
        ASSERT_NE(g->get<platform::WorldBar>(), nullptr);
        EXPECT_FLOAT_EQ(g->get<platform::WorldBar>()->fraction, 1.0f);
    }
    int present = 0;
    for (int k = 1; k <= 3; ++k) present += m->eno[std::size_t(k)] > 0;
    EXPECT_EQ(shown, present);
    EXPECT_EQ(named("battle entry"), 1);

    // The first member's blow defeats enemy 1: its number pops, its picture fades, its plate goes.
    ASSERT_NE(find("行動決定"), nullptr);
    platform::FrameInput click;
    click.pointer = {false, true, 450, 335};
    frame(click);
    frame();
    ASSERT_EQ(m->eno[1], 0);
    EXPECT_EQ(named("damage"), 1);
    EXPECT_EQ(named("defeated"), 1);
    EXPECT_EQ(named("enemy plate"), present - 1);
    // The marker stays where the rules keep it, but is not shown over the empty slot.
    const platform::Control* marker = find("▽標的");
    if (m->turn == 0 && marker) {
        EXPECT_EQ(marker->tint.a, 0.0f);
    }
    frames(60);
    EXPECT_EQ(named("damage"), 0);
    EXPECT_EQ(named("defeated"), 0);
    EXPECT_EQ(named("battle entry"), 0);
}

TEST_F(BattleFeel, AMemberHitPopsItsLossOverItsSlot) {
    for (int s = 1; s <= 5; ++s) m->catk[std::size_t(s)] = 1;
    ts.rng.forceInts({0, 0, 0});
    enemyon2(*m->cs, 1008, 1);
    enemyon2(*m);
    frames(2);
    const float before = m->cnhp[std::size_t(m->mno[1])];
    // Commit, then step until an enemy has struck the first member.
    platform::FrameInput click;
    click.pointer = {false, true, 450, 335};
    frame(click);
    click.pointer = {false, true, 450, 355};
    bool blinked = false;
    for (int n = 0; n < 12 && m->cnhp[std::size_t(m->mno[1])] >= before; ++n) frame(click);
    ASSERT_LT(m->cnhp[std::size_t(m->mno[1])], before) << "no enemy struck the first member";
    for (int n = 0; n < 20; ++n) {
        frame();
        blinked = blinked || screens::memberHit(*m, 1);
    }
    EXPECT_TRUE(blinked);
    EXPECT_EQ(named("member damage"), 1);
    frames(60);
    EXPECT_FALSE(screens::memberHit(*m, 1));
}

}  // namespace
}  // namespace yoi
