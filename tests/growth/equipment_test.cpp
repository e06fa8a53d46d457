// Equipment bonuses added on top of the rebuilt bonus parts.
#include <gtest/gtest.h>

#include <string>

#include "growth_fixture.h"
#include "growth/growth.h"

namespace yoi::test {
namespace {

struct Equipment : GrowthFixture {
    static constexpr int c = 20;
    Equipment() { setBase(c, {1000, 500, 3000, 400, 1000, 200, 100}); }
    void wear(int slot, int equip, int rarity, int level) {
        cs->soubirea[std::size_t(equip)] = rarity;
        m->csoubi[std::size_t(6 * c - 6 + slot)] = equip;
        m->csoubilv[std::size_t(6 * c - 6 + slot)] = level;
    }
};

TEST_F(Equipment, EachRuleAddsItsShareOfTheBaseParts) {
    struct Case {
        int equip, rarity, level;
        const char* race;
        int attr;
        Seven want;  // on base HP 1000, MP 500, ATK 3000, DEF 400, AGI 1000, INT 200, LUK 100
    };
    const Case cases[] = {
        {1, 4, 1, "", 0, {0, 0, 120, 0, 0, 0, 0}},
        {1, 4, 2, "", 0, {0, 0, 240, 0, 0, 0, 0}},
        {9, 4, 1, "", 0, {0, 0, 120 + 180, 0, 0, 0, 0}},  // attack secondary
        {9, 2, 1, "", 0, {0, 0, 60, 0, 0, 0, 0}},         // rarity 2: no secondary
        {9, 1, 1, "", 0, {0, 0, 30 - 90, 0, 0, 0, 0}},    // below 2 the secondary takes away
        {87, 3, 1, "", 2, {0, 0, 0, 100, 30, 0, 0}},      // agility main and a quarter of defence
        {87, 3, 1, "", 3, {0, 0, 0, 0, 30, 0, 0}},
        {113, 5, 1, "", 0, {0, 0, 0, 0, 0, 0, 0}},
        {119, 7, 3, "神", 5, {0, 0, 0, 0, 0, 0, 0}},
        {12, 4, 1, "", 0, {0, 0, 120, 24, 0, 0, 6}},  // defence and luck secondaries
        {65, 4, 1, "", 0, {0, 20, 180, 0, 0, 0, 6}},  // MP main, attack and luck secondaries
        {35, 2, 1, "", 0, {30, 15, 60 + 90, 12, 30, 6, 3}},
        {43, 3, 1, "", 0, {30 + 50, 25, 150, 20, 50, 10, 5}},
        {3, 4, 1, "魔", 0, {0, 0, 120 + 300, 0, 0, 0, 0}},
        {3, 4, 1, "人", 0, {0, 0, 120, 0, 0, 0, 0}},
        {22, 3, 1, "霊", 0, {0, 0, 90 + 150, 0, 0, 0, 0}},
        {22, 3, 1, "人・霊", 0, {0, 0, 90, 0, 0, 0, 0}},
        {68, 2, 1, "", 4, {100, 10 + 50, 300, 40, 100, 20, 10}},
        {111, 3, 1, "魔", 0, {100, 50, 300, 40, 100, 20, 3 + 10}},
        {4, 4, 1, "", 2, {0, 0, 120 + 300, 0, 0, 0, 0}},
        {97, 3, 1, "", 4, {50, 25, 150, 20, 50, 6 + 10, 5}},
    };
    for (const Case& k : cases) {
        for (auto bonus :
             {&main::chpup, &main::cmpup, &main::catkup, &main::cdefup, &main::cagiup, &main::cintup, &main::clukup})
            (m->*bonus)[c] = 0;
        cs->csyu[c] = k.race;
        cs->czoku[c] = k.attr;
        wear(1, k.equip, k.rarity, k.level);
        soubisteup(*m, c);
        expectSeven(
            bonus(c), k.want,
            ("equipment " + std::to_string(k.equip) + " rarity " + std::to_string(k.rarity) + " " + k.race).c_str());
    }
}

TEST_F(Equipment, FiveSlotsCountTheSixthNeverAndNothingIsCleared) {
    wear(1, 1, 4, 1);
    wear(5, 1, 4, 1);
    m->csoubi[6 * c] = 1;  // index 6c belongs to no slot
    m->csoubilv[6 * c] = 1;
    m->csoubi[6 * c - 6 + 3] = 500;  // not an equipment id
    soubisteup(*m, c);
    EXPECT_FLOAT_EQ(m->catkup[c], 240);
    soubisteup(*m, c);  // it only adds: steup must run in between
    EXPECT_FLOAT_EQ(m->catkup[c], 480);
}

TEST_F(Equipment, NoEquipmentAndCharacterZeroGetNothing) {
    soubisteup(*m, c);
    expectSeven(bonus(c), {0, 0, 0, 0, 0, 0, 0}, "nothing worn");
    // character 1's slots sit at 1..5; character 0 must not read anything before them
    cs->soubirea[1] = 4;
    for (int i = 0; i <= 6; ++i) m->csoubi[std::size_t(i)] = 1, m->csoubilv[std::size_t(i)] = 1;
    m->catk[0] = 3000;
    soubisteup(*m, 0);
    EXPECT_FLOAT_EQ(m->catkup[0], 0);
}

}  // namespace
}  // namespace yoi::test
