#pragma once
// Field operations on the game record: map changes and pickups.
namespace yoi::platform {
class Registry;
}

namespace yoi {

class main;

void maptrans(main& m, int i, float a, float b);  // move to map i at (a, b); saves
void getitem(main& m, int r);                     // a dungeon pickup
void getitemive(main& m, int n);                  // a fixed pickup
void reflectField(main& m, platform::Registry& r);

}  // namespace yoi
