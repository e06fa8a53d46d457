// The tower's rules on the shipped scene: the rarity of a floor's reward, the bag's last slot, the floor
// battle's set-up.
#include "battle/battle.h"
#include "field/field.h"
#include "field/tower.h"
#include "support/field_fixture.h"
#include "growth/charaste.h"

namespace yoi {
namespace {

using test::FieldScene;

// Checks the tower from the draw to the battle: towerrarity maps floor index and draw to a rarity,
// towerreward puts a piece of that rarity in the bag, and towerbattle sets up the fight. The last
// two work on main's fields, where danon going from 1 to 2 marks a reward as taken.
TEST(TowerRarity, ByFloorAndDraw) {
    struct Case {
        int dan, r, t;
    };
    const Case cases[] = {
        {0, 0, 1},  {0, 49, 1}, {0, 50, 2}, {2, 79, 2}, {2, 80, 3}, {2, 85, 3}, {2, 99, 3}, {3, 74, 2},
        {3, 75, 3}, {3, 96, 3}, {3, 97, 4}, {5, 10, 4}, {5, 80, 5}, {5, 99, 6}, {6, 0, 5},  {6, 97, 7},
    };
    for (const Case& k : cases) EXPECT_EQ(towerrarity(k.dan, k.r), k.t) << "floor index " << k.dan << " draw " << k.r;
}

class Tower : public FieldScene {
protected:
    // Slots count from 1 to 100 and 0 means free; filled ones all hold piece 1.
    void fillBag(int upTo) {
        for (int q = 1; q <= 100; ++q) m->soubino[std::size_t(q)] = q <= upTo ? 1 : 0;
    }
};

TEST_F(Tower, RewardPutsAPieceOfTheDrawnRarityInTheBag) {
    struct Case {
        int dan, r, t;
    };
    for (const Case& k : {Case{2, 85, 3}, Case{5, 10, 4}, Case{5, 80, 5}, Case{5, 99, 6}}) {
        SCOPED_TRACE(testing::Message() << "floor index " << k.dan << " draw " << k.r);
        fillBag(0);
        m->dan = k.dan;
        m->danon = 1;
        m->danlv = 4;
        ts.rng.forceInts({k.r});
        towerreward(*m);
        // The bag was emptied, so the piece must land in the first slot.
        const int piece = m->soubino[1];
        ASSERT_GT(piece, 0);
        EXPECT_EQ(m->cs->soubirea[std::size_t(piece)], k.t);
        EXPECT_EQ(m->poptext, "☆*" + std::to_string(k.t) + m->cs->soubiname[std::size_t(piece)] + "を拾いました");
        EXPECT_EQ(m->danon, 2);
        EXPECT_EQ(ts.kv.getInt("qvdrdan1", -1), k.dan);
        EXPECT_EQ(ts.kv.getInt("qvdrdan2", -1), 2);
        EXPECT_EQ(ts.kv.getInt("qvdrdan3", -1), 4);
    }
}

TEST_F(Tower, TheLastFreeSlotTakesThePieceAndShowsTheFullBag) {
    fillBag(99);
    m->dan = 0;
    m->danon = 1;
    ts.rng.forceInts({0});
    towerreward(*m);
    EXPECT_GT(m->soubino[100], 0);
    EXPECT_EQ(m->poptext, "装備がいっぱいです");
    EXPECT_EQ(m->danon, 2) << "the reward was taken";

    // now full: only the notice, the reward waits
    m->danon = 1;
    // The first call left the same notice, so without clearing it the check below would pass even
    // if nothing were shown.
    m->poptext = "";
    const int last = m->soubino[100];
    ts.rng.forceInts({0});
    towerreward(*m);
    EXPECT_EQ(m->soubino[100], last);
    EXPECT_EQ(m->poptext, "装備がいっぱいです");
    EXPECT_EQ(m->danon, 1);
}

TEST_F(Tower, BattleStartPlacesGuardiansAroundTheHeroine) {
    // The move comes first because maptrans sets her position too, which would undo putHero.
    maptrans(*m, 54, 0, 0);
    putHero(2, -1);
    m->dan = 4;
    m->danlv = 1;
    m->cjoutai1[5] = 101;
    m->ejoutai1[45] = 102;
    // The last three draws become the enemy numbers in eno[1] to eno[3]; the first three are used
    // up before them.
    ts.rng.forceInts({0, 0, 0, 120, 130, 140});
    towerbattle(*m);
    EXPECT_EQ(m->battleon, 1);
    EXPECT_EQ(ms->battle, 1);
    EXPECT_EQ(m->bmark, 1);
    EXPECT_EQ(m->turn, 0);
    EXPECT_FLOAT_EQ(m->getexp, 0);
    // With dan 4 and danlv 1 this is 200 + 160 + 10 = 370.
    EXPECT_FLOAT_EQ(m->cs->elv, 4 * 1 * 50 + 4 * 4 * 10 + 10);
    EXPECT_EQ(m->cjoutai1[5], 0);
    EXPECT_EQ(m->ejoutai1[45], 0);
    const float dx[3] = {-3, 0, 3};
    for (int s = 1; s <= 3; ++s) {
        EXPECT_EQ(m->eno[std::size_t(s)], 110 + 10 * s);
        platform::GameObject* f = ts.world->get(m->cs->eobj[std::size_t(s)]);
        ASSERT_NE(f, nullptr) << "figure " << s;
        // Around her x of 2 the figures stand at -1, 2 and 5, half a unit above her y of -1.
        EXPECT_FLOAT_EQ(f->position.x, 2 + dx[s - 1]);
        EXPECT_FLOAT_EQ(f->position.y, -0.5f);
    }
    platform::GameObject* bg = ts.world->get(m->mbattlebg[0]);
    ASSERT_NE(bg, nullptr);
    EXPECT_FLOAT_EQ(bg->position.x, 2);
    EXPECT_FLOAT_EQ(bg->position.y, -1);
    EXPECT_EQ(m->mact[10], "攻撃    >");
}

}  // namespace
}  // namespace yoi
