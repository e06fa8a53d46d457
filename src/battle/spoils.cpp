// Battle spoils: the fixed items of story and quest battles, and the quest milestones they mark.
#include "battle/rules.h"
#include "core/ids.h"
#include "battle/tables.h"
#include "battle/battle.h"
#include "growth/growth.h"
#include "core/music.h"

namespace yoi {

using namespace battle;

void getitemive2(main& m) {
    if (m.battleon == battles::kTraining) return;  // practice wins no spoils and counts for no quest
    int x = 0;
    for (const auto& r : kSpoils)
        if (r.map == m.mapno && (r.queno < 0 || r.queno == m.queno)) {
            x = r.item;
            break;
        }
    if (m.mapno == kSpoilExtrasMap)
        for (int extra : kSpoilExtras) m.itemno[std::size_t(extra)] += 1;
    if (x >= 1) {
        m.itemno[std::size_t(x)] += 1;
        m.poptext = (m.cs ? at(m.cs->itemname, x) : std::string()) + "を拾いました";
    }

    for (const auto& r : kMilestones)
        if ((r.map < 0 || r.map == m.mapno) && m.queno >= r.lo && m.queno <= r.hi) {
            m.dquestct[std::size_t(r.firstQuest + (m.queno - r.lo))] = 1;
            break;
        }
}

}  // namespace yoi
