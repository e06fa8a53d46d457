// The training booth's practice battle: its level and fee, when it is offered, and what a win pays.
#include <cmath>

#include "battle/battle.h"
#include "core/ids.h"
#include "fixture.h"

namespace yoi::test {
namespace {

using Training = BattleTest;

TEST_F(Training, LevelIsTheLeadersKeptWithinOneToTopLevel) {
    struct Case {
        int leader;
        float lv;
        int level;
    };
    const Case cases[] = {{A, 7.9f, 7}, {A, 0, 1}, {A, -3, 1}, {A, 5e6f, 999999}, {A, NAN, 1}, {0, 0, 1}};
    for (const Case& c : cases) {
        m->mno[1] = c.leader;
        m->clv[std::size_t(c.leader)] = c.lv;
        EXPECT_EQ(traininglevel(*m), c.level) << "level " << c.lv;
        EXPECT_EQ(trainingprice(*m), 4000.0f * float(c.level)) << "level " << c.lv;
    }
}

TEST_F(Training, OfferedOnlyToAPartyThatCanFightAndPay) {
    member(1, A);
    m->clv[A] = 3;
    m->money = 12000;
    EXPECT_TRUE(trainingready(*m));
    m->money = 11999;
    EXPECT_FALSE(trainingready(*m));
    m->money = 12000;
    m->cnhp[A] = -m->chpup[A];  // down
    EXPECT_FALSE(trainingready(*m));
    m->cnhp[A] = 10;
    m->battleon = battles::kShown;
    EXPECT_FALSE(trainingready(*m)) << "not during another battle";
    m->battleon = 0;
    // no practice doll in the tables: nothing to practise on and nothing is charged
    EXPECT_FALSE(trainingon(*m));
    EXPECT_EQ(m->money, 12000.0f);
    EXPECT_EQ(m->battleon, 0);
}

TEST_F(Training, PracticeSetsUpAtTheLeadersLevelAndWinsNoSpoils) {
    member(1, A);
    m->clv[A] = 2;
    m->money = 8000;
    enemyKind(11, 1, "", 0, 4);  // a dungeon foe is never a practice foe
    enemyKind(97, 1, "", 0, 4);
    cs->ehp[97] = 10;
    ints({0, 0, 0});
    ASSERT_TRUE(trainingon(*m));
    EXPECT_EQ(m->battleon, battles::kTraining);
    EXPECT_EQ(m->money, 0.0f);
    for (int e = 1; e <= 3; ++e) EXPECT_EQ(m->eno[std::size_t(e)], 97);
    EXPECT_EQ(m->ehp[1], 20.0f) << "10 grown by half of level 2";

    // on the map and quest of a spoil row only an ordinary battle pays the item
    m->mapno = 5;
    m->queno = 1007;
    m->itemno[13] = 0;
    getitemive2(*m);
    EXPECT_EQ(m->itemno[13], 0);
    m->battleon = battles::kShown;
    getitemive2(*m);
    EXPECT_EQ(m->itemno[13], 1);
}

}  // namespace
}  // namespace yoi::test
