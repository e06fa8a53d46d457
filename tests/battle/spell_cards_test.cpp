// Spell cards: strikes, blessings, curses, dispels and heals, each decided by the card's id.
#include "fixture.h"
#include "battle/battle.h"

namespace yoi::test {
namespace {

// Each test casts a card through spellon and checks the log, hit points, MP and status entries
// that follow. A in slot 1 is the caster and faces two enemies with defence 30, the first of them
// marked, so a plain strike of power p deals 100 x p - 30. Tests with a table call SetUp again for
// each case to restore these statistics. That does not empty the status blocks, so tests that
// depend on them clear them themselves. Critical and curse rolls come from the same queue of
// floats and must be queued in the order they are drawn.
class SpellCards : public BattleTest {
protected:
    void SetUp() override {
        member(1, A, {.mp = 100, .atk = 100, .luk = 100});
        enemy(1, 20, {.hp = 10000, .def = 30, .luk = 100});
        enemy(2, 21, {.hp = 10000, .def = 30, .luk = 100});
        m->bmark = 1;
    }
    // Cards are defined per test, since power, cost and name come from tables indexed by the card
    // id. The default cost of 0 keeps the caster's MP out of tests that do not look at it.
    void card(int n, float power, float cost = 0, const std::string& name = "札") {
        m->skillap[std::size_t(n)] = power;
        m->skillmp[std::size_t(n)] = cost;
        cs->skillname[std::size_t(n)] = name;
    }
};

TEST_F(SpellCards, OpeningCutInEffectAndCost) {
    card(877, 0, 30, "霧雨");
    m->c_particleSystem[877] = 4;
    cstatus(1, 2, 116, 3);
    // Old text is put in place to show that a cast starts the log afresh and does not append to
    // it.
    m->battletext = "前";
    spellon(*m, 877, 1);
    EXPECT_EQ(m->battletext, "スペカ発動！霧雨");
    EXPECT_EQ(m->ctrigger, 1);
    EXPECT_FLOAT_EQ(m->cnmp[A], 70);
    EXPECT_FLOAT_EQ(m->cnhp[A], 1000 * 0.9f) << "the caster's damage over time ticks first";
    ASSERT_EQ(played().size(), 1u);
    EXPECT_EQ(played()[0].first, 4);
    // The cut-in plays at the hero's own position, without the offset an ordinary hit has.
    EXPECT_FLOAT_EQ(played()[0].second.x, 10);
    EXPECT_FLOAT_EQ(played()[0].second.y, 20);
}

TEST_F(SpellCards, SingleStrikeThenAllEnemies) {
    card(514, 2);
    // Card 514 strikes twice over: the marked enemy alone, then everyone. Each hit deals 100 x 2 -
    // 30 = 170, so slot 1 loses 340 and slot 2 loses 170.
    floats({1, 1, 1});  // one critical roll for the single strike, one per enemy for the sweep
    spellon(*m, 514, 1);
    EXPECT_EQ(m->battletext, "スペカ発動！札E20に170ダメージ\nE20に170ダメージ\nE21に170ダメージ");
    EXPECT_FLOAT_EQ(m->ehp[1], 10000 - 340);
    EXPECT_FLOAT_EQ(m->ehp[2], 10000 - 170);
}

struct StrikeCase {
    const char* what;
    int n;
    float power;
    std::vector<float> dice;
    std::string log;  // after "スペカ発動！札"
    float hp1;        // HP of enemy slot 1 afterwards (10,000 before)
};

TEST_F(SpellCards, Strikes) {
    const StrikeCase cases[] = {
        {"a weak strike deals 1 on a new line", 1, 0.1f, {1}, "\nE20に1ダメージ", 9999},
        {"piercing ignores defence", 104, 2, {1}, "E20に200ダメージ", 9800},
        {"attribute strike 788 on attribute 4", 788, 1, {1}, "E20に150ダメージ", 9850},
        {"attribute strike 789 not on attribute 4", 789, 1, {1}, "E20に100ダメージ", 9900},
        {"critical with the extra of 343", 343, 1, {0}, " クリティカル！E20に102ダメージ", 9898},
        {"spirit strike counts MP against defence", 691, 0.5f, {1}, "\nE20に50ダメージ\nE21に50ダメージ", 9950},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        // This must follow SetUp, because enemy() writes attribute 1 back into the table.
        cs->ezoku[20] = 4;
        m->edef[1] = 30;
        m->edef[2] = 60;  // the spirit strike beats 60 only with the 20 its MP adds
        card(c.n, c.power);
        ts.rng.forceFloats({c.dice.begin(), c.dice.end()});
        // Card 691 hits both enemies and so needs a second critical roll beyond the one in the
        // table.
        if (c.n == 691) floats({1});
        spellon(*m, c.n, 1);
        EXPECT_EQ(m->battletext, "スペカ発動！札" + c.log);
        EXPECT_FLOAT_EQ(m->ehp[1], c.hp1);
    }
}

TEST_F(SpellCards, StrikeExtrasByTarget) {
    struct {
        const char* what;
        int n;
        float cluk, eluk;
        std::string race;
        int code, turns;  // an entry of the target's block
        int dmg;
    } cases[] = {
        {"200 against a ghost", 200, 100, 100, "霊", 0, 0, 270},
        {"200 against anyone else", 200, 100, 100, "人", 0, 0, 70},
        {"207 per turn of curse 120", 207, 100, 100, "", 120, 3, 100},
        {"285 per turn of curse 122", 285, 100, 100, "", 122, 2, 90},
        {"579 by the luck ratio", 579, 200, 100, "", 0, 0, 190},
        {"579 capped at five", 579, 1000, 100, "", 0, 0, 570},
        {"579 with no luck anywhere takes five", 579, 0, 0, "", 0, 0, 570},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        member(1, A, {.atk = 100, .luk = c.cluk});
        enemy(1, 20, {.hp = 10000, .def = 30, .luk = c.eluk}, 1, c.race);
        // The curse of an earlier case would otherwise stay in entry 5 and could raise later
        // damage.
        m->ejoutai1 = {};
        if (c.code) estatus(1, 5, c.code, c.turns);
        card(c.n, 1);
        floats({1});
        spellon(*m, c.n, 1);
        EXPECT_EQ(m->battletext, "スペカ発動！札E20に" + std::to_string(c.dmg) + "ダメージ");
    }
}

TEST_F(SpellCards, SweepExtrasAndRebuildPerTarget) {
    m->ejoutai1 = {};
    estatus(2, 4, 120, 2);  // only the second target carries the curse
    card(208, 1);
    floats({1, 1});
    spellon(*m, 208, 1);
    // The first enemy takes the plain 70 and only the cursed one takes 120 more, so the extra is
    // worked out anew for each target and does not carry over.
    EXPECT_EQ(m->battletext, "スペカ発動！札\nE20に70ダメージ\nE21に190ダメージ");
}

TEST_F(SpellCards, SweepExtraFromTheCastersOwnBlessing) {
    // An empty slot is left out of a sweep and draws no critical roll, so one float is enough
    // below.
    m->eno[2] = 0;
    cstatus(1, 6, 14, 2);  // itself ATK + 2 x 0.02 at every rebuild
    card(303, 1);
    floats({1});
    spellon(*m, 303, 1);
    // The exact result is 150.04, and the log shows it as a whole number.
    EXPECT_EQ(m->battletext, "スペカ発動！札\nE20に150ダメージ");  // 100 x (1 + 0.8) + 0.04 - 30
}

TEST_F(SpellCards, SpiritBurst) {
    card(10, 1, 10);
    m->cnmp[A] = 110;
    spellon(*m, 10, 1);  // no critical roll
    EXPECT_EQ(m->battletext, "スペカ発動！札\nE20に90ダメージ\nE21に90ダメージ");
    // The cost of 10 leaves 100 MP and the burst itself uses another 20. The damage is likewise 20
    // above the plain 70.
    EXPECT_FLOAT_EQ(m->cnmp[A], 80);
}

TEST_F(SpellCards, SingleEnemyCurses) {
    struct {
        const char* what;
        std::vector<float> dice;   // resistance 2: a roll below 0.5 lands
        int renewAt;               // entry already holding curse 28, 0 for none
        std::array<int, 3> codes;  // entries 1..3 afterwards
    } cases[] = {
        {"three rolls, three curses in order", {0.1f, 0.1f, 0.1f}, 0, {123, 128, 106}},
        {"each curse rolls on its own", {0.9f, 0.1f, 0.9f}, 0, {128, 0, 0}},
        {"a held curse is renewed where it is", {0.1f, 0.1f, 0.1f}, 5, {123, 106, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        member(1, A, {.intel = 100});
        m->eint[1] = 200;
        m->ejoutai1 = {};
        m->ejoutait = {};
        if (c.renewAt) estatus(1, c.renewAt, 128, 1);
        card(586, 0);
        ts.rng.forceFloats({c.dice.begin(), c.dice.end()});
        spellon(*m, 586, 1);
        EXPECT_EQ((std::array<int, 3>{ecode(1, 1), ecode(1, 2), ecode(1, 3)}), c.codes);
        if (c.renewAt) {
            // The entry began with one turn, so 5 shows that the count was set afresh.
            EXPECT_EQ(m->ejoutait[std::size_t(at(1, c.renewAt))], 5);
        }
        EXPECT_EQ(m->battletext, "スペカ発動！札") << "curses write nothing";
    }
}

TEST_F(SpellCards, CurseIsAppliedAfterTheDebuffsAreRebuilt) {
    member(1, A, {.intel = 100});
    m->eint[1] = 10;
    m->eatkup[2] = 33;  // wiped by the rebuild of the enemy bonus parts
    card(63, 0);        // single strike and curse 17
    // The first float is the critical roll of the strike and the second is the curse roll, where 0
    // lands.
    floats({1, 0});
    spellon(*m, 63, 1);
    EXPECT_EQ(ecode(1, 1), 117);
    // The rebuild covers enemies beyond the target: slot 2 was not struck by this card and still
    // loses its bonus.
    EXPECT_FLOAT_EQ(m->eatkup[2], 0);
}

TEST_F(SpellCards, SelfBlessings) {
    struct {
        const char* what;
        int n;
        std::vector<std::pair<int, int>> before;  // (entry, code) with 1 turn left
        std::array<int, 3> codes;                 // entries 1..3 afterwards
    } cases[] = {
        {"2 places 8, then 2", 2, {}, {8, 2, 0}},
        {"121 places 9, then 2", 121, {}, {9, 2, 0}},
        {"a held blessing is renewed in place", 2, {{2, 8}}, {2, 8, 0}},
        {"renewed, both held", 2, {{1, 2}, {3, 8}}, {2, 0, 8}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        m->cjoutai1 = {};
        // Starting from one turn and strength 0 makes a renewal visible, as the checks below
        // expect four turns and the card's power of 3.
        for (auto [j, code] : c.before) cstatus(1, j, code, 1, 0);
        card(c.n, 3);
        spellon(*m, c.n, 1);
        EXPECT_EQ((std::array<int, 3>{ccode(1, 1), ccode(1, 2), ccode(1, 3)}), c.codes);
        for (int j = 1; j <= 3; ++j)
            if (ccode(1, j)) {
                EXPECT_EQ(m->cjoutait[std::size_t(at(1, j))], 4);
                EXPECT_FLOAT_EQ(m->cjoutailv[std::size_t(at(1, j))], 3);
            }
        int copies = 0;
        // The comparison counts as 0 or 1, so this adds up the entries holding code 2. A renewal
        // that also placed a second copy would give 2.
        for (int j = 1; j <= 19; ++j) copies += ccode(1, j) == 2;
        EXPECT_EQ(copies, 1);
    }
}

TEST_F(SpellCards, FullBlockTakesNoBlessing) {
    // All 19 usable entries are taken, with enough turns left that none runs out during the cast.
    // The new blessing is dropped and replaces nothing.
    for (int j = 1; j <= 19; ++j) cstatus(1, j, 100, 9);
    card(50, 1);
    floats({1});  // 50 also curses the target, and that roll fails
    spellon(*m, 50, 1);
    for (int j = 1; j <= 19; ++j) EXPECT_EQ(ccode(1, j), 100);
}

TEST_F(SpellCards, PartyBlessingFillsEveryBlock) {
    member(3, B, {.agi = 50});
    m->cjoutai1 = {};
    card(146, 2);  // code 8: AGI + 10 %
    spellon(*m, 146, 1);
    // Slots 2, 4 and 5 have no member assigned here but receive the entry as well.
    for (int p = 1; p <= 5; ++p) EXPECT_EQ(ccode(p, 1), 8) << "slot " << p;
    // The bonus is a tenth of the base agility plus the card's power: 5 + 2 = 7.
    EXPECT_FLOAT_EQ(m->cagiup[B], 50 * 0.1f + 2);
}

TEST_F(SpellCards, PartyHealRevivesNobody) {
    member(2, B);
    member(3, C);
    m->cnhp[A] = 500;
    m->cnhp[B] = 0;
    m->cnhp[C] = 990;
    m->cjoutai1 = {};
    cstatus(1, 1, 6);
    cstatus(1, 2, 112);
    cstatus(1, 3, 111);
    cstatus(4, 3, 118);  // an empty slot's block is cleaned too
    card(21, 10);
    spellon(*m, 21, 1);
    // The heal is 100 plus the card's power of 10. A rises to 610, B at 0 is skipped, and C stops
    // at the maximum of 1000 instead of reaching 1100.
    EXPECT_FLOAT_EQ(m->cnhp[A], 500 + 100 + 10);
    EXPECT_FLOAT_EQ(m->cnhp[B], 0);
    EXPECT_FLOAT_EQ(m->cnhp[C], 1000);
    // Only 112 is removed from these three. The blessing 6 and the code 111 stay, and the freed
    // entry is not closed up.
    EXPECT_EQ((std::array<int, 3>{ccode(1, 1), ccode(1, 2), ccode(1, 3)}), (std::array<int, 3>{6, 0, 111}));
    EXPECT_EQ(ccode(4, 3), 0);
}

TEST_F(SpellCards, SelfHealAndDispel) {
    m->cnhp[A] = 100;
    cstatus(1, 1, 113);
    card(31, 5);
    spellon(*m, 31, 1);
    // The tick comes before the heal and works on the current HP: 100 falls to 90, then 150 and
    // the power of 5 bring it to 245. Only after that tick is code 113 gone.
    EXPECT_FLOAT_EQ(m->cnhp[A], 100 * 0.9f + 150 + 5);
    EXPECT_EQ(ccode(1, 1), 0);

    estatus(1, 1, 113, 3);
    estatus(1, 2, 6, 3);
    estatus(1, 3, 7, 3);
    card(153, 0);  // a strike that also dispels
    floats({1});
    spellon(*m, 153, 1);
    // On the enemy the dispel removes code 6 and leaves 113 and 7 in place.
    EXPECT_EQ((std::array<int, 3>{ecode(1, 1), ecode(1, 2), ecode(1, 3)}), (std::array<int, 3>{113, 0, 7}));
    EXPECT_EQ(m->ejoutait[std::size_t(at(1, 2))], 3) << "the turns are left alone";
}

TEST_F(SpellCards, AllEnemyCurseRollsForEverySlot) {
    member(1, A, {.intel = 100});
    m->eint[1] = m->eint[2] = 200;  // resistance 2: a roll below 0.5 lands
    m->eno[3] = 0;                  // empty slots are cursed too
    card(87, 0);
    // One roll is drawn per slot in slot order, so the third belongs to the empty slot. A sweep
    // strike, in contrast, passes over empty slots.
    floats({0.1f, 0.9f, 0.1f});
    spellon(*m, 87, 1);
    EXPECT_EQ(ecode(1, 1), 101);
    EXPECT_EQ(ecode(2, 1), 0);
    EXPECT_EQ(ecode(3, 1), 101);
}

}  // namespace
}  // namespace yoi::test
