// Encounter set-up: line-ups, levels, placement, and the passive debuffs.
#include <cmath>
#include <vector>

#include "fixture.h"
#include "battle/battle.h"

namespace yoi::test {
namespace {

// Checks how a battle is set up: which enemy ids are drawn, their level and scaled statistics, the
// figures placed in the world, and the debuffs a member's cards lay on the enemies. The overloads
// of enemyon and enemyon2 that take `cs` fill the line-up; those that take `m` start the battle
// and place the figures. Names decide whether an id counts as an enemy, so nameAll comes first and
// a test clears single names afterwards. Random draws are forced, which makes their number and
// order part of what is checked.
class Encounter : public BattleTest {
protected:
    // Every id from 2 up is an enemy with HP base 10 and ATK..LUK bases 2..6, unless a test clears it.
    void nameAll() {
        for (int id = 2; id < charaste::kEnemies; ++id) {
            enemyKind(id);
            auto i = std::size_t(id);
            cs->ehp[i] = 10;
            cs->eatk[i] = 2;
            cs->edef[i] = 3;
            cs->eagi[i] = 4;
            cs->eint[i] = 5;
            cs->eluk[i] = 6;
        }
    }
    // HP grows by half its base per level, the other statistics by 0.3 of theirs. At level 18 that
    // is HP 10 * 18 * 0.5 + 10 = 100 and ATK 2 * 18 * 0.3 + 2 = 12.8.
    void expectScaled(int s, float lv) {
        auto i = std::size_t(s);
        EXPECT_FLOAT_EQ(m->ehp[i], 10.0f * lv * 0.5f + 10.0f) << "slot " << s;
        EXPECT_FLOAT_EQ(m->eatk[i], 2.0f * lv * 0.3f + 2.0f) << "slot " << s;
        EXPECT_FLOAT_EQ(m->eluk[i], 6.0f * lv * 0.3f + 6.0f) << "slot " << s;
    }
};

// k is the area, danjon the floor and queno the quest number. dice lists the forced draws in the
// order they are taken, one per slot unless the area draws again.
struct AreaCase {
    const char* what;
    int k, danjon, queno;
    std::vector<int> dice;
    std::array<int, 3> ids;
    float elv;
};

// The level starts at floor / 2 + 1 in whole numbers, so floor 35 gives 18 and floor 5 gives 3.
// Each depth shift moves the ids up by 4: at floor 35 the draws 0, 1, 3 of area 230 become 8, 9,
// 11. For area 240 the first three draws are thrown away and the next three pick 302 to 304.
TEST_F(Encounter, AreaLineUpsAndLevels) {
    const AreaCase cases[] = {
        {"no row, deep: both depth shifts", 230, 35, 0, {0, 1, 3}, {8, 9, 11}, 18},
        {"no row, shallow: id 0 leaves slot 1 empty", 100, 5, 0, {0, 2, 3}, {0, 2, 3}, 3},
        {"one depth shift at floor 10", 101, 10, 0, {0, 1, 2}, {27, 28, 29}, 6},
        {"two shifts at floor 30", 101, 30, 0, {3, 3, 3}, {34, 34, 34}, 16},
        {"quest area: no shift, quest level added", 225, 35, 1014, {0, 1, 2}, {39, 40, 41}, 18 + 5},
        {"240-243 draw again from 0..2", 240, 0, 0, {3, 3, 3, 0, 1, 2}, {302, 303, 304}, 81},
        {"above 239 no depth shift", 250, 12, 0, {1, 1, 1}, {310, 310, 310}, 7 + 80},
        {"bonus then +80", 260, 12, 0, {0, 0, 0}, {321, 321, 321}, 7 + 850 + 80},
        {"bonus per floor", 272, 4, 0, {0, 1, 0}, {333, 334, 333}, 3 + 4040 + 80},
        {"any other area above 239", 300, 3, 0, {0, 0, 0}, {0, 0, 0}, 2 + 80},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        nameAll();
        m->danjon = c.danjon;
        m->queno = c.queno;
        // Quest number 1014 reads its level from index 12. The neighbouring entry holds another
        // value, so an index off by one would give level 25 instead of 23.
        m->dquestlv[12] = 5;
        m->dquestlv[13] = 7;
        ts.rng.forceInts({c.dice.begin(), c.dice.end()});
        enemyon(*cs, c.k);
        EXPECT_EQ((std::array<int, 3>{m->eno[1], m->eno[2], m->eno[3]}), c.ids);
        EXPECT_FLOAT_EQ(cs->elv, c.elv);
        for (int s = 1; s <= 3; ++s)
            if (c.ids[std::size_t(s - 1)] > 0) expectScaled(s, c.elv);
    }
}

// The floor rule of the shallower cases would give 50 / 2 + 1 = 26 here. The strongest member
// stands in the middle of the party, so taking the first or the last level would fail as well.
TEST_F(Encounter, DeepFloorsTakeTheLevelFromTheStrongestMember) {
    nameAll();
    m->danjon = 50;
    m->mno = {0, A, B, C, 0, 0};
    m->clv[A] = 12;
    m->clv[B] = 40;
    m->clv[C] = 0;
    ints({0, 0, 0});
    enemyon(*cs, 230);
    EXPECT_FLOAT_EQ(cs->elv, 57);  // 40 * 0.8 + 50 / 2
    EXPECT_EQ(m->eno[1], 8);
}

TEST_F(Encounter, OpenPoolDrawsAgainForNamelessIds) {
    nameAll();
    // Clearing the name takes an id out of the pool although its bases stay set. The zero HP of
    // slot 2 thus shows that the last id drawn, 296, is not used for the statistics.
    for (int id : {200, 210, 290, 296}) cs->ename[std::size_t(id)] = "";
    // The line-up draw of every area comes first, then the pool: 150; 200 -> 290 -> 296; 210 -> 250.
    ints({0, 0, 0, 150, 200, 290, 296, 210, 250});
    enemyon(*cs, 292);
    EXPECT_EQ(m->eno[1], 150);
    EXPECT_EQ(m->eno[2], 0) << "three nameless draws leave the slot empty";
    EXPECT_EQ(m->eno[3], 250);
    EXPECT_FLOAT_EQ(cs->elv, 1 + 95000 + 80);
    EXPECT_EQ(m->ehp[2], 0) << "an empty slot has no statistics";
}

TEST_F(Encounter, TowerLevelAndExtraHp) {
    nameAll();
    m->dan = 2;
    m->danlv = 1;
    // The first three values are taken by the ordinary line-up draw, whose result is then
    // replaced; leaving them out would shift the pool draws.
    ints({0, 0, 0, 150, 151, 152});
    enemyon(*cs, 180);
    const float lv = 2 * 1 * 50 + 2 * 2 * 10 + 10;
    EXPECT_FLOAT_EQ(cs->elv, lv);
    EXPECT_EQ(m->eno[3], 152);
    // With level 150 the normal scaling gives HP 760 and the tower adds 150 * 10 = 1500. INT gets
    // the same kind of extra, 230 + 750, while ATK stays at the normal 92.
    EXPECT_FLOAT_EQ(m->ehp[1], (10.0f * lv * 0.5f + 10.0f) + lv * 10.0f * 1.0f);
    EXPECT_FLOAT_EQ(m->eint[1], (5.0f * lv * 0.3f + 5.0f) + lv * 5.0f * 1.0f);
    EXPECT_FLOAT_EQ(m->eatk[1], 2.0f * lv * 0.3f + 2.0f);
}

// k is the number of the battle, p that of the quest, and questLv the level stored for that quest.
struct ScriptCase {
    const char* what;
    int k, p, questLv;
    std::vector<int> dice;
    std::array<int, 3> ids;
    float elv;
};

// The level is questLv + 1 plus a bonus that depends on the quest: quest 170 at level 4 gives 5 +
// 9000 + 4 * 10. Battle 1008 takes three draws and still fields 104 to 106, whereas below 1000 the
// draws themselves are the ids.
TEST_F(Encounter, ScriptedLineUps) {
    const ScriptCase cases[] = {
        {"battle 1073 fields 299..301", 1073, 5, 2, {0, 1, 2}, {299, 300, 301}, 3},
        {"battle 1008 fields 104..106", 1008, 5, 0, {3, 3, 3}, {104, 105, 106}, 1},
        {"below 1000: random ids 0..3", 900, 190, 2, {0, 2, 3}, {0, 2, 3}, 3 + 90000 + 200},
        {"quest 142 adds 250", 900, 142, 0, {2, 2, 2}, {2, 2, 2}, 1 + 250},
        {"quest 170 adds 9000 and ten per level", 1008, 170, 4, {0, 0, 0}, {104, 105, 106}, 5 + 9000 + 40},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        nameAll();
        // Here the quest number is the index itself, unlike the area draw, where 1014 leads to
        // index 12.
        m->dquestlv[std::size_t(c.p)] = c.questLv;
        ts.rng.forceInts({c.dice.begin(), c.dice.end()});
        enemyon2(*cs, c.k, c.p);
        EXPECT_EQ((std::array<int, 3>{m->eno[1], m->eno[2], m->eno[3]}), c.ids);
        EXPECT_FLOAT_EQ(cs->elv, c.elv);
        for (int s = 1; s <= 3; ++s)
            if (c.ids[std::size_t(s - 1)] > 0) expectScaled(s, c.elv);
    }
}

// ejoutai adds to this bonus at every application, so a value left from the last battle would
// carry over into the next. The three set-up paths are dirtied and checked one by one.
TEST_F(Encounter, EverySetUpClearsTheEnemyHpBonus) {
    nameAll();
    auto dirty = [&] {
        for (int s = 1; s <= 3; ++s) m->ehpup[std::size_t(s)] = 55;
    };
    dirty();
    ints({0, 0, 0});
    enemyon(*cs, 101);  // random encounter line-up
    EXPECT_EQ(m->ehpup, (std::array<float, 4>{0, 0, 0, 0}));
    dirty();
    ints({0, 0, 0, 150, 151, 152});
    enemyon(*cs, 180);  // the tower
    EXPECT_EQ(m->ehpup, (std::array<float, 4>{0, 0, 0, 0}));
    dirty();
    ints({0, 0, 0});
    enemyon2(*cs, 1008, 1);  // scripted
    EXPECT_EQ(m->ehpup, (std::array<float, 4>{0, 0, 0, 0}));
}

// Adds a world with figure templates for ids 0 to 19, a background template and two members. Ids
// used with this fixture must stay below 20 to have a figure.
class Placement : public Encounter {
protected:
    platform::World& w() { return *ts.world; }
    void SetUp() override {
        nameAll();
        for (int id = 0; id < 20; ++id)
            cs->eobj[std::size_t(id)] = w().makeTemplate("fig" + std::to_string(id), nullptr);
        m->mbattlebg[1] = w().makeTemplate("bg", nullptr);
        m->mno = {0, A, B, 0, 0, 0};
        member(1, A);
        member(2, B);
    }
    // A handle without an object yields an empty name, so a missing figure fails the comparison
    // instead of dereferencing null.
    std::string nameOf(platform::Obj o) {
        auto* g = w().get(o);
        return g ? g->name : "";
    }
};

// Area 230 at floor 35 turns the draws into 8, 9 and 11, and the nameless 9 leaves slot 2 empty.
// Slots 1 and 3 stand 3 units to either side of the background's x of 10. Slot 3 keeps its place
// although slot 2 is empty.
TEST_F(Placement, RandomEncounterPlacesFiguresAroundTheHeroine) {
    m->mapno = 230;
    m->danjon = 35;
    cs->ename[9] = "";  // slot 2 draws an id without an enemy
    // These three start from values other than the expected ones, so that the reset shows.
    m->bmark = 3;
    m->getexp = 12;
    m->turn = 1;
    // The set-up zeroes the codes but not the turn counts. A code of 0 marks an entry as free, and
    // whatever count it still holds means nothing, which is why a fresh curse must not add to it.
    cstatus(2, 5, 113, 3);
    estatus(3, 19, 6, 2);
    m->music[3] = ts.audio->source("battle.ogg", true);
    ints({0, 1, 3});
    enemyon(*m);

    EXPECT_EQ((std::array<int, 3>{m->eno[1], m->eno[2], m->eno[3]}), (std::array<int, 3>{8, 0, 11}));
    EXPECT_EQ(nameOf(cs->eobj[1]), "fig8");
    EXPECT_EQ(cs->eobj[2], 0) << "an empty slot gets no figure";
    EXPECT_EQ(nameOf(cs->eobj[3]), "fig11");
    EXPECT_FLOAT_EQ(w().position(cs->eobj[1]).x, 7);
    EXPECT_FLOAT_EQ(w().position(cs->eobj[1]).y, 20.5f);
    EXPECT_FLOAT_EQ(w().position(cs->eobj[3]).x, 13);
    EXPECT_EQ(nameOf(m->mbattlebg[0]), "bg");
    EXPECT_FLOAT_EQ(w().position(m->mbattlebg[0]).x, 10);
    EXPECT_FLOAT_EQ(w().position(m->mbattlebg[0]).y, 20);
    EXPECT_EQ(m->battleon, 1);
    EXPECT_EQ(m->bmark, 1);
    EXPECT_EQ(m->getexp, 0);
    EXPECT_EQ(m->turn, 0);
    EXPECT_EQ(ccode(2, 5), 0);
    EXPECT_EQ(m->cjoutait[std::size_t(at(2, 5))], 3) << "turn counts survive the set-up";
    EXPECT_EQ(ecode(3, 19), 0);
    if (m->music[3]) {
        EXPECT_TRUE(ts.audio->playing(m->music[3]));
    }
}

// Entries 1 to 3 of eobj hold templates before the set-up and the placed figures after it. An
// empty slot must therefore be set to 0, or the template with that number would pass for its
// figure.
TEST_F(Placement, EmptyFirstSlotGetsNoFigure) {
    m->mapno = 100;
    m->danjon = 5;
    ints({0, 2, 0});
    enemyon(*m);
    EXPECT_EQ(cs->eobj[1], 0);
    EXPECT_EQ(nameOf(cs->eobj[2]), "fig2");
    EXPECT_EQ(cs->eobj[3], 0);
}

// Both conditions count: map 230 fails on floor 0 and map 150 on floor -1, while map 99 fails in
// spite of floor 3. Map 100 is accepted in the test above.
TEST_F(Placement, RandomEncounterNeedsADungeonFloor) {
    struct {
        int mapno, danjon;
    } cases[] = {{230, 0}, {99, 3}, {150, -1}};
    for (auto c : cases) {
        m->mapno = c.mapno;
        m->danjon = c.danjon;
        enemyon(*m);  // draws nothing: a left-over forced value would fail the test
        EXPECT_EQ(m->battleon, 0);
        EXPECT_EQ(m->mbattlebg[0], 0);
    }
}

// The line-up is given beforehand, so nothing is drawn. Slot 3 holds an id whose name is cleared:
// it gets no figure, and its id is set to 0 so that it counts as empty from then on.
TEST_F(Placement, ScriptedBattlePlacesOnlyNamedEnemies) {
    cs->ename[7] = "";
    m->eno = {0, 5, 0, 7, 0};
    m->ehpup = {0, 9, 9, 9};
    enemyon2(*m);
    EXPECT_EQ(nameOf(cs->eobj[1]), "fig5");
    EXPECT_FLOAT_EQ(w().position(cs->eobj[1]).x, 7);
    EXPECT_EQ(cs->eobj[2], 0);
    EXPECT_EQ(cs->eobj[3], 0);
    EXPECT_EQ(m->eno[3], 0);
    EXPECT_EQ(ms->battle, 1);
    EXPECT_EQ(m->battleon, 1);
    EXPECT_EQ(m->ehpup, (std::array<float, 4>{0, 0, 0, 0}));
}

// Passive debuffs: a member's card n lowers the enemy bonus parts by base x f + power.
struct DebuffCase {
    const char* what;
    int member;
    int n;  // a card of the member's, given the power below
    float power;
    float paid;  // power expected in every debuff of the case
    int attr;    // enemy attribute of slot 1 (slot 2 has attribute 1, slot 3 is empty)
    std::string race;
    std::array<float, 5> f1, f2, f3;  // expected fraction per ATK..LUK of slots 1, 2, 3
};

// Each debuff is -(base * f + power). Card 521 with power 2 takes 1000 * 0.03 + 2 = 32 ATK from
// the slot with attribute 4 and 22 from the others. Where the fraction is 0, the power is not
// charged either. In the last row the two cards add up on AGI, 0.02 + 0.01, except for the divine
// enemy, which gets only the 0.01.
TEST_F(Encounter, PassiveDebuffs) {
    using F = std::array<float, 5>;
    const F none{0, 0, 0, 0, 0};
    const DebuffCase cases[] = {
        {"521: attribute 4 by 0.03, every other slot by 0.02", 87, 521, 2, 2, 4, "", F{.03f, .03f, .03f, .03f, .03f},
         F{.02f, .02f, .02f, .02f, .02f}, F{.02f, .02f, .02f, .02f, .02f}},
        {"5: fairies and youkai only", 1, 5, 0, 0, 1, "妖精", F{.03f, .03f, .03f, .03f, .03f}, none, none},
        {"slot 5 counts, slot 6 never does", 98, 588, 3, 0, 1, "", F{0, 0, 0, 0, .01f}, F{0, 0, 0, 0, .01f},
         F{0, 0, 0, 0, .01f}},
        {"543 spares the divine (545 lowers AGI everywhere)", 91, 543, 0, 0, 1, "神", F{0, 0, .01f, 0, 0},
         F{.02f, .02f, .03f, .02f, .02f}, F{.02f, .02f, .03f, .02f, .02f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        m->skillap = {};
        m->skillap[std::size_t(c.n)] = c.power;
        m->mno = {0, c.member, 0, 0, 0, 0};
        enemy(1, 20, {.hp = 1000, .atk = 1000, .def = 100, .agi = 10, .intel = 1, .luk = 7}, c.attr, c.race);
        enemy(2, 21, {.hp = 1000, .atk = 1000, .def = 100, .agi = 10, .intel = 1, .luk = 7}, 1, "人");
        // Slot 3 has no enemy but is given statistics by hand, because the debuffs are expected
        // there too: esteup works on three slots without asking whether they are filled.
        m->eno[3] = 0;
        m->eatk[3] = 1000, m->edef[3] = 100, m->eagi[3] = 10, m->eint[3] = 1, m->eluk[3] = 7;
        // The old ATK bonus has to vanish: the first row expects -32, not 99 - 32 = 67. The HP
        // bonus set next must survive the same call.
        m->eatkup = {0, 99, 99, 99};
        m->ehpup = {0, 5, 5, 5};
        esteup(*m);
        const F* want[4] = {nullptr, &c.f1, &c.f2, &c.f3};
        const float base[5] = {1000, 100, 10, 1, 7};
        for (int e = 1; e <= 3; ++e) {
            auto i = std::size_t(e);
            const float got[5] = {m->eatkup[i], m->edefup[i], m->eagiup[i], m->eintup[i], m->elukup[i]};
            for (int s = 0; s < 5; ++s) {
                float f = (*want[e])[std::size_t(s)];
                float expect = f != 0 ? -(base[s] * f + c.paid) : 0;
                EXPECT_NEAR(got[s], expect, 1e-3f) << "slot " << e << " stat " << s;
            }
            EXPECT_EQ(m->ehpup[i], 5) << "the HP bonus is not touched";
        }
    }
}

}  // namespace
}  // namespace yoi::test
