// The town counters' draws and the forge's prices, chance, picks, enhancement and sales.
#include <gtest/gtest.h>

#include <stdexcept>

#include "core/ids.h"
#include "growth/growth.h"
#include "growth_fixture.h"

namespace yoi::test {
namespace {

using Town = GrowthFixture;

// One draw picks the slip through fixed bands, and the slip sets both the coins won and the story
// number returned. A slip costs 1000, so the wallet ends at 0 whatever is drawn. Like the other
// counters here, omikuji works straight on the wallet, the counts and the dice in the shared
// state.
TEST_F(Town, FortuneSlipsByTheDrawnNumber) {
    struct Case {
        int r, coins, story;
    };
    // The numbers sit on the edges of the bands 1, 2 to 5, 6 to 20, 21 to 40, 41 to 70 and from 71
    // up, so a limit shifted by one changes a row.
    const Case cases[] = {{1, 100, 901}, {2, 20, 902}, {5, 20, 902}, {6, 1, 903},  {20, 1, 903}, {21, 0, 904},
                          {40, 0, 904},  {41, 0, 905}, {70, 0, 905}, {71, 0, 906}, {99, 0, 906}};
    for (const Case& c : cases) {
        m->money = 1000;
        m->coin = 5;
        ts.rng.forceInts({c.r});
        EXPECT_EQ(omikuji(*m), c.story) << "r = " << c.r;
        EXPECT_EQ(m->coin, 5 + c.coins) << "r = " << c.r;
        EXPECT_EQ(m->money, 0.0f) << "r = " << c.r;
    }
}

TEST_F(Town, CountersTheWalletCannotPayDoNothing) {
    m->money = 999;
    // One value for each counter; both must survive the refused calls.
    ts.rng.forceInts({1, 1});
    EXPECT_EQ(omikuji(*m), 0);
    m->money = 2999;
    EXPECT_EQ(dowsing(*m), 0);
    EXPECT_EQ(ts.rng.forcedIntsLeft(), 2u) << "no draw without payment";
    EXPECT_EQ(m->money, 2999.0f);
    ts.rng.clearForced();

    // The first dango costs 2000 and leaves 1999, which is too little for the second.
    m->money = 3999;
    EXPECT_TRUE(dangobuy(*m, 4));
    EXPECT_FALSE(dangobuy(*m, 5));
    EXPECT_EQ(m->itemno[4], 1);
    EXPECT_EQ(m->itemno[5], 0);
    EXPECT_EQ(m->money, 1999.0f);
    m->money = 5000;
    EXPECT_FALSE(dangobuy(*m, 6)) << "the stall sells its two dango only";
}

// Each group's range, end to end: a forced item just outside a range is refused by the dice.
TEST_F(Town, DowsingDrawsTheGroupThenAnItemOfItsRange) {
    cs->itemname[5] = "ダンゴ";
    struct Case {
        int group, lo, hi;
    };
    for (const Case& c : {Case{1, 1, 5}, Case{2, 11, 107}, Case{3, 150, 181}}) {
        for (int n : {c.lo, c.hi}) {
            m->money = 3000;
            m->itemno[std::size_t(n)] = 0;
            // Two draws in a fixed order: the first picks the group, the second an item number
            // within that group's range.
            ts.rng.forceInts({c.group, n});
            EXPECT_EQ(dowsing(*m), n) << "group " << c.group;
            EXPECT_EQ(m->itemno[std::size_t(n)], 1) << "group " << c.group;
            EXPECT_EQ(m->dau, n);
            EXPECT_EQ(m->money, 0.0f);
        }
        for (int n : {c.lo - 1, c.hi + 1}) {
            m->money = 3000;
            // Empties the queue so that a value left by an earlier refused draw cannot be taken
            // for the group.
            ts.rng.clearForced();
            ts.rng.forceInts({c.group, n});
            EXPECT_THROW(dowsing(*m), std::runtime_error) << "item " << n << " in group " << c.group;
        }
    }
    ts.rng.clearForced();
    m->money = 3000;
    ts.rng.forceInts({1, 5});
    dowsing(*m);
    EXPECT_EQ(m->poptext, "ダンゴをもらいました");
}

TEST_F(Town, TheItemShopWantsMoreThanItsPrice) {
    // The price is 10 mushrooms but the shop asks for more than that: 10 are refused, while 11 buy
    // the item and leave 1.
    m->itemno[kMushroom] = 10;
    EXPECT_FALSE(kinokobuy(*m, 1));
    EXPECT_EQ(m->itemno[kMushroom], 10);
    m->itemno[kMushroom] = 11;
    EXPECT_FALSE(kinokobuy(*m, 4)) << "the shop sells items 1..3";
    EXPECT_TRUE(kinokobuy(*m, 3));
    EXPECT_EQ(m->itemno[kMushroom], 1);
    EXPECT_EQ(m->itemno[3], 1);
}

// Ids 1 to 4 have their own number as rarity, so prices and the material rule can be read off the
// ids. The tests place pieces directly and then follow the forge's order: pick the piece, pick a
// material, enhance.
struct Forge : GrowthFixture {
    Forge() {
        for (int d = 1; d <= 4; ++d) cs->soubirea[std::size_t(d)] = d;  // id d has rarity d
        m->menu = menus::kForge;
    }
    void piece(int q, int d, int lv) {
        m->soubino[std::size_t(q)] = d;
        m->soubilv[std::size_t(q)] = lv;
    }
};

TEST_F(Forge, ChanceFallsWithTheLevelDownToTen) {
    struct Case {
        int lv, chance;
    };
    // The chance is 100 minus the level and never below 10: level 89 gives 11, level 90 gives 10,
    // and a huge level still gives 10.
    for (const Case& c : {Case{1, 99}, Case{2, 98}, Case{89, 11}, Case{90, 10}, Case{91, 10}, Case{2000000000, 10}})
        EXPECT_EQ(kyoukaritu(c.lv), c.chance) << "level " << c.lv;
}

TEST_F(Forge, PickingThePieceThenAMaterialAtLeastAsRare) {
    piece(1, 3, 2);
    piece(2, 2, 1);
    piece(3, 3, 5);
    piece(4, 4, 1);
    soubipick(*m, 9);  // empty
    EXPECT_EQ(m->selectb3, 0);
    // The first valid pick becomes the piece in selectb3 and sets the chance in wr, 100 - 2 = 98.
    // Later picks only fill or replace the material in selectb4.
    soubipick(*m, 1);
    EXPECT_EQ(m->selectb3, 1);
    EXPECT_EQ(m->wr, 98);
    soubipick(*m, 1);
    EXPECT_EQ(m->selectb4, 0) << "the piece is not its own material";
    soubipick(*m, 2);
    EXPECT_EQ(m->selectb4, 0) << "a less rare material is refused";
    soubipick(*m, 3);
    EXPECT_EQ(m->selectb4, 3) << "equal rarity will do";
    soubipick(*m, 4);
    EXPECT_EQ(m->selectb4, 4);
    EXPECT_EQ(m->selectb3, 1);
    EXPECT_EQ(m->wr, 98) << "the chance is the piece's";
}

TEST_F(Forge, EnhancementPaysDrawsAndUsesUpTheMaterial) {
    piece(1, 3, 2);
    EXPECT_EQ(kyoukahi(*m, 1), 6000);
    struct Case {
        int draw, level;
        const char* notice;
    };
    // chance 98: draws 0..97 succeed
    for (const Case& c : {Case{97, 3, "強化に成功しました！"}, Case{98, 2, "強化に失敗しました…"}}) {
        // Both pieces are set up again because the pass before used up the material and may have
        // raised the level.
        piece(1, 3, 2);
        piece(2, 4, 1);
        // With no piece selected, the next pick chooses slot 1 again and works out its chance
        // afresh, instead of being taken as a pick of material.
        m->selectb3 = 0;
        soubipick(*m, 1);
        soubipick(*m, 2);
        m->money = 6500;
        // A different menu beforehand makes the return to the forge visible.
        m->menu = menus::kForgeSellOne;
        ts.rng.forceInts({c.draw});
        EXPECT_TRUE(kyouka(*m));
        EXPECT_EQ(m->soubilv[1], c.level) << "draw " << c.draw;
        EXPECT_EQ(m->poptext, c.notice);
        EXPECT_EQ(m->money, 500.0f);
        EXPECT_EQ(m->soubino[2], 0) << "the material is gone either way";
        EXPECT_EQ(m->selectb4, 0);
        EXPECT_EQ(m->selectb3, 1);
        EXPECT_EQ(m->menu, menus::kForge);
    }
    // The last pass failed, so the piece is still level 2. The sale price is 500 * rarity * level:
    // 500 * 3 * 2 = 3000.
    EXPECT_EQ(soubine(*m, 1), 3000);
    m->soubilv[1] = 3;
    EXPECT_EQ(soubine(*m, 1), 4500) << "rarity 3 at level 3";
}

TEST_F(Forge, NoEnhancementWithoutMoneyOrMaterial) {
    piece(1, 3, 2);
    piece(2, 3, 1);
    // Setting the selection by hand skips soubipick, so the chance has to be given as well.
    m->selectb3 = 1;
    m->wr = 98;
    m->money = 6000;
    EXPECT_FALSE(kyouka(*m)) << "no material picked";
    m->selectb4 = 2;
    // One short of the price of 6000, this time with a material, so only the money can stop it.
    m->money = 5999;
    EXPECT_FALSE(kyouka(*m));
    EXPECT_EQ(m->money, 5999.0f);
    EXPECT_EQ(m->soubino[2], 3);
    EXPECT_EQ(ts.rng.forcedIntsLeft(), 0u);
}

TEST_F(Forge, SellingOneOrEverything) {
    piece(3, 2, 1);
    piece(70, 1, 3);
    // Rarity 2 at level 1 brings 1000 and rarity 1 at level 3 brings 1500.
    EXPECT_EQ(soubisellsum(*m), 2500);

    m->selectb3 = 70;
    m->menu = menus::kForgeSellOne;
    sellone(*m);
    EXPECT_EQ(m->money, 1500.0f);
    EXPECT_EQ(m->soubino[70], 0);
    EXPECT_EQ(m->soubino[3], 2);
    EXPECT_EQ(m->selectb3, 0);
    EXPECT_EQ(m->menu, menus::kForge);

    piece(100, 4, 2);
    // The total is stored before the sale, as sellall expects; the wallet then goes from 1500 to
    // 6500.
    m->soubisell = soubisellsum(*m);
    EXPECT_EQ(m->soubisell, 1000 + 4000);
    m->selectb3 = 100;  // picked while the sale waited
    m->menu = menus::kForgeSellAll;
    sellall(*m);
    EXPECT_EQ(m->money, 6500.0f);
    for (int q = 1; q <= 100; ++q) EXPECT_EQ(m->soubino[std::size_t(q)], 0) << "slot " << q;
    // The selected slot is now empty, so a selection left standing would point at no piece.
    EXPECT_EQ(m->selectb3, 0);
    EXPECT_EQ(m->menu, menus::kForge);
}

}  // namespace
}  // namespace yoi::test
