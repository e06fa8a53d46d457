// Status conditions: their effects on the statistics, damage over time and the curse rolls.
#include <cmath>

#include "fixture.h"
#include "battle/battle.h"

namespace yoi::test {
namespace {

using Seven = std::array<float, 7>;  // HP, MP, ATK, DEF, AGI, INT, LUK

// Puts condition codes into numbered entries of a member and an enemy, runs the battle functions
// on them, and compares the bonus parts, the HP and the entries left behind. Both sides get the
// same base figures, so where the two columns of a table differ, the rules of the two sides
// differ. Entries belong to a slot, while a member's bonus parts and HP are indexed by character
// id. The curse tests force the random draw, which pins the chance from just below and just above.
class Conditions : public BattleTest {
protected:
    void SetUp() override {
        member(1, A, {.hp = 1000, .mp = 100, .atk = 100, .def = 50, .agi = 40, .intel = 30, .luk = 20});
        // Current HP lies below the base so that a row shows which of the two a code works on:
        // code 1 with power 2 gives the member 82 = 800 * 0.1 + 2, while code 101 with power 1
        // takes 101 = 1000 * 0.1 + 1.
        m->cnhp[A] = 800;
        enemy(1, 20, {.hp = 1000, .atk = 100, .def = 50, .agi = 40, .intel = 30, .luk = 20});
    }
    Seven partyBonus() const {
        return {m->chpup[A], m->cmpup[A], m->catkup[A], m->cdefup[A], m->cagiup[A], m->cintup[A], m->clukup[A]};
    }
    // The second place is a constant 0 because no MP bonus is read for enemies; the enemy column
    // of a table must keep 0 there.
    Seven enemyBonus() const {
        return {m->ehpup[1], 0, m->eatkup[1], m->edefup[1], m->eagiup[1], m->eintup[1], m->elukup[1]};
    }
};

void expectSeven(const Seven& got, const Seven& want) {
    for (std::size_t k = 0; k < 7; ++k) EXPECT_NEAR(got[k], want[k], 1e-4f) << "statistic " << k;
}

// The same code, power L and turn count go to both sides. The expected parts are absolute values,
// so a row holds only if the bonus parts start from zero.
struct EffectCase {
    int code;
    float L;
    int turns;
    Seven party;  // what the member's bonus parts gain (base HP 1000, current 800; 100, 50, 40, 30, 20)
    Seven enemy;  // what the enemy's gain (current HP 1000; 100, 50, 40, 30, 20)
};

// Power is added on top of the percentage, but not in every part. Code 13 with power 3 gives both
// sides ATK 100 * 0.2 + 3 = 23, yet DEF falls by 50 * 0.2 = 10 for the member and by 10 + 3 = 13
// for the enemy. The rows with empty braces expect seven zeros: those codes leave the statistics
// alone even with power 5.
TEST_F(Conditions, EffectsOnTheStatistics) {
    const EffectCase cases[] = {
        {1, 2, 4, {82, 0, 0, 7, 0, 0, 0}, {102, 0, 0, 7, 0, 0, 0}},
        {3, 1, 4, {0, 0, 0, 3.5f, 3, 0, 2}, {101, 0, 0, 6, 5, 0, 0}},
        {6, 1, 4, {0, 0, 11, 0, 0, 0, 0}, {0, 0, 11, 0, 0, 0, 0}},
        {10, 0, 4, {0, 0, 0, 0, 0, 0, 2}, {0, 0, 0, 0, 0, 0, 2}},
        {11, 0, 4, {0, 0, 40, 2.5f, 0, 0, 1}, {0, 0, 10, 0, 4, 0, 2}},
        {12, 1, 4, {0, 41, 6, 0, 0, 0, 2}, {0, 0, 11, 0, 0, 4, 3}},
        {13, 3, 4, {0, 0, 23, -10, 0, 0, 0}, {0, 0, 23, -13, 0, 0, 0}},
        {14, 10, 4, {0, 0, 10.08f, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 0}},
        {101, 1, 4, {-101, 0, -11, -6, -5, -4, -3}, {-101, 0, -11, -6, -5, -4, -3}},
        {123, 0, 4, {-200, 0, -20, -10, -8, -6, -4}, {0, 0, -10, -5, -4, -3, -2}},
        {124, 0, 4, {0, 0, -10, 0, -4, 0, 0}, {0, 0, 0, -5, -4, 0, 0}},
        {128, 0, 4, {0, 0, 0, 0, 0, 0, -6}, {0, 0, 0, 0, 0, 0, -6}},
        {2, 5, 4, {}, {}},
        {117, 5, 4, {}, {}},
        {126, 5, 4, {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        // GoogleTest runs SetUp once per test, not per row, so the loop calls it again to put the
        // base figures back.
        SetUp();
        m->cjoutai1 = {};
        m->ejoutai1 = {};
        cstatus(1, 3, c.code, c.turns, c.L);
        estatus(1, 3, c.code, c.turns, c.L);
        cjoutai(*m, 1);
        ejoutai(*m, 1);
        expectSeven(partyBonus(), c.party);
        expectSeven(enemyBonus(), c.enemy);
    }
}

// ejoutai adds to the HP part without clearing it: 1000 * 0.1 + 1 = 101 after one call, 202 after
// two. The second call still reckons from the 1000 stored HP, not from the raised total. Whoever
// starts a battle therefore has to zero this part.
TEST_F(Conditions, EnemyHpBonusGrowsAtEveryApplication) {
    estatus(1, 1, 1, 4, 1);
    ejoutai(*m, 1);
    ejoutai(*m, 1);
    EXPECT_FLOAT_EQ(m->ehpup[1], 2 * (1000 * 0.1f + 1));
}

// Entry 1 holds a curse that takes a tenth of DEF, entry 2 a blessing that adds a tenth. Character
// 78 loses the curse entry and keeps +5 from DEF 50; for the other character both stay and cancel
// out to 0.
TEST_F(Conditions, CharacterSeventyEightShakesOffCurses) {
    struct {
        int c;
        int codeLeft;
        float def;
    } cases[] = {{78, 0, 5}, {A, 113, 5 - 5}};
    for (const auto& c : cases) {
        member(1, c.c, {.def = 50});
        m->cjoutai1 = {};
        cstatus(1, 1, 113, 3);
        cstatus(1, 2, 7, 3);
        cjoutai(*m, 1);
        EXPECT_EQ(ccode(1, 1), c.codeLeft);
        EXPECT_EQ(ccode(1, 2), 7) << "blessings stay";
        EXPECT_FLOAT_EQ(m->cdefup[std::size_t(c.c)], c.def);
    }
}

struct TickCase {
    const char* what;
    std::vector<int> codes;
    float hp, after;
};

// Each damaging entry multiplies the HP left by the one before: 113 then 118 takes 1000 to 900 and
// then to 720. A stored HP of -100 has to stay as it is, since multiplying it by 0.9 would bring
// it up to -90.
TEST_F(Conditions, DamageOverTime) {
    // Kept as a subtraction because in float the result is about ten units in the last place away
    // from 0.01f, and EXPECT_FLOAT_EQ allows only four.
    const float f117 = 1.0f - 0.99f;
    const TickCase cases[] = {
        {"117 leaves a hundredth", {117}, 1000, 1000 * f117},
        {"two 117 entries multiply", {117, 117}, 1000, 1000 * f117 * f117},
        {"113 then 118", {113, 118}, 1000, 1000 * 0.9f * 0.8f},
        {"116 and 125 as 113", {116, 125}, 1000, 1000 * 0.9f * 0.9f},
        {"a stored HP below zero is not raised", {113, 117}, -100, -100},
        {"codes without damage", {111, 126, 6}, 1000, 1000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        m->cjoutai1 = {};
        m->ejoutai1 = {};
        int j = 1;
        for (int code : c.codes) {
            cstatus(1, j, code);
            estatus(1, j, code);
            ++j;
        }
        m->cnhp[A] = c.hp;
        m->ehp[1] = c.hp;
        cjoutaidame(*m, 1);
        ejoutaidame(*m, 1);
        EXPECT_FLOAT_EQ(m->cnhp[A], c.after);
        EXPECT_FLOAT_EQ(m->ehp[1], c.after);
    }
    // The rows use f117 on the expected side, so this line ties the factor to a plain number: 1000
    // HP drop to about 10.
    EXPECT_NEAR(1000 * f117, 10, 1e-3f);
}

// The curse number x is stored as code 100 + x. With b = 1 the entry already holds that curse and
// is renewed; with b = 2 it starts empty. u is the forced roll.
struct CurseCase {
    const char* what;
    float eint, cint, h;
    int x, b;
    int turnsBefore;
    float u;
    bool lands;
    int turnsAfter;
};

// The rows fit a chance of one over the ratio (eint + h) / cint. For 1000 against 100 the ratio is
// 10: capped at 4 it gives 0.25, so 0.24 lands and 0.26 fails; capped at 2 it gives 0.5; uncapped
// it gives 0.1. With 50 + 50 against 50 the ratio is 2, so 0.51 fails.
TEST_F(Conditions, PartyCurseRoll) {
    const CurseCase cases[] = {
        {"renewal adds four turns", 10, 100, 0, 3, 1, 2, 0.9f, true, 6},
        {"a fresh curse starts from zero", 10, 100, 0, 3, 2, -3, 0.9f, true, 4},
        {"ratio 10 is capped at 4 for curses 1..15: lands", 1000, 100, 0, 3, 2, 0, 0.24f, true, 4},
        {"ratio 10 is capped at 4 for curses 1..15: fails", 1000, 100, 0, 3, 2, 0, 0.26f, false, 0},
        {"curse 20 is capped at 2: lands", 1000, 100, 0, 20, 2, 0, 0.49f, true, 4},
        {"curse 28 is capped at 2: fails", 1000, 100, 0, 28, 2, 0, 0.51f, false, 0},
        {"curse 17 is not capped", 1000, 100, 0, 17, 2, 0, 0.11f, false, 0},
        {"curse 17 is not capped: lands", 1000, 100, 0, 17, 2, 0, 0.09f, true, 4},
        {"the card's power adds to the resistance", 50, 50, 50, 16, 2, 0, 0.51f, false, 0},
        {"no intelligence anywhere: never lands", 0, 0, 0, 3, 2, 0, 0.0f, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        m->ejoutai1 = {};
        m->eint[1] = c.eint;
        m->cint[A] = c.cint;
        estatus(1, 7, c.b == 1 ? 100 + c.x : 0, c.turnsBefore, 0);
        floats({c.u});
        joutaihuyo(*m, 1, 1, c.x, c.b, 7, c.h);
        EXPECT_EQ(ecode(1, 7), c.lands || c.b == 1 ? 100 + c.x : 0);
        // A renewal adds to what is left, 2 + 4 = 6, while a fresh curse ignores the old count: -3
        // becomes 4, not 1. A failed roll leaves the count untouched.
        EXPECT_EQ(m->ejoutait[std::size_t(at(1, 7))], c.lands ? c.turnsAfter : c.turnsBefore);
        EXPECT_FLOAT_EQ(m->ejoutailv[std::size_t(at(1, 7))], c.lands ? c.h : 0);
    }
}

// The rows fit a chance of eint / (2 * cint): equal intelligence gives 0.5, and a roll of exactly
// 0.5 already fails; 400 against 100 gives 0.125, between 0.12 and 0.13; 50 against 100 gives 1.
// With zero on both sides even a roll of 0 fails.
TEST_F(Conditions, EnemyCurseRoll) {
    struct {
        float cint, eint, u;
        bool lands;
    } cases[] = {
        {100, 100, 0.49f, true}, {100, 100, 0.5f, false},  {50, 100, 0.999f, true},
        {400, 100, 0.12f, true}, {400, 100, 0.13f, false}, {0, 0, 0, false},
    };
    for (const auto& c : cases) {
        m->cjoutai1 = {};
        m->cint[A] = c.cint;
        m->eint[1] = c.eint;
        floats({c.u});
        ejoutaihuyo(*m, 1, 1, 18, 0, 5);
        EXPECT_EQ(ccode(1, 5), c.lands ? 118 : 0);
        if (c.lands) {
            EXPECT_EQ(m->cjoutait[std::size_t(at(1, 5))], 4);
            EXPECT_FLOAT_EQ(m->cjoutailv[std::size_t(at(1, 5))], 1);
        }
    }
}

}  // namespace
}  // namespace yoi::test
