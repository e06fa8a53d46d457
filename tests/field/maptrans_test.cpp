// Map changes: shown map, floor counter, milestones, shortcut, backdrop, heal and save.
#include "field/comap.h"
#include "support/field_fixture.h"
#include "field/field.h"

namespace yoi {
namespace {

using test::FieldScene;

// Drives maptrans by writing the state it reads into main, forcing the floor draw, moving, and
// then comparing main's fields, the world's objects and the saved values. A dungeon move adds the
// draw to the base map number and one to danjon, while a fixed map puts danjon back to 0. Cases of
// one test share a scene, so the loops set their inputs again before moving.
class MapChange : public FieldScene {
protected:
    // The template the backdrop instance was made from: 6, 7 or 8 (0 when none).
    int backdrop() const {
        platform::GameObject* g = ts.world->get(m->mbattlebg[5]);
        // The number starts after the prefix's eight letters, so "backdrop7" gives 7; std::stoi
        // throws if no digit follows them.
        return g && g->name.rfind("backdrop", 0) == 0 ? std::stoi(g->name.substr(8)) : 0;
    }
};

TEST_F(MapChange, ShowsTheMapTheRulesPick) {
    struct Case {
        const char* what;
        int i, danjonBefore, dan, queno;
        int roll;  // forced floor pick, -1: none
        int mapno, danjon, backdrop, storyl;
    };
    // With a draw, 121 and 2 give map 123. The backdrop goes by the floor arrived at: danjon 28
    // leads to floor 29 and template 6, 29 to floor 30 and template 7. From base 225, quest 1014
    // at danjon 4 ends on fixed map 16, where the draw of 1 leaves no trace.
    const Case cases[] = {
        {"home", 1, 0, 0, 0, -1, 1, 0, 8, 11},
        {"town", 11, 0, 0, 0, -1, 11, 0, 8, 0},
        {"tower stands for the current floor", 50, 0, 3, 0, -1, 53, 0, 8, 0},
        {"first floor", 121, 0, 0, 0, 2, 123, 1, 8, 0},
        {"floor 10 backdrop", 121, 9, 0, 0, 0, 121, 10, 6, 0},
        {"floor 29 still the first deep backdrop", 141, 28, 0, 0, 3, 144, 29, 6, 0},
        {"floor 30", 141, 29, 0, 0, 1, 142, 30, 7, 0},
        {"leaving a dungeon", 14, 33, 0, 0, -1, 14, 0, 8, 0},
        {"shortcut 1014", 225, 4, 0, 1014, 1, 16, 0, 8, 0},
        {"shortcut 1015 deep", 225, 12, 0, 1015, 3, 17, 0, 8, 0},
        {"no shortcut before floor 5", 225, 3, 0, 1014, 0, 225, 4, 8, 0},
        {"no shortcut for other quests", 225, 10, 0, 1016, 2, 227, 11, 6, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        m->danjon = k.danjonBefore;
        m->dan = k.dan;
        m->queno = k.queno;
        // No case expects 5, so a move that leaves storyl alone fails.
        m->storyl = 5;
        if (k.roll >= 0) ts.rng.forceInts({k.roll});
        maptrans(*m, k.i, 0, 0);
        EXPECT_EQ(m->mapno, k.mapno);
        EXPECT_EQ(m->danjon, k.danjon);
        EXPECT_EQ(shownMap(), k.mapno);
        EXPECT_EQ(backdrop(), k.backdrop);
        EXPECT_EQ(m->storyl, k.storyl);
        // every move saves
        EXPECT_EQ(ts.kv.getInt("qvdr3", -1), k.mapno);
        EXPECT_EQ(ts.kv.getInt("qvdr4", -1), k.danjon);
        frame();  // the new map's pickups roll here
    }
}

TEST_F(MapChange, FloorMilestonesCountOnArrivalAtFloors10_20_30) {
    struct Case {
        int base, danjonBefore;
        bool quest;
        int entry;
    };
    // Entries run on by floor: base 117 counts floors 10, 20 and 30 in 52, 53 and 54, so base 121
    // has 55 for floor 10 and 57 for floor 30.
    const Case cases[] = {
        {117, 9, false, 52},  {117, 19, false, 53}, {117, 29, false, 54}, {121, 9, false, 55}, {121, 29, false, 57},
        {141, 19, false, 83}, {145, 9, false, 85},  {145, 29, false, 87}, {248, 9, true, 104}, {248, 29, true, 106},
        {260, 19, true, 131}, {272, 9, true, 148},  {276, 29, true, 156}, {280, 9, true, 163}, {280, 19, true, 164},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << "base " << k.base << " from floor " << k.danjonBefore);
        int& stock = k.quest ? m->dquestct[std::size_t(k.entry)] : m->itemno[std::size_t(k.entry)];
        const int before = stock;
        m->danjon = k.danjonBefore;
        ts.rng.forceInts({0});
        maptrans(*m, k.base, 0, 0);
        EXPECT_EQ(stock, before + 1);
        EXPECT_EQ(m->danjon, k.danjonBefore + 1);
    }
    // Other floors and other dungeons count nothing.
    const auto items = m->itemno;
    const auto counters = m->dquestct;
    // The first three arrive at floors 9, 11 and 40; the last two reach 10 and 20, but from bases
    // without milestones.
    for (auto [base, floor] : {std::pair{121, 8}, {121, 10}, {117, 39}, {101, 9}, {213, 19}}) {
        m->danjon = floor;
        ts.rng.forceInts({1});
        maptrans(*m, base, 0, 0);
    }
    EXPECT_EQ(m->itemno, items);
    EXPECT_EQ(m->dquestct, counters);
}

TEST_F(MapChange, FixedMapsHealEverybodyDungeonFloorsNobody) {
    // Full values 500 and 80 differ from the current 1 and 2. It runs before each move, as an
    // earlier heal would hide a missing one.
    auto hurt = [&] {
        for (std::size_t c = 1; c <= 149; ++c) {
            m->chp[c] = 500;
            m->cmp[c] = 80;
            m->cnhp[c] = 1;
            m->cnmp[c] = 2;
        }
    };
    struct Case {
        int i, danjonBefore, queno;
        int roll;
        bool heals;
    };
    // Base 225 is a dungeon, yet quest 1014 from floor 6 takes the shortcut to a fixed map, so
    // this move heals.
    const Case cases[] = {{1, 4, 0, -1, true},
                          {31, 0, 0, -1, true},
                          {50, 0, 0, -1, true},
                          {105, 2, 0, 1, false},
                          {225, 6, 1014, 0, true}};
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << "to " << k.i);
        hurt();
        m->danjon = k.danjonBefore;
        m->queno = k.queno;
        if (k.roll >= 0) ts.rng.forceInts({k.roll});
        maptrans(*m, k.i, 0, 0);
        for (std::size_t c : {std::size_t(1), std::size_t(77), std::size_t(149)}) {
            EXPECT_EQ(m->cnhp[c], k.heals ? 500.0f : 1.0f) << "character " << c;
            EXPECT_EQ(m->cnmp[c], k.heals ? 80.0f : 2.0f) << "character " << c;
        }
    }
}

