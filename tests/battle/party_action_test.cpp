// Party action: the ordinary attack, stances, incapacity, MP shortage, targets, regeneration and defeats.
#include "fixture.h"
#include "battle/battle.h"

namespace yoi::test {
namespace {

// These tests run one party member's action through battlestart and compare the log text, hit
// points, bonus parts and status entries it leaves behind. SetUp puts A in slot 1 facing enemy 20,
// marks that enemy as the target and clears the chosen commands. With the default attack of 100
// against defence 30, a plain hit deals 70, the figure most tests build on. An ordinary attack
// that lands draws one float, the critical roll. A test therefore queues a float only when it
// expects a hit, because the base fixture's TearDown fails on leftover dice.
class PartyAction : public BattleTest {
protected:
    void SetUp() override {
        member(1, A);
        enemy(1, 20, {.hp = 500, .def = 30});
        m->bmark = 1;
        m->mactno = {};
    }
};

struct AttackCase {
    const char* what;
    float atk, edef, cluk, eluk;
    int czoku, ezoku;
    float u;  // the critical roll
    std::string log;
    float hp;  // enemy HP before: 10,000
};

TEST_F(PartyAction, OrdinaryAttack) {
    // A critical and an attribute advantage each raise the attack by a fifth before defence is
    // taken off: 100 x 1.2 - 30 = 90, and with both 100 x 1.44 - 30 = 114. The winning pairs fit
    // an attribute that beats the one two further on in a ring of five, so 5 reaches 7 - 5 = 2.
    // The rolls 0.0905 and 0.0910 bracket the critical limit of 10 when scaled by 110, giving
    // 9.955 and 10.01.
    const AttackCase cases[] = {
        {"equal attack and defence deal 1", 100, 100, 100, 100, 1, 1, 1, "C147の攻撃E20に1ダメージ", 9999},
        {"stronger attack deals the difference", 5000, 1000, 100, 100, 1, 1, 1, "C147の攻撃E20に4,000ダメージ", 6000},
        {"a roll below 10 is a critical", 100, 30, 100, 100, 1, 1, 0, "C147の攻撃 クリティカル！E20に90ダメージ", 9910},
        {"a roll just below 10 is a critical", 100, 30, 100, 100, 1, 1, 0.0905f,
         "C147の攻撃 クリティカル！E20に90ダメージ", 9910},
        {"a roll just above 10 is not", 100, 30, 100, 100, 1, 1, 0.0910f, "C147の攻撃E20に70ダメージ", 9930},
        {"attribute 1 beats attribute 3", 100, 30, 100, 100, 1, 3, 1, "C147の攻撃E20に90ダメージ", 9910},
        {"attribute 3 does not beat 1", 100, 30, 100, 100, 3, 1, 1, "C147の攻撃E20に70ダメージ", 9930},
        {"attribute 5 beats 2 (wrapping)", 100, 30, 100, 100, 5, 2, 1, "C147の攻撃E20に90ダメージ", 9910},
        {"advantage and critical", 100, 30, 100, 100, 1, 3, 0, "C147の攻撃 クリティカル！E20に114ダメージ", 9886},
        {"no luck on either side never crits", 100, 30, 0, 0, 1, 1, 0, "C147の攻撃E20に70ダメージ", 9930},
        {"an enemy without luck is always hit hard", 100, 30, 100, 0, 1, 1, 1,
         "C147の攻撃 クリティカル！E20に90ダメージ", 9910},
        {"a defence above the attack still deals 1", 10, 500, 100, 100, 1, 1, 1, "C147の攻撃E20に1ダメージ", 9999},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        member(1, A, {.atk = c.atk, .luk = c.cluk}, c.czoku);
        enemy(1, 20, {.hp = 10000, .def = c.edef, .luk = c.eluk}, c.ezoku);
        // The list of played effects keeps growing, so it is emptied before each case for the size
        // check of 1 to hold.
        ts.particles.played.clear();
        // The critical roll is drawn in every case, even with no luck on either side, where its
        // value cannot matter.
        floats({c.u});
        battlestart(*m, 1);
        EXPECT_EQ(m->battletext, c.log);
        EXPECT_FLOAT_EQ(m->ehp[1], c.hp);
        ASSERT_EQ(played().size(), 1u);
        // played() has already turned the effect id back into a list index, so 0 is the scene's
        // first effect. It appears at x 3 less and y 0.5 more than the hero, who stands at (10,
        // 20).
        EXPECT_EQ(played()[0].first, 0);
        EXPECT_FLOAT_EQ(played()[0].second.x, 7);
        EXPECT_FLOAT_EQ(played()[0].second.y, 20.5f);
    }
}

struct MissCase {
    const char* what;
    std::vector<std::pair<int, int>> member;  // (entry, code) of the member's block
    std::vector<std::pair<int, int>> target;
    std::vector<int> rolls;
    bool missed;
};

TEST_F(PartyAction, MissChances) {
    // A roll above the limit misses: 50 for code 111, 80 for 112, 119 and 121, and 90 for 128.
    // Code 2 on the target dodges without any roll. In the two-entry case the 0 passes code 111
    // and the 95 then fails code 128. Code 115 on the target overrides the outcome, yet the 99 is
    // still drawn.
    const MissCase cases[] = {
        {"the enemy's dodge entry", {}, {{4, 2}}, {}, true},
        {"111 misses on 51", {{1, 111}}, {}, {51}, true},
        {"111 hits on 50", {{1, 111}}, {}, {50}, false},
        {"112 misses on 81", {{2, 112}}, {}, {81}, true},
        {"119 hits on 80", {{2, 119}}, {}, {80}, false},
        {"121 misses on 81", {{2, 121}}, {}, {81}, true},
        {"128 misses on 91", {{3, 128}}, {}, {91}, true},
        {"128 hits on 90", {{3, 128}}, {}, {90}, false},
        {"every entry rolls its own number", {{1, 111}, {7, 128}}, {}, {0, 95}, true},
        {"115 on the target cancels any miss", {{1, 111}}, {{9, 115}, {2, 2}}, {99}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        member(1, A);
        enemy(1, 20, {.hp = 500, .def = 30});
        // member() and enemy() leave the status blocks alone, so entries of the previous case
        // would otherwise add rolls to this one.
        m->cjoutai1 = {};
        m->ejoutai1 = {};
        for (auto [j, code] : c.member) cstatus(1, j, code, 3);
        for (auto [j, code] : c.target) estatus(1, j, code, 3);
        // The fixture's ints() takes only an initializer list, so a vector from the table goes to
        // the generator directly.
        ts.rng.forceInts({c.rolls.begin(), c.rolls.end()});
        // A missed attack ends before the critical roll, and a float queued for it would be
        // reported as left over.
        if (!c.missed) floats({1});
        battlestart(*m, 1);
        if (c.missed) {
            EXPECT_EQ(m->battletext, "E20は攻撃を回避しました");
            EXPECT_FLOAT_EQ(m->ehp[1], 500);
        } else {
            EXPECT_EQ(m->battletext, "C147の攻撃E20に70ダメージ");
        }
        // The dodge entry is spent in both cases that have one, including the case where code 115
        // lets the hit through.
        for (auto [j, code] : c.target)
            if (code == 2) {
                EXPECT_EQ(ecode(1, j), 0) << "the dodge is used up";
            }
    }
}

TEST_F(PartyAction, DamageOverTimeTicksBeforeTheHit) {
    cstatus(1, 5, 113, 3);
    floats({1});
    battlestart(*m, 1);
    // Code 113 takes a tenth, so 1000 becomes 900.
    EXPECT_FLOAT_EQ(m->cnhp[A], 1000 * (1 - 0.1f));
}

TEST_F(PartyAction, Stances) {
    struct {
        int cmd;
        std::string log;
        // These are the expected bonus parts, a fifth of the base value in each case: 50 x 0.2 =
        // 10 defence and 100 x 0.2 = 20 agility.
        float def, agi;
    } cases[] = {
        {1, "C147は防御姿勢をとりました", 10, 0},
        {2, "C147は回避姿勢をとりました", 0, 20},
    };
    for (const auto& c : cases) {
        member(1, A);
        cstatus(1, 1, 118, 3);
        m->mactno[1] = c.cmd;
        // No dice are queued, since a stance replaces the attack and needs no critical roll.
        battlestart(*m, 1);
        EXPECT_EQ(m->battletext, c.log);
        EXPECT_FLOAT_EQ(m->cdefup[A], c.def);
        EXPECT_FLOAT_EQ(m->cagiup[A], c.agi);
        EXPECT_FLOAT_EQ(m->cnhp[A], 1000 * (1 - 0.2f)) << "a stance ticks the damage over time";
        EXPECT_FLOAT_EQ(m->ehp[1], 500);
    }
}

TEST_F(PartyAction, DisabledMembersSayWhyAndDoNothing) {
    struct {
        const char* what;
        // The last column counts the actions lost. Code 127 starts with four turns as well but is
        // gone after the first lost action, so its turn counter does not decide when it ends.
        int code, turns, lostActions;
    } cases[] = {
        {"126 lasts its turns", 126, 4, 4},
        {"127 costs one action and goes", 127, 4, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        member(1, A);
        enemy(1, 20, {.hp = 500, .def = 30});
        m->cjoutai1 = {};
        cstatus(1, 6, c.code, c.turns);
        for (int k = 1; k <= c.lostActions; ++k) {
            // The command has to be chosen again on each pass because a lost action resets it to
            // 0.
            m->mactno[1] = 2;  // whatever was chosen
            battlestart(*m, 1);
            EXPECT_EQ(m->battletext, "C147は状態異常により行動不能") << "action " << k;
            EXPECT_EQ(m->mactno[1], 0);
            EXPECT_FLOAT_EQ(m->cagiup[A], 0) << "no stance either";
        }
        EXPECT_FLOAT_EQ(m->ehp[1], 500);
        // The command is still 0 here, so the first free action is an ordinary attack and needs
        // its critical roll.
        floats({1});
        battlestart(*m, 1);
        EXPECT_EQ(m->battletext, "C147の攻撃E20に70ダメージ");
    }
}

TEST_F(PartyAction, SpellCardNeedsTheMp) {
    // Command 3 makes member 147 cast card 877 in this test, so the cost and name are stored under
    // that id.
    m->skillmp[877] = 50;
    cs->skillname[877] = "霧雨";
    struct {
        float mp, mpBonus;
        std::string log;
        int cmdAfter;
        float mpAfter;
    } cases[] = {
        {10, 0, "MP不足ですC147の攻撃E20に70ダメージ", 0, 10},
        {30, 20, "スペカ発動！霧雨", 3, -20},  // the bonus part counts towards the cost; the stored MP pays
        {50, 0, "スペカ発動！霧雨", 3, 0},
    };
    for (const auto& c : cases) {
        member(1, A);
        enemy(1, 20, {.hp = 500, .def = 30});
        m->cnmp[A] = c.mp;
        m->cmpup[A] = c.mpBonus;
        m->mactno[1] = 3;
        // Only the fallback attack rolls for a critical; card 877 draws nothing here.
        if (c.cmdAfter == 0) floats({1});
        battlestart(*m, 1);
        EXPECT_EQ(m->battletext, c.log);
        EXPECT_EQ(m->mactno[1], c.cmdAfter);
        EXPECT_FLOAT_EQ(m->cnmp[A], c.mpAfter);
    }
}

TEST_F(PartyAction, TargetCorrection) {
    struct {
        std::array<float, 3> hp;
        int bmark, want;
    } cases[] = {
        {{0, 100, 100}, 1, 2}, {{100, 0, 100}, 2, 1},   {{100, 100, 0}, 3, 1},
        {{0, 0, 100}, 1, 3},   {{100, 100, 100}, 3, 3}, {{0, 0, 0}, 2, 3},
    };
    for (const auto& c : cases) {
        member(1, A);
        for (int e = 1; e <= 3; ++e) enemy(e, 20 + e, {.hp = c.hp[std::size_t(e - 1)], .def = 30});
        m->bmark = c.bmark;
        bool anyUp = c.hp[0] > 0 || c.hp[1] > 0 || c.hp[2] > 0;
        if (anyUp) floats({1});
        battlestart(*m, 1);
        EXPECT_EQ(m->bmark, c.want);
        if (anyUp) {
            // The corrected target takes the hit in the same action: 100 - 70 = 30.
            EXPECT_FLOAT_EQ(m->ehp[std::size_t(c.want)], c.hp[std::size_t(c.want - 1)] - 70);
        } else {
            EXPECT_EQ(m->battletext, "") << "with every enemy down nobody is attacked";
        }
    }
}

TEST_F(PartyAction, PassiveRegeneration) {
    struct {
        int c;
        std::vector<std::pair<int, float>> powers;
        float hp, mp, hpAfter, mpAfter;
    } cases[] = {
        {136, {{814, 7}}, 500, 10, 500, 31},           // three times the power of 814
        {27, {{162, 5}, {161, 6}}, 500, 10, 505, 16},  // HP and MP
        {10, {{60, 500}}, 800, 100, 1000, 100},        // clamped to the base maximum
        {A, {{60, 500}}, 800, 10, 800, 10},            // not in the table
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.c);
        // Powers from earlier cases must go, or the last case could not show that A regenerates
        // nothing because A is missing from the table.
        m->skillap = {};
        for (auto [n, p] : c.powers) m->skillap[std::size_t(n)] = p;
        member(1, c.c);
        // member() fills both pools to the maximum, so the lowered values have to be written after
        // it.
        m->cnhp[std::size_t(c.c)] = c.hp;
        m->cnmp[std::size_t(c.c)] = c.mp;
        // A stance keeps the action free of dice and leaves regeneration as the only change to the
        // two pools.
        m->mactno[1] = 1;
        battlestart(*m, 1);
        EXPECT_FLOAT_EQ(m->cnhp[std::size_t(c.c)], c.hpAfter);
        EXPECT_FLOAT_EQ(m->cnmp[std::size_t(c.c)], c.mpAfter);
    }
}

TEST_F(PartyAction, DefeatPaysIntoThePoolAndRemovesTheFigure) {
    platform::World& w = *ts.world;
    enemyKind(20, 3, "", 0, 7);
    // enemy() passes on the experience already in the table, so the 7 set just before survives
    // this call. The 50 HP are fewer than the 70 damage of a plain hit.
    enemy(1, 20, {.hp = 50, .def = 30});
    enemy(2, 21, {.hp = 0});  // already down: defeated with the same sweep
    cs->exp[21] = 2;
    cs->elv = 3;
    cs->eobj[1] = w.instantiate(w.makeTemplate("fig", nullptr), {});
    // The handle is copied because the defeat sets the slot to 0, and the object lookup below
    // still needs it.
    platform::Obj fig = cs->eobj[1];
    cs->eobj[2] = 0;  // never placed
    m->getexp = 1;
    floats({1});
    battlestart(*m, 1);
    // Each defeated enemy pays its experience times elv on top of what was there: 1 + 21 + 6 = 28.
    EXPECT_FLOAT_EQ(m->getexp, 1 + 3 * 7 + 3 * 2);
    EXPECT_EQ(m->eno[1], 0);
    EXPECT_EQ(m->eno[2], 0);
    EXPECT_EQ(w.get(fig), nullptr);
    EXPECT_EQ(cs->eobj[1], 0);
}

TEST_F(PartyAction, ConditionsCountDownEvenWithoutAnAction) {
    struct {
        const char* what;
        int c;
        float hp;
    } cases[] = {{"down", A, 0}, {"empty slot", 0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        member(2, c.c);
        m->cnhp[std::size_t(c.c)] = c.hp;
        cstatus(2, 1, 113, 2);
        // Code 0 marks a free entry. Entry 19 is the last of a slot's block, so this also shows
        // that the countdown reaches the end.
        cstatus(2, 19, 0, -5);
        battlestart(*m, 2);
        EXPECT_EQ(m->battletext, "");
        EXPECT_EQ(ccode(2, 1), 113);
        EXPECT_EQ(m->cjoutait[std::size_t(at(2, 1))], 1);
        EXPECT_EQ(m->cjoutait[std::size_t(at(2, 19))], -6) << "free entries keep counting";
        battlestart(*m, 2);
        // The turns go from 2 to 1 to 0 over the two calls, and at 0 the code is cleared.
        EXPECT_EQ(ccode(2, 1), 0);
    }
}

}  // namespace
}  // namespace yoi::test
