// Enemy spells: strikes, barrages, blessings, heals, dispels and curses by spell id.
#include "fixture.h"
#include "battle/battle.h"

namespace yoi::test {
namespace {

// Casts enemy spells by id and reads the outcome from the battle log, the condition entries, the
// HP and the list of played effects. Most tests call espellon directly through cast; one goes
// through ebattlestart to cover the second action. Forced rolls are used up in the order of the
// spell's steps, so a strike takes its evasion roll before any curse roll.
class EnemySpells : public BattleTest {
protected:
    void SetUp() override {
        member(1, A, {.def = 50});
        member(2, B, {.def = 50});
        member(3, C, {.def = 50});
        enemy(1, 30, {.hp = 1000, .atk = 100});
        enemy(2, 31, {.hp = 1000, .atk = 100});
        for (int id : {150, 151, 186, 198, 211, 242, 2, 3}) cs->espellname[std::size_t(id)] = "術" + std::to_string(id);
    }
    // The spell is stored for enemy kind 30, the one in slot 1, and aimed at member 1. The log is
    // preset because the spell appends its line to the text that opens the action.
    void cast(int spell, int k = 1, int u = 0) {
        cs->espell[30] = spell;
        m->battletext = "E30の攻撃";
        espellon(*m, k, 1, u);
    }
};

TEST_F(EnemySpells, StrikeThenCurseTheWholeParty) {
    floats({1});                             // the strike's evasion roll
    floats({0.1f, 0.1f, 0.9f, 0.1f, 0.1f});  // one curse roll per party slot, empty ones too
    cast(198);
    EXPECT_EQ(m->battletext, "E30の攻撃\n術198!C147に110ダメージ");
    EXPECT_EQ(ccode(1, 1), 118);
    EXPECT_EQ(ccode(2, 1), 118);
    EXPECT_EQ(ccode(3, 1), 0) << "that roll failed";
    // Slot 4 has no member, yet it takes its roll and receives the entry; skipping it would leave
    // forced rolls unused.
    EXPECT_EQ(ccode(4, 1), 118);
    ASSERT_EQ(played().size(), 1u);
    EXPECT_EQ(played()[0].first, 11);
    EXPECT_FLOAT_EQ(played()[0].second.x, 10);
    EXPECT_FLOAT_EQ(played()[0].second.y, 18);
}

TEST_F(EnemySpells, GroupBlessingThenHealPlaysNothing) {
    m->ehp[2] = 0;  // down: not healed
    estatus(3, 2, 113);
    estatus(1, 1, 13, 1);  // renewed in place
    cast(211);
    for (int e = 1; e <= 3; ++e) EXPECT_EQ(ecode(e, 1), 13) << "block " << e;
    // The renewal sets the count to 4 and does not add to the 1 turn left, unlike a party curse
    // that is renewed.
    EXPECT_EQ(m->ejoutait[std::size_t(at(1, 1))], 4);
    EXPECT_EQ(ecode(3, 2), 0) << "the heal lifts one curse per block";
    EXPECT_FLOAT_EQ(m->ehp[1], 1100);
    EXPECT_FLOAT_EQ(m->ehp[2], 0);
    EXPECT_TRUE(played().empty());
}

// The heal adds 100 to a stored HP of 1000 and leaves one of zero or less alone. The third row
// shows that the stored value decides: -100 with a bonus of 200 comes to a positive total and is
// still not healed.
TEST_F(EnemySpells, EnemyHealNeverLowers) {
    struct {
        float hp, bonus, after;
    } cases[] = {{1000, 0, 1100}, {0, 0, 0}, {-100, 200, -100}, {-100, 0, -100}};
    for (const auto& c : cases) {
        m->ehp[1] = c.hp;
        m->ehpup[1] = c.bonus;
        cast(211);
        EXPECT_FLOAT_EQ(m->ehp[1], c.after);
    }
}

// The bonus of 44 is dropped and the spell sets its own 30, hence 100 + 30 - 50 = 80 damage. The
// dispel then reaches the whole party and removes blessings together with their turn counts, but
// leaves curse 113.
TEST_F(EnemySpells, StrikeAndDispel) {
    m->eatkup[1] = 44;  // dropped by the spell
    cstatus(1, 1, 113, 3);
    cstatus(1, 2, 6, 3);
    cstatus(2, 5, 8, 3);
    floats({1});
    cast(186);
    EXPECT_EQ(m->battletext, "E30の攻撃\n術186!C147に80ダメージ");
    EXPECT_FLOAT_EQ(m->eatkup[1], 30) << "what the spell left stays for the rest of the cycle";
    EXPECT_EQ(ccode(1, 1), 113);
    EXPECT_EQ(ccode(1, 2), 0);
    EXPECT_EQ(m->cjoutait[std::size_t(at(1, 2))], 0);
    EXPECT_EQ(ccode(2, 5), 0);
    EXPECT_EQ(played().back().first, 3);
}

// The damage is the bare ATK of 100: the bonus of 10 is gone and DEF 50 is not subtracted. No roll
// is forced because none is drawn.
TEST_F(EnemySpells, DirectHitIgnoresEvasionAndDefence) {
    m->eatkup[1] = 10;  // the opening drops it first
    cast(242);
    EXPECT_EQ(m->battletext, "E30の攻撃\n術242!C147に100ダメージ");
    EXPECT_FLOAT_EQ(m->cnhp[A], 900);
    EXPECT_TRUE(played().empty()) << "242 sets no effect";
}

// The held curse sits in entry 4 and is renewed there, although entry 1 is free. Its count goes
// from 1 to 4, not to 5.
TEST_F(EnemySpells, MemberCurseRenewsAHeldCurse) {
    cstatus(1, 4, 101, 1);
    floats({0.1f});
    cast(3);
    EXPECT_EQ(ccode(1, 1), 0);
    EXPECT_EQ(ccode(1, 4), 101);
    EXPECT_EQ(m->cjoutait[std::size_t(at(1, 4))], 4);
    EXPECT_EQ(played().back().first, 12);
}

// Spell 150 is stored and the second action casts 151. Damage 70 = 100 + 20 - 50, then 80 = 100 +
// 30 - 50: the second bonus replaces the first, as the final 30 confirms.
TEST_F(EnemySpells, SecondActionCastsTheNextSpell) {
    enemy(1, 119, {.hp = 1000, .atk = 100});  // acts twice
    cs->espell[119] = 150;
    ints({1, 70});      // target and spell chance of the first action
    floats({1, 1, 1});  // 150: a barrage, one evasion roll per member
    ints({2, 70});      // the second action
    floats({1, 0.1f});  // 151: a strike on member 2, then its curse roll
    ebattlestart(*m, 1);
    EXPECT_EQ(m->battletext,
              "E119の攻撃\n術150!C147に70ダメージC148に70ダメージC149に70ダメージ"
              "E119の攻撃術151!C148に80ダメージ");
    EXPECT_EQ(ccode(2, 1), 117);
    EXPECT_FLOAT_EQ(m->eatkup[1], 30);
    ASSERT_EQ(played().size(), 2u);
    EXPECT_EQ(played()[0].first, 25);
    EXPECT_EQ(played()[1].first, 25);
}

// The member who is down takes no evasion roll, so two rolls are enough for three members. Curse
// 118 takes a fifth of the enemy's HP once, 1000 to 800; a tick per target would leave 640.
TEST_F(EnemySpells, BarrageSkipsMembersWhoAreDownAndTicksOnce) {
    m->cnhp[B] = 0;
    estatus(1, 1, 118, 3);
    floats({1, 1});
    cast(2);
    EXPECT_EQ(m->battletext, "E30の攻撃\n術2!C147に50ダメージC149に50ダメージ");
    EXPECT_FLOAT_EQ(m->ehp[1], 800);
    EXPECT_EQ(played().back().first, 15);
}

}  // namespace
}  // namespace yoi::test
