// The end of a battle: the victory's bonuses, text, pay-out and level-ups, the tower flag, the defeat, and
// party actions asked for a slot outside the party.
#include <cstdint>

#include "battle/battle.h"
#include "fixture.h"

namespace yoi {
namespace {

using test::A;
using test::B;
using test::BattleTest;
using test::C;

class Victory : public BattleTest {
protected:
    // Equipment slot u (0..4) of character c.
    void wear(int c, int u, int id) { m->csoubi[std::size_t(6 * c - 5 + u)] = id; }
};

TEST_F(Victory, EquipmentBonusesTheLaterPieceWins) {
    struct Case {
        int a[5], b[5];  // pieces of members A (slot 1) and B (slot 2)
        float money;
        const char* text;
    };
    const Case cases[] = {
        {{0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, 100, "勝利しました！資金+100　EXP+51"},
        {{105, 109, 0, 0, 0}, {0, 0, 0, 0, 0}, 110, "勝利しました！資金+110　EXP+51"},
        {{109, 105, 0, 0, 0}, {0, 0, 0, 0, 0}, 105, "勝利しました！資金+105　EXP+51"},
        {{109, 0, 0, 0, 0}, {0, 0, 0, 0, 105}, 105, "勝利しました！資金+105　EXP+51"},  // a later slot overrides
        {{110, 0, 0, 0, 108}, {0, 0, 0, 0, 0}, 100, "勝利しました！資金+100　EXP+53.5"},
        {{0, 0, 0, 0, 108}, {110, 0, 0, 0, 0}, 100, "勝利しました！資金+100　EXP+56"},
        {{0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, 100, "勝利しました！資金+100　EXP+51"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.text);
        member(1, A);
        member(2, B);
        for (int u = 0; u < 5; ++u) {
            wear(A, u, k.a[u]);
            wear(B, u, k.b[u]);
        }
        m->money = 0;
        m->getexp = 100;
        battlewin(*m);
        EXPECT_EQ(m->battletext.substr(0, m->battletext.find('\n')), k.text);
        EXPECT_FLOAT_EQ(m->money, k.money);
    }
}

TEST_F(Victory, TextUsesDoubleForMoneyAndSingleForExperience) {
    struct Case {
        float pot;
        int members, moneyPiece;
        const char* text;
    };
    const Case cases[] = {
        {7.5f, 2, 109, "勝利しました！資金+8.25　EXP+4.75"},
        // the float 0.1 widened to double shows its own digits; the single-precision share does not
        {0.1f, 1, 105, "勝利しました！資金+0.105000001564622　EXP+1.1"},
        {0, 1, 0, "勝利しました！資金+0　EXP+1"},
        {3e7f, 3, 0, "勝利しました！資金+30000000　EXP+1E+07"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.text);
        for (int s = 1; s <= 5; ++s) m->mno[std::size_t(s)] = 0;
        for (int s = 1; s <= k.members; ++s) member(s, A + s - 1);
        wear(A, 0, k.moneyPiece);
        m->getexp = k.pot;
        battlewin(*m);
        EXPECT_EQ(m->battletext.substr(0, m->battletext.find('\n')), k.text);
    }
}

TEST_F(Victory, OneLevelAtMostAndTheFallenGetNoShare) {
    member(1, A);
    member(2, B);
    member(4, C);
    m->cnhp[std::size_t(C)] = -5;  // fallen
    auto at = [](int c) { return std::size_t(c); };
    m->clv1[at(A)] = 1;
    m->cexp[at(A)] = 30;  // 30 + 21 is five levels' worth
    m->clv1[at(B)] = 4;
    m->cexp[at(B)] = 0;  // 21 short of 40: no level
    m->clv1[at(C)] = 2;
    m->cexp[at(C)] = 20;  // exactly a level's worth, no share
    m->clv2[at(A)] = 3;
    m->csp[at(A)] = 2;
    m->getexp = 40;  // two standing: 20 each, +1
    battlewin(*m);

    EXPECT_FLOAT_EQ(m->cexp[at(A)], 41);
    EXPECT_EQ(m->clv1[at(A)], 2);
    EXPECT_FLOAT_EQ(m->clv[at(A)], float(int(std::uint32_t(2) + std::uint32_t(3) * 999999999u)));
    EXPECT_FLOAT_EQ(m->csp[at(A)], 3);
    EXPECT_FLOAT_EQ(m->cexp[at(B)], 21);
    EXPECT_EQ(m->clv1[at(B)], 4);
    EXPECT_FLOAT_EQ(m->cexp[at(C)], 0);
    EXPECT_EQ(m->clv1[at(C)], 3);
    EXPECT_EQ(m->battletext, "勝利しました！資金+40　EXP+21\nC147がLVUP！\nC149がLVUP！");
    EXPECT_EQ(m->turn, 10);
    EXPECT_EQ(m->battleno, 10);
}

TEST_F(Victory, TowerFloorsFlagTheRewardAndStoreIt) {
    for (int map : {49, 50, 56, 60, 61}) {
        SCOPED_TRACE(testing::Message() << "map " << map);
        const bool tower = map >= 50 && map <= 60;
        member(1, A);
        m->mapno = map;
        m->danon = 0;
        ms->battle = 1;
        ts.kv.setInt("qvdrdan2", 0);
        battlewin(*m);
        EXPECT_EQ(m->danon, tower ? 1 : 0);
        EXPECT_EQ(ms->battle, tower ? 0 : 1);
        EXPECT_EQ(ts.kv.getInt("qvdrdan2", -1), tower ? 1 : 0) << "a restart keeps the won floor";

        ms->battle = 1;
        for (int k = 1; k <= 99; ++k) m->cjoutai1[std::size_t(k)] = 101;
        battlelose(*m);
        EXPECT_EQ(m->battletext, "全滅しました・・・");
        EXPECT_EQ(m->turn, 10);
        EXPECT_EQ(ms->battle, tower ? 0 : 1);
        for (int k = 1; k <= 99; ++k) ASSERT_EQ(m->cjoutai1[std::size_t(k)], 0) << k;
        EXPECT_EQ(m->danon, tower ? 1 : 0) << "a defeat leaves the floor's state alone";
    }
}

// Slots outside the party: the log is cleared and nothing else is touched, in particular no status entry
// past the last party block.
TEST_F(Victory, PartyActionOutsideThePartyDoesNothing) {
    member(5, A);
    enemy(1, 10);
    for (auto& t : m->cjoutait) t = 3;
    for (auto& c : m->cjoutai1) c = 101;
    const auto turns = m->cjoutait;
    for (int slot : {0, 6, 7, 9, -1}) {
        SCOPED_TRACE(testing::Message() << "slot " << slot);
        m->battletext = "before";
        battlestart(*m, slot);
        EXPECT_EQ(m->battletext, "");
        EXPECT_EQ(m->cjoutait, turns);
        EXPECT_FLOAT_EQ(m->ehp[1], 1000);
    }
}

}  // namespace
}  // namespace yoi
