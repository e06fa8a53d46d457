// Pickups, barriers and event triggers.
#include <initializer_list>

#include "field/eve.h"
#include "field/itemdrop.h"
#include "support/field_fixture.h"
#include "growth/charaste.h"
#include "field/field.h"

namespace yoi {
namespace {

using test::FieldScene;

// Tests make a pickup or trigger, set its fields, run a frame for its start hook and then call
// onTouch directly. Another frame follows before they check whether the object is gone. Results
// are read from the shared scene m, whose values last from case to case, so each case sets what it
// compares.
class Events : public FieldScene {
protected:
    // A pickup or trigger of our own on the shown map, started like the map's own.
    template <class T>
    T& make() {
        platform::Obj o = ts.world->create("probe", {20, 20, 0});
        // Hangs the object under the map on show, where the map's own pickups and triggers belong.
        ts.world->get(o)->parent = m->mapobj[0];
        T& c = ts.world->get(o)->add<T>();
        c.thisobject = o;
        return c;
    }
    // By object id: a destroyed component is gone with its object.
    bool alive(platform::Obj o) const { return ts.world->get(o) != nullptr; }
    void start() { frame(); }  // start hooks run at the top of a frame
};

TEST_F(Events, RandomPickupRewards) {
    struct Case {
        int r, danjon, mapno;
        float money;         // added
        int coin;            // added
        const char* notice;  // nullptr: set by the equipment draw, not checked here
    };
    // Money is danjon x (mapno + r): 2 x (121 + 54) = 350 and 1 x (101 + 98) = 199. In the row for
    // map 119 the roll counts three times. With danjon 0 the product is 0, yet the notice still
    // appears. Rolls 85 and 89 give nothing and leave the old notice standing.
    const Case cases[] = {
        {99, 0, 1, 0, 2, "コインを拾いました"},
        {90, 3, 119, 1167, 0, "資金1167を拾いました"},  // 3 x (119 + 3 x 90)
        {98, 1, 101, 199, 0, "資金199を拾いました"},
        {40, 0, 11, 0, 0, "資金0を拾いました"},       // fixed maps pay nothing but say so
        {30, 2, 121, 302, 0, "資金302を拾いました"},  // 2 x (121 + 30)
        {54, 2, 121, 350, 0, "資金350を拾いました"},
        {85, 5, 121, 0, 0, "unchanged"},
        {89, 5, 121, 0, 0, "unchanged"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << "r " << k.r);
        m->danjon = k.danjon;
        m->mapno = k.mapno;
        m->money = 1000;
        m->coin = 10;
        m->poptext = "unchanged";
        getitem(*m, k.r);
        EXPECT_EQ(m->money, 1000 + k.money);
        EXPECT_EQ(m->coin, 10 + k.coin);
        EXPECT_EQ(m->poptext, k.notice);
    }
}

TEST_F(Events, EquipmentRollsGiveAPieceAndNoMoneyOrCoins) {
    // The values sit at the edges of the ranges: 29 and 55 border on the money rolls 30 and 54 of
    // the test above, and 84 borders on 85, which gives nothing. 64 and 65, like 79 and 80, are
    // neighbours inside the equipment rolls.
    for (int r : {1, 29, 55, 64, 65, 79, 80, 84}) {
        SCOPED_TRACE(testing::Message() << "r " << r);
        m->danjon = 4;
        m->mapno = 121;
        m->money = 1000;
        m->coin = 10;
        m->poptext = "";
        getitem(*m, r);
        EXPECT_EQ(m->money, 1000);
        EXPECT_EQ(m->coin, 10);
        EXPECT_NE(m->poptext, "") << "the equipment draw announces its piece";
    }
}

TEST_F(Events, FixedItemPickup) {
    m->cs->itemname[4] = "試しの団子";
    m->itemno[4] = 2;
    getitemive(*m, 4);
    EXPECT_EQ(m->itemno[4], 3);
    EXPECT_EQ(m->poptext, "試しの団子を拾いました");
}

TEST_F(Events, PickupAppearanceAndFixedItemUpgrade) {
    struct Case {
        int danjon, mapno, itemno2;
        std::initializer_list<int> rolls;  // appearance, pickup roll, c (fixed items only)
        bool stays;
        int itemno, grown;
    };
    // Appearance needs a roll of 60 or less. For a fixed item, c then raises itemno2: by nothing
    // at 59, by 1 at 60 and 79, by 2 at 80, and by 11 at 80 on map 202. So {1, 9, 80} turns 1 into
    // 12 on map 202 but into 3 on map 205. At floor 99 the raise is 2 without a roll for c, hence
    // only two numbers there.
    const Case
        cases[] =
            {
                {0, 3, 0, {60, 42}, true, 42, 0},
                {0, 3, 0, {61, 42}, false, 42, 0},     // 39 in 99 never appear; the draws go on
                {70, 121, 5, {1, 7, 79}, true, 7, 6},  // floor 70: c from 71..99, always at least 60
                {70, 121, 5, {1, 7, 80}, true, 7, 7},
                {0, 3, 1, {1, 9, 59}, true, 9, 1},
                {0, 3, 1, {1, 9, 60}, true, 9, 2},
                {2, 202, 1, {1, 9, 80}, true, 9, 12},  // the best roll on maps 201..204
                {2, 205, 1, {1, 9, 80}, true, 9, 3},
                {99, 121, 3, {1, 9}, true, 9, 5},   // from floor 99 on there is nothing to draw
                {5, 121, -1, {1, 9}, true, 9, -1},  // inert
            };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << "itemno2 " << k.itemno2 << " on floor " << k.danjon);
        m->danjon = k.danjon;
        m->mapno = k.mapno;
        ts.rng.forceInts(k.rolls);
        itemdrop& d = make<itemdrop>();
        // The id is copied while the pickup surely exists. When it does not appear, d refers to a
        // destroyed component, and the loop moves on before reading it.
        const platform::Obj id = d.thisobject;
        d.itemno2 = k.itemno2;
        start();
        frame();
        EXPECT_EQ(alive(id), k.stays);
        if (!k.stays) continue;
        EXPECT_EQ(d.itemno, k.itemno);
        EXPECT_EQ(d.itemno2, k.grown);
    }
}

