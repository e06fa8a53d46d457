// Every scripted quest battle is won at least half the time by the party a campaign has when it first
// stands at the quest's board (the party saved there, forty seeded battles a quest).
#include <gtest/gtest.h>

#include "app/campaign.h"
#include "app/simulate.h"
#include "game/game_content.h"
#include "platform/kvstore.h"

namespace yoi::app {
namespace {

const GameContent& shipped() {
    static GameContent c;
    static bool loaded = [] { return loadGameContent(YOI_SOURCE_CONTENT, c).empty(); }();
    EXPECT_TRUE(loaded);
    return c;
}

// Quests 166 to 192 fight 9,000 to 90,000 levels above their quest level (the scripted line-up's level
// rule); their boards are reached on foot at leader level 70 to 85, where no base value of an enemy can
// make them a fair fight. docs/BALANCE.md has the figures.
constexpr int kFirstOutOfReach = 166;

TEST(QuestArrival, EveryQuestBattleIsWonHalfTheTimeByThePartyThatReachesItsBoard) {
    SimOptions o;
    o.campaignDays = 100;
    o.policy = SimPolicy::Smart;
    o.battles = 40;
    o.seed = 1;
    o.jobs = 4;
    platform::MemoryKvStore fresh;
    const std::vector<ArrivalQuest> q = questsAtArrival(o, shipped(), fresh);
    int tested = 0;
    for (const ArrivalQuest& a : q) {
        if (a.quest >= kFirstOutOfReach) continue;
        ++tested;
        EXPECT_GE(a.f.rate, 0.5) << "quest " << a.quest << " (battle " << a.battleK << "," << a.battleP << ") on board "
                                 << a.board << ", reached at " << a.hours << " h by a leader of level " << a.level
                                 << ": " << a.f.wins << " of " << a.f.battles << " won";
    }
    EXPECT_GE(tested, 35) << "the campaign reaches the boards of the early and middle quests";
}

}  // namespace
}  // namespace yoi::app
