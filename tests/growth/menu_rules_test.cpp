// The rules behind the menu screens: items, levels and their price, spell card levels, the equipment
// store's moves and sort, the gacha draw.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "growth_fixture.h"
#include "growth/growth.h"

namespace yoi::test {
namespace {

using std::size_t;

// Runs the menu rules directly on the shared state in m and cs, without any screen. Each test sets
// the arrays a rule reads, calls the rule, and checks both its result and what it had to leave
// alone. Party slots 1 and 2 hold characters 7 and 8 and slot 3 stays empty, which the item and
// experience tests rely on. Rules that draw get their numbers from ts.rng, where a forced value
// still queued afterwards proves that no draw took place.
struct MenuRules : GrowthFixture {
    MenuRules() { party({7, 8}); }
    // Character c with maximum HP and MP 200/100 and the given current values.
    void member(int c, float hp, float mp) {
        m->chp[size_t(c)] = 200, m->cmp[size_t(c)] = 100;
        m->cnhp[size_t(c)] = hp, m->cnmp[size_t(c)] = mp;
    }
};

TEST_F(MenuRules, AnItemIsSpentOnlyWhenItsEffectApplies) {
    struct Case {
        const char* what;
        int item, count, slot;
        float hp, mp;  // of character 7 (slot 1) before
        bool used;
        float hpAfter, mpAfter;
    };
    // With maxima of 200 HP and 100 MP, a tenth is 20 HP or 10 MP and a twentieth is 10 HP or 5
    // MP. The bell adds its tenth to the negative value, so -30 becomes -10 and not 20. MP items
    // work on a fallen member too, while the salve and the strawberry dumpling do not.
    const Case cases[] = {
        {"salve heals a tenth", 1, 2, 1, 50, 10, true, 70, 10},
        {"salve caps at the maximum", 1, 2, 1, 195, 10, true, 200, 10},
        {"salve on a fallen member", 1, 2, 1, 0, 10, false, 0, 10},
        {"salve below zero is fallen too", 1, 2, 1, -30, 10, false, -30, 10},
        {"spirit water restores a tenth of MP", 2, 1, 1, 0, 95, true, 0, 100},
        {"the bell revives a fallen member", 3, 1, 1, -30, 10, true, -10, 10},
        {"strawberry dumpling heals a twentieth", 4, 1, 1, 50, 10, true, 60, 10},
        {"strawberry dumpling on a fallen member", 4, 1, 1, 0, 10, false, 0, 10},
        {"berry dumpling restores a twentieth of MP", 5, 3, 1, 0, 10, true, 0, 15},
        {"none left", 1, 0, 1, 50, 10, false, 50, 10},
        {"a count already below zero", 3, -1, 1, 50, 10, false, 50, 10},
        {"an empty party slot", 3, 1, 3, 50, 10, false, 50, 10},
        {"the shop's currency is no consumable", 11, 4, 1, 50, 10, false, 50, 10},
        {"a quest proof is not eaten", 13, 1, 1, 50, 10, false, 50, 10},
        {"item 0", 0, 1, 1, 50, 10, false, 50, 10},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        member(7, k.hp, k.mp);
        m->itemno.fill(0);
        m->itemno[size_t(k.item)] = k.count;
        EXPECT_EQ(itemuse(*m, k.item, k.slot), k.used);
        EXPECT_EQ(m->itemno[size_t(k.item)], k.used ? k.count - 1 : k.count);
        EXPECT_FLOAT_EQ(m->cnhp[7], k.hpAfter);
        EXPECT_FLOAT_EQ(m->cnmp[7], k.mpAfter);
        // Slot 3 maps to character 0, so a rule that skipped the check for an empty slot would
        // write here.
        EXPECT_FLOAT_EQ(m->cnhp[0], 0) << "the empty entry is never healed";
    }
}

TEST_F(MenuRules, ABonusKeepsAMemberUpAndCapsAtTheBaseMaximum) {
    // Whether a member is up depends on current HP plus bonus, here -5 + 10 = 5. The dumpling then
    // adds 10 to the stored value alone: -5 becomes 5.
    member(8, -5, 0);
    m->chpup[8] = 10;  // live HP 5: up
    m->itemno[4] = 1;
    EXPECT_TRUE(itemuse(*m, 4, 2));
    EXPECT_FLOAT_EQ(m->cnhp[8], 5);
    m->itemno[4] = 1;
    // 199 + 10 would be 209. The cap is the base maximum of 200, not 210 with the bonus.
    m->cnhp[8] = 199;
    EXPECT_TRUE(itemuse(*m, 4, 2));
    EXPECT_FLOAT_EQ(m->cnhp[8], 200) << "capped at the base maximum, the bonus on top";
}

TEST_F(MenuRules, TheLastItemCannotBeUsedTwice) {
    member(7, 50, 10);
    m->itemno[4] = 1;
    EXPECT_TRUE(itemuse(*m, 4, 1));
    EXPECT_FALSE(itemuse(*m, 4, 1));
    EXPECT_EQ(m->itemno[4], 0);
    EXPECT_FLOAT_EQ(m->cnhp[7], 60);
}

// The price never wraps: a price beyond 32 bits is not offered, so a purchase never adds money.
TEST_F(MenuRules, LevelUpPriceIn64BitsAndOnlyOfferedWhereItFits) {
    struct Case {
        int lv1, lv2;
        std::int64_t price;
        bool offered;  // with all the money a save may hold
    };
    // The price is (lv1 + lv2 * 999999999) * 5000. Level 429496 gives 2,147,480,000, just under
    // the 32-bit limit of 2,147,483,647, and one level more goes past it.
    const Case cases[] = {
        {1, 0, 5000, true},
        {430, 0, 2150000, true},
        {429496, 0, 2147480000, true},   // the last level whose price fits 32 bits
        {429497, 0, 2147485000, false},  // wrapped to -2,147,482,296 in 32 bits
        {999999999, 0, 4999999995000, false},
        {1, 1, 5000000000000, false},          // (1 + 999999999) * 5000
        {INT_MAX, INT_MAX, INT64_MAX, false},  // held at the top, never wrapped
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.lv1 << " + " << k.lv2 << " * 999999999");
        m->clv1[3] = k.lv1;
        m->clv2[3] = k.lv2;
        // This covers the dearer refused prices such as 4,999,999,995,000 as well, so there the
        // refusal comes from the price limit and not from an empty wallet.
        m->money = 1e15f;
        EXPECT_EQ(lvupprice(*m, 3), k.price);
        EXPECT_EQ(lvupoffered(*m, 3), k.offered);
        EXPECT_EQ(lvupbuy(*m, 3), k.offered);
        // Not a strict comparison: floats near 1e15 lie about 67 million apart, so subtracting
        // 5000 leaves the value as it was.
        EXPECT_LE(m->money, 1e15f);
        EXPECT_EQ(m->clv1[3], k.offered ? k.lv1 + 1 : k.lv1);
    }
}

TEST_F(MenuRules, BuyingALevelNeedsTheMoneyAndGivesNoPoint) {
    setDefinition(3, {100, 50, 20, 20, 20, 20, 20});
    m->clv1[3] = 1;
    clvset(*m, 3);
    m->cexp[3] = 7;
    m->money = 4999;
    EXPECT_FALSE(lvupbuy(*m, 3));
    EXPECT_EQ(m->clv1[3], 1);
    // Exactly the price of two levels, 5000 + 10000, so the second purchase also shows that a
    // wallet equal to the price is enough.
    m->money = 15000;
    EXPECT_TRUE(lvupbuy(*m, 3));
    EXPECT_TRUE(lvupbuy(*m, 3));  // 5000 then 10000
    EXPECT_FALSE(lvupbuy(*m, 3));
    EXPECT_FLOAT_EQ(m->money, 0);
    EXPECT_EQ(m->clv1[3], 3);
    EXPECT_FLOAT_EQ(m->clv[3], 3);
    EXPECT_FLOAT_EQ(m->chp[3], 3 * 100 * 0.1f + 100) << "base parts follow the new level";
    // Bought levels give no spell card point and leave the experience alone, unlike levels gained
    // through lvcatchup.
    EXPECT_FLOAT_EQ(m->csp[3], 0);
    EXPECT_FLOAT_EQ(m->cexp[3], 7);
}

TEST_F(MenuRules, ExperienceCatchesUpOneLevelAPass) {
    // A level costs ten times its number in experience. 54 pays 20 and leaves 34, then pays 30 and
    // leaves 4, which is short of the 40 for level 5.
    m->clv1[7] = 2, m->cexp[7] = 20 + 30 + 4;  // covers level 2 -> 3 (20) and 3 -> 4 (30)
    m->clv1[8] = 5, m->cexp[8] = 49;           // short by one
    m->clv1[9] = 1, m->cexp[9] = 100;          // not in the party
    const int levels7[] = {3, 4, 4};
    const float exp7[] = {34, 4, 4};
    for (int pass = 0; pass < 3; ++pass) {
        lvcatchup(*m);
        EXPECT_EQ(m->clv1[7], levels7[pass]) << "pass " << pass;
        EXPECT_FLOAT_EQ(m->cexp[7], exp7[pass]) << "pass " << pass;
        EXPECT_FLOAT_EQ(m->clv[7], float(levels7[pass]));
    }
    // One point for each of the two levels gained; the third pass, which raised nothing, adds
    // none.
    EXPECT_FLOAT_EQ(m->csp[7], 2);
    EXPECT_EQ(m->clv1[8], 5);
    EXPECT_EQ(m->clv1[9], 1);
    EXPECT_EQ(m->clv1[0], 0) << "empty slots are skipped";
}

TEST_F(MenuRules, SpellCardPoints) {
    // Character c owns cards 6c-5 to 6c, so character 4 has 19 to 24 and its card 2 is index 20.
    const int card = 6 * 4 - 6 + 2;  // card 2 of character 4
    cs->skillap[size_t(card)] = 5;
    struct Case {
        const char* what;
        float points;
        int level;
        bool ten;  // the "+10" rule, else the single one
        int passes;
        float pointsAfter;
        int levelAfter;
    };
    // The +10 rule needs more than ten points: 35 goes to 25, 15 and 5, and the level from 1 to
    // 31. The level limit is tested before raising, so 9999999 may still jump to 10000009, and the
    // next pass is refused with 15 points left.
    const Case cases[] = {
        {"+10 with exactly ten does nothing", 10, 1, true, 1, 10, 1},
        {"+10 held three passes with 35", 35, 1, true, 3, 5, 31},
        {"+10 held on, stops above ten", 35, 1, true, 5, 5, 31},
        {"ten singles spend ten", 10, 1, false, 10, 0, 11},
        {"a single with none", 0, 1, false, 1, 0, 1},
        {"the last level that may be raised", 5, 9999999, false, 3, 4, 10000000},
        {"+10 from the last level that may be raised", 25, 9999999, true, 2, 15, 10000009},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        m->csp[4] = k.points;
        m->cspecalv[size_t(card)] = k.level;
        // Powers must match the starting level first, because the last check also runs for cases
        // where no raise happens.
        specalv(*m);
        for (int p = 0; p < k.passes; ++p) k.ten ? specaup10(*m, 4, 2) : specaup(*m, 4, 2);
        EXPECT_FLOAT_EQ(m->csp[4], k.pointsAfter);
        EXPECT_EQ(m->cspecalv[size_t(card)], k.levelAfter);
        EXPECT_FLOAT_EQ(m->skillap[size_t(card)], 5.0f * float(k.levelAfter)) << "powers recomputed";
    }
}

TEST_F(MenuRules, PointResetGivesBackTheLevelMinusOne) {
    m->clv1[4] = 20;
    clvset(*m, 4);
    // These 3 points are replaced, not added to: level 20 gives 19 points, not 22. The card levels
    // of 9 do not count towards the refund either.
    m->csp[4] = 3;
    for (int k = 19; k <= 24; ++k) m->cspecalv[size_t(k)] = 9;
    m->cspecalv[25] = 4;  // character 5's first card
    cs->skillap[19] = 2;
    specalv(*m);
    spreset(*m, 4);
    EXPECT_FLOAT_EQ(m->csp[4], 19);
    for (int k = 19; k <= 24; ++k) EXPECT_EQ(m->cspecalv[size_t(k)], 1) << "card " << k;
    EXPECT_EQ(m->cspecalv[25], 4);
    EXPECT_FLOAT_EQ(m->skillap[19], 2);
}

// Gives six ids three rarities in pairs, so a sort meets both different and equal ones. Slots
// filled by fill hold level 1, which lets a test recognise a piece with another level.
struct Store : GrowthFixture {
    Store() {
        for (int e = 1; e <= 6; ++e) cs->soubirea[size_t(e)] = (e + 1) / 2;  // ids 1,2 -> 1; 3,4 -> 2; 5,6 -> 3
    }
    void fill(int from, int to, int id = 1) {
        for (int q = from; q <= to; ++q) m->soubino[size_t(q)] = id, m->soubilv[size_t(q)] = 1;
    }
};

TEST_F(Store, UnequipGoesToTheFirstEmptySlotUnlessSlot100IsTaken) {
    const int k = 6 * 2 - 6 + 3;  // character 2, slot 3
    m->csoubi[k] = 5, m->csoubilv[k] = 4;
    fill(1, 40);
    EXPECT_EQ(soubiout(*m, k), 41);
    EXPECT_EQ(m->soubino[41], 5);
    EXPECT_EQ(m->soubilv[41], 4) << "the enhancement travels with the piece";
    EXPECT_EQ(m->csoubi[k], 0);

    m->csoubi[k] = 6;
    fill(1, 100);
    // Slot 100 alone decides whether the store is full. The hole at 7 is not used, the call
    // returns 0, and the piece stays on the character.
    m->soubino[7] = 0;
    EXPECT_EQ(soubiout(*m, k), 0);
    EXPECT_EQ(m->csoubi[k], 6);
    EXPECT_EQ(m->soubino[7], 0);
}

TEST_F(Store, EquippingAndDiscarding) {
    m->soubino[9] = 3, m->soubilv[9] = 2;
    // Equipping moves the piece: id and level are copied to the character's slot and the store
    // slot is emptied, so the piece never exists twice.
    soubiin(*m, 4, 9);
    EXPECT_EQ(m->csoubi[4], 3);
    EXPECT_EQ(m->csoubilv[4], 2);
    EXPECT_EQ(m->soubino[9], 0);
    soubiin(*m, 5, 9);  // the selection on an emptied slot copies id 0
    EXPECT_EQ(m->csoubi[5], 0);
    m->soubino[12] = 6;
    soubisute(*m, 12);
    EXPECT_EQ(m->soubino[12], 0);
}

TEST_F(Store, RaritySortHighestFirst) {
    struct Case {
        const char* what;
        std::vector<int> ids, want;  // slots 1.. ; 0 empty
    };
    // The sort does not keep the order of equals: ids 2 and 1 share rarity 1 and end up as 1, 2
    // once 6 has moved to the front.
    const Case cases[] = {
        {"1-3-2 becomes 3-2-1", {1, 5, 3}, {5, 3, 1}},
        {"a gap moves behind the pieces", {3, 0, 5, 0, 1}, {5, 3, 1, 0, 0}},
        {"equal rarities keep to their pieces", {2, 1, 6}, {6, 1, 2}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        m->soubino.fill(0);
        // Level 10 + id ties each level to its piece, so an id that moved without its level is
        // noticed.
        for (size_t q = 0; q < k.ids.size(); ++q) m->soubino[q + 1] = k.ids[q], m->soubilv[q + 1] = 10 + k.ids[q];
        soubisort(*m);
        for (size_t q = 0; q < k.want.size(); ++q) {
            EXPECT_EQ(m->soubino[q + 1], k.want[q]) << "slot " << q + 1;
            // The level left in an empty slot has no meaning and is not checked.
            if (k.want[q]) {
                EXPECT_EQ(m->soubilv[q + 1], 10 + k.want[q]) << "level follows slot " << q + 1;
            }
        }
    }
}

TEST_F(Store, SortLeavesEmptySlotsAmongPiecesBelowTheEmptyRarity) {
    // Empty slots are compared through the rarity of id 0. Id 5 with rarity 3 comes first, the 98
    // empty slots with rarity 2 fill 2 to 99, and id 1 with rarity 1 lands in slot 100.
    cs->soubirea[0] = 2;  // the empty entry outranks rarity 1
    m->soubino[1] = 1, m->soubino[2] = 0, m->soubino[3] = 5;
    soubisort(*m);
    EXPECT_EQ(m->soubino[1], 5);
    EXPECT_EQ(m->soubino[2], 0);
    EXPECT_EQ(m->soubino[3], 0) << "every empty slot ranks with rarity 2, above the rarity-1 piece";
    EXPECT_EQ(m->soubino[100], 1);
}

TEST_F(MenuRules, GachaBlocksCoverTheRosterAndDrawOnlyThere) {
    // Carries the expected start of the next banner, so a gap or an overlap between two ranges
    // fails at once.
    int next = 1;
    for (int b = 0; b < kGatyaBanners; ++b) {
        int first = 0, last = 0;
        ASSERT_TRUE(gatyarange(b, first, last));
        EXPECT_EQ(first, next) << "banner " << b;
        next = last + 1;
        cs->cname[size_t(first)] = "先" + std::to_string(b);
        cs->cname[size_t(last)] = "後" + std::to_string(b);
        m->poptext = "";
        // Forcing both ends shows that the draw includes the first and the last character.
        ts.rng.forceInts({first, last});
        gatya(*m, b);
        gatya(*m, b);
        EXPECT_EQ(m->poptext, "先" + std::to_string(b) + "\n後" + std::to_string(b) + "\n");
        ts.rng.forceInts({last + 1});
        EXPECT_THROW(gatya(*m, b), std::runtime_error) << "the draw's range ends at " << last;
        // Keeps the refused value from reaching the next banner's draws.
        ts.rng.clearForced();
    }
    EXPECT_EQ(next, 147) << "characters 147..149 are never drawn";
    EXPECT_EQ(m->mplas[1], 1);
    EXPECT_EQ(m->mplas[146], 1);
    EXPECT_EQ(m->mplas[147], 0);
}

TEST_F(MenuRules, GachaOffTheBannersDrawsNothing) {
    for (int b : {-1, 17, 1000}) {
        int first = 0, last = 0;
        EXPECT_FALSE(gatyarange(b, first, last));
        m->poptext = "前";
        // The value must still be queued afterwards, which shows that an unknown banner returns
        // before drawing.
        ts.rng.forceInts({1});
        gatya(*m, b);
        EXPECT_EQ(m->poptext, "前");
        EXPECT_EQ(ts.rng.forcedIntsLeft(), 1u);
        ts.rng.clearForced();
    }
}

}  // namespace
}  // namespace yoi::test
