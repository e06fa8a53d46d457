// The battle command lists built from the party's spell cards.
#include <gtest/gtest.h>

#include <string>

#include "growth_fixture.h"
#include "battle/battle.h"

namespace yoi::test {
namespace {

// Checks how mset turns a member's spell cards into captions and repairs the stored choice. Party
// slot p owns the entries of mact from 10 * p: three fixed commands, then six spell slots' worth
// of room, of which four are filled.
struct CommandLists : GrowthFixture {
    CommandLists() {
        // character 3 owns spells 13..18: slots 1, 2 and 4 cost MP, slot 3 is a passive
        const int costs[] = {10, 30, 0, 5, 9, 9};
        const char* names[] = {"名", "炎", "守り", "雷", "五", "六"};
        for (int k = 0; k < 6; ++k) {
            cs->skillmp[std::size_t(13 + k)] = costs[k];
            cs->skillname[std::size_t(13 + k)] = names[k];
            m->skillmp[std::size_t(13 + k)] = float(costs[k]);
        }
        // The caption must show main's 12.5, not the definition's 10.
        m->skillmp[13] = 12.5f;  // a raised level
    }
};

TEST_F(CommandLists, CaptionsOfAMember) {
    m->mno[2] = 3;
    for (int n = 0; n < 10; ++n) m->mact[std::size_t(20 + n)] = "old";
    mset(*m);
    const char* want[] = {"攻撃    >", "防御    >", "回避    >", "名 MP12.5", "炎 MP30",
                          "",          "雷 MP5",    "old",       "old",       "old"};
    for (int n = 0; n < 10; ++n) EXPECT_EQ(m->mact[std::size_t(20 + n)], want[n]) << "entry " << n;
}

TEST_F(CommandLists, EmptySlotsAreLeftAlone) {
    m->mno[1] = 0;
    m->mact[10] = "keep";
    m->mactno[1] = 5;
    mset(*m);
    EXPECT_EQ(m->mact[10], "keep");
    EXPECT_EQ(m->mactno[1], 5);
}

TEST_F(CommandLists, AChoiceOnABlankEntryFallsBackToAttack) {
    struct Case {
        int chosen, want;
    };
    // Entry 5 is the passive third spell, whose caption is blank, so it falls back to 0. Entry 6
    // is the fourth spell and stays; 7, -2 and 42 lie outside 0 to 6.
    const Case cases[] = {{5, 0}, {6, 6}, {4, 4}, {1, 1}, {7, 0}, {-2, 0}, {42, 0}};
    for (const Case& k : cases) {
        m->mno[4] = 3;
        m->mactno[4] = k.chosen;
        mset(*m);
        EXPECT_EQ(m->mactno[4], k.want) << "chosen " << k.chosen;
    }
}

}  // namespace
}  // namespace yoi::test
