// Battle spoils: the fixed items of story and quest battles, and the quest milestones they mark.
#include "battle/rules.h"
#include "battle/tables.h"

namespace yoi {

using namespace battle;

void main::getitemive2() {
    int x = 0;
    for (const auto& r : kSpoils)
        if (r.map == mapno && (r.queno < 0 || r.queno == queno)) {
            x = r.item;
            break;
        }
    if (mapno == kSpoilExtrasMap)
        for (int extra : kSpoilExtras) itemno[std::size_t(extra)] += 1;
    if (x >= 1) {
        itemno[std::size_t(x)] += 1;
        poptext = (cs ? at(cs->itemname, x) : std::string()) + "を拾いました";
    }

    for (const auto& r : kMilestones)
        if ((r.map < 0 || r.map == mapno) && queno >= r.lo && queno <= r.hi) {
            dquestct[std::size_t(r.firstQuest + (queno - r.lo))] = 1;
            break;
        }
}

}  // namespace yoi
