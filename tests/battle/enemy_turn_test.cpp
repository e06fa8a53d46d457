// Enemy turn: target pick, evasion, dodges, incapacity, double actions and the spell chance.
#include "fixture.h"
#include "battle/battle.h"

namespace yoi::test {
namespace {

// Follows an enemy's turn from ebattlestart to the ordinary attack eact, the barrage eact2 and the
// choice of a spell. An action draws a target first, then the spell chance, and the attack then
// rolls evasion, so forced values must be queued in that order. An action that ends early takes
// fewer draws, and the tests rely on that to show where it stopped. Attack damage is ATK 100 minus
// DEF 50 unless a bonus changes it.
constexpr int kPlain = 20;   // acts once
constexpr int kTwice = 119;  // acts twice
constexpr int kNoList = 20;  // an enemy spell id that is in no effect list

class EnemyTurn : public BattleTest {
protected:
    void SetUp() override {
        member(1, A, {.def = 50});
        enemy(1, kPlain, {.atk = 100});
        enemy(2, kTwice, {.atk = 100});
        cs->espellname[kNoList] = "凍て風";
    }
};

struct PickCase {
    const char* what;
    std::array<int, 5> party;  // character per slot (0 empty)
    std::array<float, 5> hp;
    int draw;
    int target;  // 0: no action
};

// From the drawn slot the search moves upwards and wraps round after 5: a draw of 5 with slot 5
// empty and member 1 at -1 goes 5, 1, 2. Only HP below zero is passed over. A member at exactly
// zero is picked, and the action then ends without touching the log.
TEST_F(EnemyTurn, TargetPick) {
    const PickCase cases[] = {
        {"only slot 1 filled: every draw ends there", {A, 0, 0, 0, 0}, {1000, 0, 0, 0, 0}, 4, 1},
        {"a filled slot is kept", {A, B, C, 0, 0}, {1000, 1000, 1000, 0, 0}, 2, 2},
        {"a member below zero is passed over", {A, B, C, 0, 0}, {1000, 1000, -5, 0, 0}, 3, 1},
        {"empty, then down, then the next", {A, B, 0, 0, 0}, {-1, 1000, 0, 0, 0}, 5, 2},
        {"a member at exactly zero is picked and nothing happens", {A, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, 1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (int s = 1; s <= 5; ++s) {
            member(s, c.party[std::size_t(s - 1)], {.def = 50});
            m->cnhp[std::size_t(c.party[std::size_t(s - 1)])] = c.hp[std::size_t(s - 1)];
        }
        m->battletext = "前の行動";
        if (c.target) {
            ints({c.draw, 1});
            floats({1});
        } else {
            // The action stops right after the target draw, so no value for the spell chance may
            // be queued.
            ints({c.draw});
        }
        ebattlestart(*m, 1);
        if (c.target) {
            int hit = c.party[std::size_t(c.target - 1)];
            EXPECT_EQ(m->battletext, "E20の攻撃C" + std::to_string(hit) + "に50ダメージ");
        } else {
            EXPECT_EQ(m->battletext, "前の行動");
        }
    }
}

// With r as member AGI over enemy AGI, capped at 5, the rows fit a chance of 9 / (100 / r - 1): r
// = 5 gives 9 / 19, about 0.474, and r = 1 gives 9 / 99, about 0.091. Zero against zero counts as
// r = 5, zero against 100 gives no chance even on a roll of 0.
TEST_F(EnemyTurn, EvasionChance) {
    struct {
        const char* what;
        float cagi, eagi, u;
        bool evaded;
    } cases[] = {
        {"five times faster: 9 in 19 (below)", 500, 100, 0.47f, true},
        {"five times faster: 9 in 19 (above)", 500, 100, 0.48f, false},
        {"ten times faster is capped at five", 1000, 100, 0.47f, true},
        {"equal agility: 9 in 99 (below)", 100, 100, 0.0900f, true},
        {"equal agility: 9 in 99 (above)", 100, 100, 0.0910f, false},
        {"no agility on either side counts as the cap", 0, 0, 0.47f, true},
        {"a member without agility never evades", 0, 100, 0.0f, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        member(1, A, {.def = 50, .agi = c.cagi});
        m->eagi[1] = c.eagi;
        m->battletext = "E20の攻撃";
        floats({c.u});
        eact(*m, 1, 1);
        EXPECT_EQ(m->battletext, c.evaded ? "E20の攻撃C147は攻撃を回避しました" : "E20の攻撃C147に50ダメージ");
    }
}

// The roll is drawn even while a dodge entry is held, and the entry is used up although the roll
// alone would have evaded. The second attack then meets no entry and deals its 50.
TEST_F(EnemyTurn, DodgeEntryIsUsedUpByOneAttack) {
    cstatus(1, 4, 2, 3);
    floats({0});  // the roll would have evaded anyway
    eact(*m, 1, 1);
    EXPECT_EQ(ccode(1, 4), 0);
    m->battletext = "";
    floats({1});
    eact(*m, 1, 2);  // another enemy's attack now lands
    EXPECT_EQ(m->battletext, "C147に50ダメージ");
}

// An entry makes the enemy miss when the draw exceeds its limit: 50 for 111, 119 and 121, 80 for
// 112 and 90 for 128. The evasion roll is forced to 1, so a miss can only come from the entry,
// though the log words it as an evasion. The added 113 shows the tick: 1000 to 900 after eact,
// unchanged after eact2.
TEST_F(EnemyTurn, MissEntriesOfTheEnemy) {
    struct {
        const char* what;
        int code, roll;
        bool barrage, missed;
    } cases[] = {
        {"111 misses on 51", 111, 51, false, true},
        {"119 hits on 50", 119, 50, false, false},
        {"121 misses on 51", 121, 51, true, true},
        {"112 misses on 81", 112, 81, false, true},
        {"112 hits on 80", 112, 80, true, false},
        {"128 misses on 91", 128, 91, false, true},
        {"128 has no say in a barrage", 128, -1, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        member(1, A, {.def = 50});
        m->ejoutai1 = {};
        estatus(1, 2, c.code, 3);
        estatus(1, 3, 113, 3);
        m->ehp[1] = 1000;
        // A roll of -1 marks a case that draws no integer.
        if (c.roll >= 0) ints({c.roll});
        floats({1});
        m->battletext = "";
        if (c.barrage) eact2(*m, 1, 1);
        else eact(*m, 1, 1);
        EXPECT_EQ(m->battletext, c.missed ? "C147は攻撃を回避しました" : "C147に50ダメージ");
        EXPECT_FLOAT_EQ(m->ehp[1], c.barrage ? 1000 : 900) << "only the ordinary attack ticks the enemy";
    }
}

// The test never applies the member's entry itself; eact has to rebuild the bonus parts. DEF
// becomes 50 + 5 and the enemy's ATK 100 + 20, so the hit is 65 and 935 HP remain.
TEST_F(EnemyTurn, AttributeAdvantageRebuildsTheMemberAndPowersUp) {
    member(1, A, {.def = 50}, 3);
    cs->ezoku[kPlain] = 1;
    cstatus(1, 1, 7, 3);  // DEF + 10 %, applied with the rebuild
    floats({1});
    eact(*m, 1, 1);
    EXPECT_FLOAT_EQ(m->eatkup[1], 20);
    EXPECT_FLOAT_EQ(m->cnhp[A], 1000 - (120 - 55));
}

TEST_F(EnemyTurn, IncapacityAndDoubleActions) {
    // A plain enemy loses exactly one action to 126.
    estatus(1, 8, 126, 4);
    // One draw suffices: the target is picked before the incapacity is noticed, and the spell
    // chance is not asked for.
    ints({1});
    ebattlestart(*m, 1);
    EXPECT_EQ(m->battletext, "E20の攻撃状態異常により行動不能");
    EXPECT_EQ(ecode(1, 8), 0);
    ints({1, 1});
    floats({1});
    ebattlestart(*m, 1);
    EXPECT_EQ(m->battletext, "E20の攻撃C147に50ダメージ");

    // A disabled double-action enemy still makes its second action.
    estatus(2, 3, 127, 4);
    // The first value is the target of the lost action; the other two are the target and the spell
    // chance of the second one.
    ints({1, 1, 1});
    floats({1});
    ebattlestart(*m, 2);
    EXPECT_EQ(m->battletext, "E119の攻撃状態異常により行動不能E119の攻撃C147に50ダメージ");
    ints({1, 1, 1, 1});
    floats({1, 1});
    ebattlestart(*m, 2);
    EXPECT_EQ(m->battletext, "E119の攻撃C147に50ダメージE119の攻撃C147に50ダメージ");

    ASSERT_FALSE(played().empty());
    EXPECT_EQ(played().back().first, 5);
    EXPECT_FLOAT_EQ(played().back().second.x, 10 - 4.5f);
    EXPECT_FLOAT_EQ(played().back().second.y, 18);
}

// The chance is drawn even when the enemy has no spell, so two integers are forced in each row.
// With a negative spell id a draw of 70 ends the action before the opening line is written, and
// the old log stays.
TEST_F(EnemyTurn, SpellChance) {
    struct {
        const char* what;
        int spell, roll;
        std::string log;
    } cases[] = {
        {"70 or more casts", kNoList, 70, "E20の攻撃\n凍て風!"},
        {"below 70 attacks", kNoList, 69, "E20の攻撃C147に50ダメージ"},
        {"no spell: attacks", 0, 99, "E20の攻撃C147に50ダメージ"},
        {"a negative spell loses the action", -1, 70, "前の行動"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        cs->espell[kPlain] = c.spell;
        m->battletext = "前の行動";
        ints({1, c.roll});
        // Only an attack rolls evasion, and the damage word in the expected log tells which rows
        // need that value.
        if (c.log.find("ダメージ") != std::string::npos) floats({1});
        ebattlestart(*m, 1);
        EXPECT_EQ(m->battletext, c.log);
    }
}

// Nothing is forced, so both calls must return before the target draw: one for id 0, the other for
// an id that has no name.
TEST_F(EnemyTurn, EmptySlotNeverActs) {
    m->eno[3] = 0;
    m->battletext = "前の行動";
    ebattlestart(*m, 3);
    m->eno[3] = 300;  // an id without a name
    ebattlestart(*m, 3);
    EXPECT_EQ(m->battletext, "前の行動");
}

}  // namespace
}  // namespace yoi::test