TEST_F(Events, TouchingAPickupGivesItOnceAndOnlyToTheHeroine) {
    m->danjon = 0;
    m->cs->itemname[2] = "青い薬";
    // Rolls are forced in the order the pickups are made. The first gets 99, the coin roll. The
    // fixed one has a third number, 10, too low to raise its item. The inert one gets two numbers
    // like the first, as it draws no c.
    ts.rng.forceInts({1, 99});
    itemdrop& coins = make<itemdrop>();
    ts.rng.forceInts({1, 5, 10});
    itemdrop& fixed = make<itemdrop>();
    fixed.itemno2 = 2;
    itemdrop& inert = make<itemdrop>();
    inert.itemno2 = -1;
    // Touched pickups are destroyed, which ends the references above, so the later checks go by
    // id.
    const platform::Obj coinsId = coins.thisobject, fixedId = fixed.thisobject, inertId = inert.thisobject;
    ts.rng.forceInts({1, 5});
    start();

    const int purse = m->coin;
    platform::GameObject& stranger = *ts.world->get(ts.world->create("stranger"));
    // Touching with any object other than the heroine must neither pay nor use up the pickup.
    coins.onTouch(stranger);
    EXPECT_EQ(m->coin, purse);
    frame();
    EXPECT_TRUE(alive(coinsId));

    const int stock = m->itemno[2];
    coins.onTouch(heroObject());
    fixed.onTouch(heroObject());
    inert.onTouch(heroObject());
    frame();
    EXPECT_EQ(m->coin, purse + 2);
    EXPECT_EQ(m->itemno[2], stock + 1);
    // The fixed pickup is touched after the coins, so its notice is the one left. The inert pickup
    // comes last and must not replace it. The item given is number 2, from itemno2, and not the
    // rolled 5.
    EXPECT_EQ(m->poptext, "青い薬を拾いました");
    EXPECT_FALSE(alive(coinsId));
    EXPECT_FALSE(alive(fixedId));
    EXPECT_TRUE(alive(inertId));
}

