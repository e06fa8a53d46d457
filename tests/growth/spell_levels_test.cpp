// Live MP costs and powers of the spell cards.
#include <gtest/gtest.h>

#include "growth_fixture.h"
#include "growth/growth.h"

namespace yoi::test {
namespace {

using SpellLevels = GrowthFixture;

TEST_F(SpellLevels, CostAndPowerFollowTheLevel) {
    struct Case {
        int level, cost, growth;
        float power;
        float wantCost, wantPower;
    };
    // Cost is (level - 1) * base * 0.1 + base, so level 11 with base 8 gives 8 + 8 = 16. Power
    // grows by 1 % of its base for growth 1, 50 + 10 * 0.5 = 55, and otherwise is base * level,
    // 550. Level 0 runs through the same formulas and falls below the base.
    const Case cases[] = {
        {1, 8, 1, 50, 8, 50},
        {11, 8, 1, 50, 16, 55},   // 1 % of the base a level
        {11, 8, 2, 50, 16, 550},  // the whole base a level
        {11, 8, 0, 50, 16, 550},
        {0, 10, 1, 50, 9, 49.5f},  // never produced by play
        {0, 10, 2, 50, 9, 0},
        {3, 0, 1, 2, 0, 2.04f},
        // (level − 1) × cost wraps in 32 bits: 20000000 × 214 = 4280000000 − 2^32
        {20000001, 214, 2, 1, -14967296 * 0.1f + 214, 20000001.0f},
    };
    const int s = 100;
    for (const Case& k : cases) {
        m->cspecalv[s] = k.level;
        cs->skillmp[s] = k.cost;
        cs->cskill[s] = k.growth;
        cs->skillap[s] = k.power;
        specalv(*m);
        EXPECT_FLOAT_EQ(m->skillmp[s], k.wantCost) << "level " << k.level;
        EXPECT_FLOAT_EQ(m->skillap[s], k.wantPower) << "level " << k.level << " growth " << k.growth;
    }
}

TEST_F(SpellLevels, SlotFiveOfCharacterTwoAmplifiesSlotsThreeAndFour) {
    struct Case {
        float p9, p10, p11;
        float want9, want10;
    };
    // Ids 9, 10 and 11 are slots 3, 4 and 5 of character 2. Slot 5's power acts as a percentage:
    // 100 becomes 120 first, then slot 4 gains 20 % of that 120 and reaches 74, so the order of
    // the two steps matters.
    const Case cases[] = {
        {100, 50, 20, 120, 50 + 120 * 0.2f},  // slot 4 gets its share of the raised slot 3
        {100, 50, 0, 100, 50},
        {0, 50, 20, 0, 50},
    };
    // At level 1 a live power equals its definition; at level 0 these cards would have no power to
    // amplify.
    for (int s = 1; s < charaste::kSpells; ++s) m->cspecalv[std::size_t(s)] = 1;
    for (const Case& k : cases) {
        cs->skillap[9] = k.p9;
        cs->skillap[10] = k.p10;
        cs->skillap[11] = k.p11;
        specalv(*m);
        EXPECT_FLOAT_EQ(m->skillap[9], k.want9);
        EXPECT_FLOAT_EQ(m->skillap[10], k.want10);
        EXPECT_FLOAT_EQ(m->skillap[11], k.p11);
    }
}

TEST_F(SpellLevels, EverySpellIdIsComputedToTheLast) {
    // The highest spell id must not be missed by the loop bound: cost 20 + 2 and power 3 * 2.
    cs->skillmp[899] = 20;
    cs->skillap[899] = 3;
    cs->cskill[899] = 2;
    m->cspecalv[899] = 2;
    specalv(*m);
    EXPECT_FLOAT_EQ(m->skillmp[899], 22);
    EXPECT_FLOAT_EQ(m->skillap[899], 6);
}

}  // namespace
}  // namespace yoi::test
