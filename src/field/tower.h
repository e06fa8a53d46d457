#pragma once
// The tower: seven floors (maps 50..56) climbed one fight at a time, a reward per floor, laps that wrap.
namespace yoi::platform {
class Registry;
}

namespace yoi {

class main;

void towerbattle(main& m);        // the floor's guardians: line-up, figures, background, a fresh battle
void towerreward(main& m);        // the floor's piece of equipment, when the bag has room
void towerup(main& m);            // the next floor; after the seventh, the first floor of the next lap
int towerrarity(int dan, int r);  // the reward's rarity on floor `dan` for a draw r of 0..99
void towerstore(main& m);         // the floor, its state and the lap under their three keys
void reflectTower(main& m, platform::Registry& r);

}  // namespace yoi