class Barriers : public Events {
protected:
    void party(std::initializer_list<int> members) {
        int s = 1;
        // Clears the slots before filling them from 1 upwards. Slots not filled stay 0, so a party
        // that is too short is judged with entry 0 of the tables.
        for (int& slot : m->mno) slot = 0;
        for (int c : members) m->mno[std::size_t(s++)] = c;
    }
};

TEST_F(Barriers, ConditionsOfTheSixteenBarriers) {
    charaste& cs = *m->cs;
    // Five made-up members per attribute and race; entry 0 matches nothing.
    for (int c = 1; c <= 5; ++c) cs.czoku[std::size_t(c)] = 5, cs.csyu[std::size_t(c)] = "人";
    for (int c = 6; c <= 10; ++c) cs.czoku[std::size_t(c)] = 1, cs.csyu[std::size_t(c)] = "神";
    // These exceptions must follow the loop, which would overwrite them. They give the second
    // group mixed races under one attribute, and barriers 6 and 11 must still open for it.
    cs.csyu[7] = "霊";
    cs.csyu[8] = "人・霊";
    for (int c = 11; c <= 15; ++c) cs.czoku[std::size_t(c)] = 3, cs.csyu[std::size_t(c)] = "魔";
    cs.csyu[12] = "妖怪";
    cs.csyu[13] = "妖精";
    for (int c = 16; c <= 20; ++c) cs.czoku[std::size_t(c)] = 4, cs.csyu[std::size_t(c)] = "妖怪";
    cs.czoku[0] = 0;
    cs.csyu[0] = "";
    struct Case {
        int barrier;
        std::initializer_list<int> members;
        float level, money;
        int coin;
        bool open;
    };
    // Most limits are tried at the exact value and at one below, so a limit turned from "at least"
    // into "more than" fails. Where members matter, one stranger or empty slot among the five must
    // keep the barrier shut. Numbers 0 and 17 lie outside the sixteen and stay shut however rich
    // and strong the party is.
    const Case cases[] = {
        {1, {1}, 100, 0, 0, true},
        {1, {1}, 99, 0, 0, false},
        {2, {1}, 1, 5000000, 0, true},
        {2, {1}, 1, 4999999, 0, false},
        {3, {1}, 1, 0, 10000, true},
        {3, {1}, 1, 0, 9999, false},
        {4, {1}, 500, 0, 0, true},
        {4, {1}, 499, 0, 0, false},
        {5, {1, 2, 3, 4, 5}, 1000, 0, 0, true},
        {5, {1, 2, 3}, 1000, 0, 0, false},  // empty slots test entry 0
        {5, {1, 2, 3, 4, 6}, 1000, 0, 0, false},
        {6, {6, 7, 8, 9, 10}, 1, 0, 100000, true},
        {6, {6, 7, 8, 9, 10}, 1, 0, 99999, false},
        {7, {1}, 1, 50000000, 0, true},
        {8, {11, 12, 13, 14, 15}, 5000, 0, 0, true},
        {8, {11, 12, 13, 14, 15}, 4999, 0, 0, false},
        {9, {16, 17, 18, 19, 20}, 7000, 0, 0, true},
        {10, {1}, 10000, 0, 0, true},
        {11, {6, 7, 8, 9, 10}, 10000, 0, 0, true},
        {11, {6, 7, 8, 9, 1}, 10000, 0, 0, false},
        {12, {1}, 15000, 0, 0, true},
        {12, {1}, 14999, 0, 0, false},
        {13, {1, 2, 3, 4, 5}, 30000, 0, 0, true},
        {13, {1, 2, 3, 4, 6}, 30000, 0, 0, false},
        {14, {11, 12, 13, 16, 17}, 50000, 0, 0, true},  // any mix of 魔, 妖怪 and 妖精
        {14, {11, 12, 13, 16}, 50000, 0, 0, false},
        {14, {11, 12, 13, 16, 17}, 49999, 0, 0, false},
        {15, {1}, 50000, 0, 0, true},
        {16, {1}, 100000, 0, 0, true},
        {16, {1}, 99999, 0, 0, false},
        {0, {1}, 1e9f, 1e9f, 1000000000, false},
        {17, {1}, 1e9f, 1e9f, 1000000000, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << "barrier " << k.barrier << " level " << k.level);
        party(k.members);
        // Only the level of the member in slot 1 is set. The others keep what they had, so the
        // barriers with a level limit open on the first member's level.
        m->clv[std::size_t(m->mno[1])] = k.level;
        m->money = k.money;
        m->coin = k.coin;
        EXPECT_EQ(barrierOpen(*m, cs, k.barrier), k.open);
    }
    // A barrier vanishes when touched with the condition met, not before.
    party({1});
    m->clv[1] = 10;
    eve& b = make<eve>();
    const platform::Obj id = b.thisobject;
    // For a barrier, eveno2 picks the condition: 1 asks for level 100, which the party's 10 misses
    // on the first touch and meets on the second.
    b.eveno2 = 1;
    start();
    b.onTouch(heroObject());
    frame();
    EXPECT_TRUE(alive(id));
    m->clv[1] = 100;
    b.onTouch(heroObject());
    frame();
    EXPECT_FALSE(alive(id));
}