TEST_F(MapChange, TheHeroineArrivesAtTheExitsPointAndTheOldMapGoes) {
    const platform::Obj old = m->mapobj[0];
    maptrans(*m, 2, 3.5f, -0.5f);  // on the street of map 2, clear of everything
    frame();
    EXPECT_EQ(ts.world->get(old), nullptr);
    EXPECT_FLOAT_EQ(hero().x, 3.5f);
    EXPECT_FLOAT_EQ(hero().y, -0.5f);  // the body came along: the physics step did not pull her back
    EXPECT_EQ(onMap<comap>().empty(), false);
}

TEST_F(MapChange, TouchingAnExitMovesThroughIt) {
    // Map 1's only exit leads south to map 2.
    auto exits = onMap<comap>();
    ASSERT_EQ(exits.size(), 1u);
    platform::Vec3 at = ts.world->position(exits[0]->gameObject->id);
    putHero(at.x, at.y + 2);
    frame();
    platform::FrameInput down;
    down.vertical = -1;
    // The loop stops at the map change, so the held key cannot carry her on, and 120 frames bound
    // it if the exit never fires.
    for (int k = 0; k < 120 && m->mapno == 1; ++k) frame(down);
    EXPECT_EQ(m->mapno, 2);
    EXPECT_EQ(ts.kv.getInt("qvdr3", -1), 2);
    EXPECT_GT(hero().y, 4.0f) << "she stands at the north entrance of map 2";
}

}  // namespace
}  // namespace yoi
