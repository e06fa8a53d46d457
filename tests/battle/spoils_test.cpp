// Battle spoils: fixed items by map and story, and the quest milestones.
#include "fixture.h"
#include "battle/battle.h"

namespace yoi::test {
namespace {

class Spoils : public BattleTest {
protected:
    void SetUp() override {
        // Each name is built from its id, so a notice such as 品18を拾いました shows which id the code
        // looked up. Id 0 stays unnamed.
        for (int id = 1; id < charaste::kItems; ++id) cs->itemname[std::size_t(id)] = "品" + std::to_string(id);
    }
};

struct SpoilCase {
    const char* what;
    int map, queno;
    std::vector<int> items;  // items raised by one
    // The full text left in poptext. An empty string means nothing may be announced.
    std::string notice;
    int quest;  // dquestct entry set, 0 none
};

TEST_F(Spoils, ItemsAndMilestones) {
    const SpoilCase cases[] = {
        {"map 8 adds 16 and 17 but announces only 18", 8, 0, {16, 17, 18}, "品18を拾いました", 0},
        {"map 18 does not know 1023", 18, 1023, {}, "", 0},
        {"map 19 pays 28 for 1023", 19, 1023, {28}, "品28を拾いました", 0},
        {"map 5 pays by story", 5, 1008, {14}, "品14を拾いました", 0},
        {"map 5 with an unlisted story", 5, 1010, {}, "", 0},
        {"map 7 pays whatever the story", 7, 0, {24}, "品24を拾いました", 0},
        {"1110 counts on any map", 3, 1110, {}, "", 186},
        {"1095 counts on map 40", 40, 1095, {}, "", 171},
        {"1095 does not count elsewhere", 41, 1095, {}, "", 0},
        {"map 32 story 1076", 32, 1076, {}, "", 137},
        {"map 33 story 1081", 33, 1081, {}, "", 144},
        {"map 41 story 1099", 41, 1099, {}, "", 175},
        {"map 28 pays and 1102 counts too", 28, 1102, {}, "", 178},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The rows share one m, so counts, quest entries and text are cleared first. Otherwise
        // item 28 raised by one row would still be there in the next.
        m->itemno = {};
        m->dquestct = {};
        m->poptext = "";
        m->mapno = c.map;
        m->queno = c.queno;
        getitemive2(*m);
        // The whole array is compared, not just the listed ids, so an item raised by mistake fails
        // the row as well.
        std::array<int, 241> want{};
        for (int id : c.items) want[std::size_t(id)] = 1;
        EXPECT_EQ(m->itemno, want);
        EXPECT_EQ(m->poptext, c.notice);
        std::array<int, 200> quests{};
        // With quest 0 the array stays all zero, which asserts that no milestone was touched.
        if (c.quest) quests[std::size_t(c.quest)] = 1;
        EXPECT_EQ(m->dquestct, quests);
    }
}

}  // namespace
}  // namespace yoi::test