TEST_F(Events, TriggerStepsApplyEachOfTheirNumbers) {
    struct Case {
        int eveno, storyno, dqueno, eveno2;
        int dquestno, mise;
        bool stays;
    };
    // dqueno ends up in dquestno and eveno2 in mise, both unchanged. The last row sets the two
    // together and expects both from a single touch, so the steps must not shut each other out.
    const Case cases[] = {
        {3, 0, 0, 0, 0, 0, true},     {0, 1005, 0, 0, 0, 0, true},
        {0, 1019, 0, 0, 0, 0, false},  // plays once per visit
        {0, 0, 12, 0, 12, 0, true},   {0, 0, 10011, 0, 10011, 0, true},
        {0, 0, 0, 880, 0, 880, true}, {0, 0, 0, 801, 0, 801, true},
        {0, 0, 7, 900, 7, 900, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.eveno << " " << k.storyno << " " << k.dqueno << " " << k.eveno2);
        m->dquestno = 0;
        m->mise = 0;
        // An earlier row may have started a story, so both story switches are put back before the
        // next touch.
        m->storyon = 0;
        ms->storyon = 0;
        m->poptext = "old";
        eve& e = make<eve>();
        const platform::Obj id = e.thisobject;
        e.eveno = k.eveno;
        e.storyno = k.storyno;
        e.dqueno = k.dqueno;
        e.eveno2 = k.eveno2;
        start();
        e.onTouch(heroObject());
        frame();
        EXPECT_EQ(m->dquestno, k.dquestno);
        EXPECT_EQ(m->mise, k.mise);
        EXPECT_EQ(alive(id), k.stays);
        // These steps wipe the old notice. The rows with dqueno alone make no claim about it.
        if (k.eveno || k.storyno || k.eveno2) {
            EXPECT_EQ(m->poptext, "");
        }
        // Removes the triggers that stay, so none is left on the map for the next row.
        ts.world->destroy(id);
    }
}

}  // namespace
}  // namespace yoi
