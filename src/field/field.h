#pragma once
// Field operations on the game record: map changes and pickups.
#include <span>

namespace yoi::platform {
class Registry;
}

namespace yoi {

class main;

void maptrans(main& m, int i, float a, float b);  // move to map i at (a, b); saves
// Items or quest counters raised when the heroine reaches floor 10, 20 or 30 of dungeon `base`.
struct FloorMilestone {
    int base;
    bool quest;  // false: itemno, true: dquestct
    int entry[3];
};
std::span<const FloorMilestone> floorMilestones();
void getitem(main& m, int r);     // a dungeon pickup
void getitemive(main& m, int n);  // a fixed pickup
void reflectField(main& m, platform::Registry& r);

}  // namespace yoi
