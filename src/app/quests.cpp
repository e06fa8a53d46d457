// The quest report: where every quest's proof or counter comes from, its battle, and what it pays.
#include "app/quests.h"

#include <cstdio>
#include <ostream>
#include <sstream>

#include "battle/tables.h"
#include "field/field.h"
#include "field/maps.h"
#include "field/maps_data.h"
#include "game/game_content.h"
#include "growth/growth.h"
#include "story/boards.h"
#include "story/scripts.h"

namespace yoi::app {

namespace {

constexpr int kForestCave = 201, kForestCaveLast = 204;  // its chests' best roll is a spore (item 12)
constexpr int kSpore = 12;

// The map a board stands on (0 when none does).
int boardMap(const GameContent& c, int board) {
    // Maps are searched in stored order and the first trigger naming the board wins. Empty entries
    // in the list are skipped.
    for (const auto& map : c.maps->maps)
        if (map)
            for (const auto& ob : map->objects)
                if (ob.kind == MapsContent::MapData::Kind::Trigger && ob.dqueno == board) return map->number;
    return 0;
}

// Takes a fraction, not a percentage, and keeps three significant digits: 0.05 gives "5%" and
// 0.01234 gives "1.23%".
std::string pct(double p) {
    char b[32];
    std::snprintf(b, sizeof b, "%.3g%%", 100 * p);
    return b;
}

// Every way the game hands out item x.
std::vector<std::string> itemSources(const GameContent& c, int x) {
    std::vector<std::string> out;
    // A negative queno marks spoils that do not depend on a story, so only the map is named for
    // them.
    for (const auto& r : battle::kSpoils)
        if (r.item == x)
            out.push_back(r.queno < 0 ? "spoils of any battle won on map " + std::to_string(r.map)
                                      : "spoils of story " + std::to_string(r.queno) + "'s battle on map " +
                                            std::to_string(r.map));
    for (int e : battle::kSpoilExtras)
        if (e == x) out.push_back("spoils of any battle won on map " + std::to_string(battle::kSpoilExtrasMap));
    for (const FloorMilestone& ms : floorMilestones())
        for (int k = 0; k < 3; ++k)
            if (!ms.quest && ms.entry[k] == x)
                out.push_back("reaching floor " + std::to_string(10 * (k + 1)) + " of dungeon " +
                              std::to_string(ms.base));
    // A chest of fixed item b gives b, b + 1 on a roll of 60 and b + 2 on a roll of 80 (a spore in the forest cave).
    std::vector<int> chests;
    for (const auto& map : c.maps->maps) {
        if (!map) continue;
        for (const auto& ob : map->objects) {
            // Pickups with itemno2 below 1 hold no fixed item and are passed over.
            if (ob.kind != MapsContent::MapData::Kind::Pickup || ob.itemno2 < 1) continue;
            const int b = ob.itemno2, n = map->number;
            const bool cave = n >= kForestCave && n <= kForestCaveLast;
            // A chest with b = 20 counts as a source of items 20, 21 and 22 on an ordinary map,
            // but of 20, 21 and 12 on maps 201 to 204.
            if (x == b || x == b + 1 || x == (cave ? kSpore : b + 2)) chests.push_back(n);
        }
    }
    if (!chests.empty()) {
        std::string maps;
        // Six numbers at most are listed, so that a common item does not flood its line; an
        // ellipsis stands for the rest.
        for (std::size_t k = 0; k < chests.size() && k < 6; ++k) maps += (k ? "," : "") + std::to_string(chests[k]);
        if (chests.size() > 6) maps += ",…";
        out.push_back("chests on " + std::to_string(chests.size()) + " maps (" + maps + ")");
    }
    const auto groups = dowsingGroups();
    // The chance takes each group as equally likely, then each item inside it: with 5 groups and a
    // range of 4 items it is 1/5/4, printed as 5%. An item in two ranges gets a line for each.
    for (const ItemRange& g : groups)
        if (x >= g.lo && x <= g.hi)
            out.push_back("dowsing, " + pct(1.0 / double(groups.size()) / double(g.hi - g.lo + 1)) + " of a draw at " +
                          std::to_string(int(kDowsingPrice)));
    if (x >= 1 && x <= 3) out.push_back("the mushroom shop, " + std::to_string(kMushroomPrice) + " mushrooms each");
    return out;
}

// Every way the game raises quest q's counter.
std::vector<std::string> counterSources(int q) {
    std::vector<std::string> out;
    // A row maps the stories lo..hi one to one onto quests from firstQuest on. With lo = 50, hi =
    // 52 and firstQuest = 101, quest 102 is raised by story 51.
    for (const auto& r : battle::kMilestones)
        if (q >= r.firstQuest && q <= r.firstQuest + (r.hi - r.lo))
            out.push_back("winning story " + std::to_string(r.lo + (q - r.firstQuest)) + "'s battle" +
                          (r.map < 0 ? std::string() : " on map " + std::to_string(r.map)));
    for (const FloorMilestone& ms : floorMilestones())
        for (int k = 0; k < 3; ++k)
            if (ms.quest && ms.entry[k] == q)
                out.push_back("reaching floor " + std::to_string(10 * (k + 1)) + " of dungeon " +
                              std::to_string(ms.base));
    return out;
}

}  // namespace

std::vector<QuestLine> questLines(const SimOptions& o, const GameContent& content,
                                  const platform::MemoryKvStore& save) {
    std::vector<QuestLine> out;
    std::vector<SimCase> battles;
    for (const BoardShape& b : boardTable()) {
        const Board* board = content.boards.find(b.number);
        for (std::size_t s = 0; s < b.slots.size(); ++s) {
            QuestLine l;
            l.quest = b.slots[s][0];
            // An unused slot is left out of the report, but the slots after it keep their numbers,
            // since l.slot comes from the position and not from a count.
            if (l.quest <= 0) continue;
            l.board = b.number;
            l.slot = int(s) + 1;
            l.map = boardMap(content, b.number);
            l.story = b.slots[s][1];
            l.money = b.slots[s][2];
            l.count = b.slots[s][3];
            // The content's slots are indexed by the number starting at 1, while the table's index
            // starts at 0. A board the content lacks leaves the title empty.
            if (board) l.title = board->slots[std::size_t(l.slot)].title;
            const int q = l.quest;
            // The pay grows with the slot in three bands. Slot 3 pays 60 coins for quests up to
            // 99, 250 for quests 100 to 119, and 600 above that.
            l.coins = q <= 99 ? 20 * l.slot : q <= 119 ? 100 + 50 * l.slot : 450 + 50 * l.slot;
            // Up to quest 99 the proof follows from the quest alone (quest 7 wants item 17). Later
            // quests take it from the board's itemBase and the slot.
            l.item = q <= 99 ? q + 10 : b.itemBase + l.slot;
            l.sources = itemSources(content, l.item);
            if (q >= 101)
                for (std::string& c : counterSources(q)) l.sources.push_back("counter: " + c);
            if (const StoryScript* sc = content.stories.find(l.story); sc && sc->hasSetup) {
                l.battleK = sc->setupK;
                l.battleP = sc->setupP;
                // Cases are queued in the order the lines are built, and the loop after simulate
                // hands the figures back in that order.
                battles.push_back({SimKind::Story, 0, l.battleK, l.battleP, 0});
            }
            out.push_back(l);
        }
    }
    // Each quest's battle at its level 0 (one figure per battle, shared by the quests that fight it).
    std::vector<DepthFigures> f = battles.empty() ? std::vector<DepthFigures>{} : simulate(o, battles, content, save);
    std::size_t k = 0;
    for (QuestLine& l : out)
        if (l.battleK) l.win = f[k++].rate;
    return out;
}

void printQuests(const std::vector<QuestLine>& lines, std::ostream& out) {
    out << "quest board slot map  needs            battle     win (lv 0)  pays (coins, money)  sources\n";
    char head[160];
    for (const QuestLine& l : lines) {
        std::string need = "item " + std::to_string(l.item) + " x" + std::to_string(l.count);
        std::string fight = l.battleK ? std::to_string(l.battleK) + "," + std::to_string(l.battleP) : "-";
        std::string win = l.battleK ? pct(l.win) : "-";
        // The column widths repeat those of the heading above, so the two have to change together.
        // Sources are streamed separately because their length has no bound, while head is a fixed
        // buffer.
        std::snprintf(head, sizeof head, "%5d %5d %4d %3d  %-16s %-10s %-11s %5d %12d        ", l.quest, l.board,
                      l.slot, l.map, need.c_str(), fight.c_str(), win.c_str(), l.coins, l.money);
        out << head;
        if (l.sources.empty()) out << "NONE";
        for (std::size_t k = 0; k < l.sources.size(); ++k) out << (k ? "; " : "") << l.sources[k];
        out << '\n';
    }
    int none = 0, dowsingOnly = 0;
    for (const QuestLine& l : lines) {
        none += l.sources.empty();
        // Matches the wording itemSources gives the dowsing line, so a change of that text must be
        // made here too. Counter lines are in the same list and count as sources.
        dowsingOnly += l.sources.size() == 1 && l.sources[0].rfind("dowsing", 0) == 0;
    }
    out << lines.size() << " quests: " << none << " without a source, " << dowsingOnly
        << " with dowsing as the only source\n";
}

}  // namespace yoi::app
