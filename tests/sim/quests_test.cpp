// The quest report: every quest's proof or counter has somewhere to come from.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "app/quests.h"
#include "game/game_content.h"
#include "platform/kvstore.h"

namespace yoi::app {
namespace {

std::vector<QuestLine> report() {
    static GameContent c;
    static const bool loaded = loadGameContent(YOI_SOURCE_CONTENT, c).empty();
    EXPECT_TRUE(loaded);
    SimOptions o;
    o.battles = 1;  // the sources are what this test reads
    o.jobs = 2;
    platform::MemoryKvStore fresh;
    return questLines(o, c, fresh);
}

bool has(const QuestLine& l, const std::string& text) {
    return std::any_of(l.sources.begin(), l.sources.end(),
                       [&](const std::string& s) { return s.find(text) != std::string::npos; });
}

TEST(QuestReport, EveryQuestHasASource) {
    const std::vector<QuestLine> lines = report();
    ASSERT_EQ(lines.size(), 179u);  // the boards' quests
    std::string without;
    for (const QuestLine& l : lines)
        if (l.sources.empty()) without += " " + std::to_string(l.quest);
    EXPECT_EQ(without, "") << "quests whose proof and counter nothing gives";

    // One of each kind of source, as the rules and the maps give them.
    auto quest = [&](int q) {
        return *std::find_if(lines.begin(), lines.end(), [q](const QuestLine& l) { return l.quest == q; });
    };
    EXPECT_TRUE(has(quest(1), "chests on 1 maps (201)")) << "the forest cave's mushrooms";
    EXPECT_TRUE(has(quest(3), "spoils of story 1007's battle on map 5"));
    EXPECT_TRUE(has(quest(6), "spoils of any battle won on map 8"));
    EXPECT_TRUE(has(quest(42), "reaching floor 10 of dungeon 117"));
    EXPECT_TRUE(has(quest(104), "counter: reaching floor 10 of dungeon 248"));
    EXPECT_TRUE(has(quest(104), "the mushroom shop"));
    EXPECT_TRUE(has(quest(186), "counter: winning story 1110's battle"));
    EXPECT_TRUE(has(quest(9), "dowsing, 0.344% of a draw"));
    EXPECT_EQ(quest(3).battleK, 1007);
    EXPECT_EQ(quest(3).coins, 20);
    EXPECT_EQ(quest(3).money, 10000);
}

}  // namespace
}  // namespace yoi::app
