// Base parts from level and boosts, and the bonus parts rebuilt by steup.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "growth_fixture.h"
#include "growth/growth.h"

namespace yoi::test {
namespace {

using Stats = GrowthFixture;

TEST_F(Stats, BasePartsGrowWithLevelAndCrossedBoosts) {
    struct Case {
        const char* what;
        float level;
        int boosts;
        std::array<int, 7> def;  // HP MP ATK DEF AGI INT LUK
        Seven want;
    };
    const Case cases[] = {
        // 10 × 50 × 0.1 + 50 + 100 × 0.1 = 110
        {"level 10, two boosts", 10, 2, {50, 50, 50, 50, 50, 50, 50}, {110, 110, 110, 110, 110, 110, 110}},
        // a boost adds a tenth of intelligence to agility and a tenth of agility to intelligence
        {"crossed boost", 0, 1, {0, 0, 0, 0, 40, 90, 0}, {0, 0, 0, 0, 40 + 9, 90 + 4, 0}},
        {"level 1, no boost", 1, 0, {1000, 300, 120, 80, 40, 90, 10}, {1100, 330, 132, 88, 44, 99, 11}},
        // 100000 × 50000 wraps in 32 bits to 705032704 before it becomes a float
        {"boost product wraps", 0, 50000, {100000, 0, 0, 0, 0, 0, 0}, {100000 + 70503270.4f, 0, 0, 0, 0, 0, 0}},
    };
    for (const Case& k : cases) {
        const int c = 7;
        setDefinition(c, k.def);
        m->clv[c] = k.level;
        m->mplas[c] = k.boosts;
        ste2(*m, c);
        expectSeven(base(c), k.want, k.what);
    }
}

TEST_F(Stats, OwnPassivesAddTheirPowerToTheirStatistics) {
    struct Case {
        int c;
        int spell;
        Seven want;  // bonus parts with the spell's power 5 and base parts 0
    };
    const Case cases[] = {
        {8, 48, {5, 5, 5, 0, 0, 0, 0}},    // listed under HP, MP and attack
        {41, 244, {5, 5, 5, 5, 5, 5, 5}},  // all seven
        {1, 6, {0, 0, 5, 0, 0, 0, 0}},     // slot 6 counts too
        {25, 150, {5, 0, 0, 5, 0, 0, 5}},  // HP, defence and luck
        {1, 1, {0, 0, 0, 0, 0, 0, 0}},     // not listed
        {2, 6, {0, 0, 0, 0, 0, 0, 0}},     // listed, but not one of character 2's spells
    };
    for (const Case& k : cases) {
        m->skillap.fill(0);
        m->skillap[std::size_t(k.spell)] = 5;
        m->chpup[std::size_t(k.c)] = 99;  // stale bonus from a battle: rebuilt from nothing
        steup(*m, k.c, 1);
        expectSeven(bonus(k.c), k.want, ("spell " + std::to_string(k.spell)).c_str());
    }
}

TEST_F(Stats, SlayersTestTheTargetedEnemy) {
    struct Case {
        int c, spell;
        const char* race;
        int attr;
        float want;  // attack bonus with base attack 100 and power 7
    };
    const Case cases[] = {
        {3, 18, "人", 0, 100 * 0.1f + 7},
        {3, 18, "妖精", 0, 0},
        {9, 54, "妖怪", 0, 17},
        {9, 54, "妖精", 0, 17},
        {18, 108, "人・霊", 0, 0},
        {83, 497, "", 3, 17},
        {52, 310, "", 1, 7 + 17},  // also an own passive: adds its power either way
        {52, 310, "", 2, 7},
    };
    m->eno = {0, 0, 200, 0, 0};
    m->bmark = 2;
    for (const Case& k : cases) {
        cs->esyu[200] = k.race;
        cs->ezoku[200] = k.attr;
        m->skillap.fill(0);
        m->skillap[std::size_t(k.spell)] = 7;
        m->catk[std::size_t(k.c)] = 100;
        steup(*m, k.c, 1);
        EXPECT_FLOAT_EQ(m->catkup[std::size_t(k.c)], k.want) << "spell " << k.spell << " against " << k.race;
    }
}

TEST_F(Stats, AttackGrowsWithPartyMembersOfSomeRaces) {
    const int human = 7, youkai = 9, demon = 10;
    cs->csyu[human] = "人";
    cs->csyu[youkai] = "妖怪";
    cs->csyu[demon] = "魔";
    m->catk[human] = 200;
    m->catk[youkai] = 100;
    m->catk[demon] = 300;
    struct Case {
        int c;
        float want;
    };
    const Case cases[] = {{45, 200 * 0.02f + 100 * 0.02f}, {82, 100 * 0.02f + 300 * 0.02f}, {44, 0}};
    for (const Case& k : cases) {
        party({k.c, human, youkai, demon});
        steup(*m, k.c, 1);
        EXPECT_FLOAT_EQ(m->catkup[std::size_t(k.c)], k.want) << "character " << k.c;
    }
}

TEST_F(Stats, StatusBoundBonusReadsTheBlockOfTheGivenSlot) {
    m->cjoutai1[25] = 16;  // party slot 2's block is 21..39
    m->cjoutait[25] = 3;
    m->cjoutai1[26] = 15;  // another condition: ignored
    m->cjoutait[26] = 8;
    m->skillap[617] = 4;
    m->skillap[624] = 2;  // 624 is also one of 104's own MP passives
    struct Case {
        int c, slot;
        Seven want;
    };
    const Case cases[] = {
        {103, 2, {0, 0, 12, 12, 12, 12, 12}}, {103, 1, {0, 0, 0, 0, 0, 0, 0}}, {104, 2, {0, 2, 6, 6, 6, 6, 6}},
        {104, 3, {0, 2, 0, 0, 0, 0, 0}},      {102, 2, {0, 0, 0, 0, 0, 0, 0}},
    };
    for (const Case& k : cases) {
        steup(*m, k.c, k.slot);
        const std::string what = "character " + std::to_string(k.c) + " slot " + std::to_string(k.slot);
        expectSeven(bonus(k.c), k.want, what.c_str());
    }
}

TEST_F(Stats, PartyPassivesGiveEveryoneAShareOfTheirOwnBase) {
    const int c = 30;  // not in the party
    setBase(c, {1000, 500, 300, 200, 100, 50, 400});
    m->skillap[22] = 5;   // character 4: attack 1 %
    m->skillap[24] = 1;   // character 4: luck 1 %
    m->skillap[214] = 2;  // character 36: HP 3 %
    party({4, 36});
    steup(*m, c, 1);
    // 23 (agility) and 215 (MP) also sit with the two and add their share with power 0
    expectSeven(bonus(c), {30 + 2, 15, 3 + 5, 0, 1, 0, 4 + 1}, "party 4 and 36");
}

TEST_F(Stats, TwoTriggersGiveTwoSynergySteps) {
    const int c = 17;
    setBase(c, {1000, 500, 300, 200, 100, 50, 400});
    m->skillap[90] = 1;  // slot 6 of 15
    m->skillap[96] = 2;  // slot 6 of 16
    party({15, 16});
    steup(*m, c, 1);
    // two steps of 2 % of each base part plus the slot-6 power; 16's spell 95 is an MP party passive (3 %)
    expectSeven(bonus(c),
                {20 + 1 + 20 + 2, 10 + 1 + 10 + 2 + 15, 6 + 1 + 6 + 2, 4 + 1 + 4 + 2, 2 + 1 + 2 + 2, 1 + 1 + 1 + 2,
                 8 + 1 + 8 + 2},
                "17 with 15 and 16");
}

TEST_F(Stats, SynergiesFollowTheirConditionsAndTriggers) {
    struct Case {
        const char* what;
        int c;
        const char* race;
        int attr;
        std::vector<int> partyIds;
        std::vector<std::pair<int, float>> powers;
        Seven want;  // base parts are 0: only the powers show
    };
    const Case cases[] = {
        {"21 brings 13's slot 6 to 20", 20, "", 0, {21}, {{78, 1}}, {1, 1, 1, 1, 1, 1, 1}},
        {"13 alone brings nothing", 20, "", 0, {13}, {{78, 1}}, {0, 0, 0, 0, 0, 0, 0}},
        {"attribute 2 takes 57's slot 5", 50, "", 2, {57}, {{341, 1}}, {1, 1, 1, 1, 1, 1, 1}},
        {"attribute 3 takes 131's slot 4", 50, "", 3, {131}, {{784, 1}}, {1, 1, 1, 1, 1, 1, 1}},
        {"attribute 4, three triggers",
         50,
         "",
         4,
         {69, 87, 133},
         {{414, 1}, {522, 1}, {796, 1}},
         {3, 3, 3, 3, 3, 3, 3}},
        {"wrong attribute", 50, "", 1, {57, 131}, {{341, 1}, {784, 1}}, {0, 0, 0, 0, 0, 0, 0}},
        {"god takes 136's slot 5", 50, "神", 0, {136}, {{815, 1}}, {1, 1, 1, 1, 1, 1, 1}},
        {"demon takes 136's slot 6", 50, "魔", 0, {136}, {{815, 1}, {816, 1}}, {1, 1, 1, 1, 1, 1, 1}},
        {"a mixed race matches no race rule",
         50,
         "人・霊",
         0,
         {136, 67, 43, 59, 62},
         {{815, 1}, {401, 1}, {257, 1}, {354, 1}, {372, 1}},
         {0, 0, 0, 0, 0, 0, 0}},
        {"fairy with 62: synergy and attack extra", 50, "妖精", 0, {62}, {{372, 1}, {371, 10}}, {1, 1, 11, 1, 1, 1, 1}},
        {"fairy with 63: MP extra", 50, "妖精", 0, {63}, {{378, 1}, {377, 10}}, {1, 11, 1, 1, 1, 1, 1}},
        {"demon with 71: attack from 371", 50, "魔", 0, {71}, {{371, 10}}, {0, 0, 10, 0, 0, 0, 0}},
        {"youkai with 71 and 59", 50, "妖怪", 0, {71, 59}, {{371, 10}, {354, 1}}, {1, 1, 11, 1, 1, 1, 1}},
    };
    for (const Case& k : cases) {
        m->skillap.fill(0);
        for (auto [s, p] : k.powers) m->skillap[std::size_t(s)] = p;
        cs->csyu[std::size_t(k.c)] = k.race;
        cs->czoku[std::size_t(k.c)] = k.attr;
        party(std::initializer_list<int>{});
        for (std::size_t p = 0; p < k.partyIds.size(); ++p) m->mno[p + 1] = k.partyIds[p];
        steup(*m, k.c, 1);
        expectSeven(bonus(k.c), k.want, k.what);
    }
}

TEST_F(Stats, EmptySlotCharacterGetsOnlyThePartyBonuses) {
    m->chpup[0] = 9;
    m->skillap[22] = 5;  // character 4's attack party passive
    m->skillap[6] = 3;   // an own passive of character 1, which character 0 does not own
    party({0, 4});
    steup(*m, 0, 1);
    expectSeven(bonus(0), {0, 0, 5, 0, 0, 0, 0}, "character 0");
}

}  // namespace
}  // namespace yoi::test
