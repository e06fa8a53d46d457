// The equipment store and the prize draw.
#include <gtest/gtest.h>

#include <string>

#include "growth_fixture.h"
#include "growth/growth.h"

namespace yoi::test {
namespace {

// Checks how a found piece enters the store: getitem3 draws an id of a given rarity, and getitem2
// first turns a base rarity and the dungeon depth into that rarity. Both write the id to
// m->soubino, where 0 marks an empty slot, and the level to m->soubilv. The fixture gives most
// rarities from 1 to 7 a single id, so many tests know the result without forcing the draw.
struct Inventory : GrowthFixture {
    Inventory() {
        // ids 1..7 have rarity 1..7, 20 and 30 share rarity 3, all others have 8; only id 0 has rarity 0
        for (int j = 8; j < charaste::kEquip; ++j) cs->soubirea[std::size_t(j)] = 8;
        for (int g = 1; g <= 7; ++g) {
            cs->soubirea[std::size_t(g)] = g;
            cs->soubiname[std::size_t(g)] = "品" + std::to_string(g);
        }
        cs->soubirea[20] = 3, cs->soubiname[20] = "鈴";
        cs->soubirea[30] = 3, cs->soubiname[30] = "笛";
    }
    void fillSlots(int from, int to) {
        for (int q = from; q <= to; ++q) m->soubino[std::size_t(q)] = 1, m->soubilv[std::size_t(q)] = 2;
    }
};

TEST_F(Inventory, DrawIsUniformOverTheIdsOfTheRarity) {
    // The draw is an index counted from 0: the candidates are 3, 20 and 30, so a 2 picks id 30.
    ts.rng.forceInts({2});
    getitem3(*m, 3);
    EXPECT_EQ(m->gget[0], 3);
    EXPECT_EQ(m->gget[1], 20);
    EXPECT_EQ(m->gget[2], 30);
    EXPECT_EQ(m->gget[3], 0);
    EXPECT_EQ(m->soubino[1], 30);
    EXPECT_EQ(m->soubilv[1], 1);
    EXPECT_EQ(m->poptext, "☆*3笛を拾いました");
    EXPECT_EQ(ts.rng.forcedIntsLeft(), 0u);
}

TEST_F(Inventory, ARarityNobodyHasGivesNothing) {
    for (int g : {0, 9, -1}) {
        m->poptext = "前の知らせ";
        // Level 7 in an empty slot is a marker that any write to the slot would change.
        m->soubilv[1] = 7;
        ts.rng.clearForced();
        ts.rng.forceInts({0});
        getitem3(*m, g);
        EXPECT_EQ(m->poptext, "前の知らせ") << "rarity " << g;
        EXPECT_EQ(m->soubino[1], 0) << "rarity " << g;
        EXPECT_EQ(m->soubilv[1], 7) << "rarity " << g;
        EXPECT_EQ(ts.rng.forcedIntsLeft(), 1u) << "no draw for rarity " << g;
    }
}

TEST_F(Inventory, PiecesFillTheLowestGapFirst) {
    fillSlots(1, 60);
    // Slot 5 is the only hole below 61, so a piece appended after the last one would show up in
    // slot 61.
    m->soubino[5] = 0;
    getitem3(*m, 7);
    EXPECT_EQ(m->soubino[5], 7);
    EXPECT_EQ(m->soubilv[5], 1);
    EXPECT_EQ(m->soubino[61], 0);
}

TEST_F(Inventory, DepthRaisesTheRarity) {
    struct Case {
        int depth, n, rarity;
    };
    // Depth adds 0 below 10, 1 at 10 and 19, 2 at 25, 3 at 30 and 49, and 4 from 50 on: depth 25
    // with base 3 gives 5.
    const Case cases[] = {{0, 1, 1},  {9, 1, 1},  {10, 1, 2}, {19, 2, 3},  {25, 3, 5},
                          {30, 1, 4}, {49, 1, 4}, {50, 1, 5}, {900, 3, 7}, {-3, 2, 2}};
    for (const Case& k : cases) {
        m->soubino.fill(0);
        m->danjon = k.depth;
        cs->soubirea[20] = cs->soubirea[30] = 8;  // one id per rarity here
        getitem2(*m, k.n);
        EXPECT_EQ(m->soubino[1], k.rarity) << "depth " << k.depth << " base " << k.n;
    }
}

TEST_F(Inventory, TheStoreIsFullOnceSlotHundredIsTaken) {
    fillSlots(1, 99);
    getitem2(*m, 7);
    EXPECT_EQ(m->soubino[100], 7);  // the last piece still lands
    EXPECT_EQ(m->poptext, "装備がいっぱいです");

    // Clearing the text proves that the second notice comes from the second call.
    m->poptext.clear();
    ts.rng.forceInts({0});
    getitem2(*m, 7);
    EXPECT_EQ(m->poptext, "装備がいっぱいです");
    EXPECT_EQ(ts.rng.forcedIntsLeft(), 1u);  // no draw once full
}

}  // namespace
}  // namespace yoi::test
