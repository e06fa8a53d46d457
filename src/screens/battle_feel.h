#pragma once
// How a battle feels, drawn in the world around the rules (nothing here changes the rules or adds a
// control): a flash leading into the battle, each enemy's name and health under its figure, a flash of
// the figure and a rising number on a hit, a defeated figure fading out.
#include <string>
#include <vector>

namespace yoi {
class main;
}

namespace yoi::screens {

// Called by the battle screen on every pass while a battle is shown.
void battleFeel(main& m);

// Party slot 1..5 was just hit: its portrait in the strip blinks.
bool memberHit(const main& m, int slot);

// The battle log as drawn: one action a line, the victory's experience as a whole number. The log the
// rules build is not touched; this is only what the player reads.
// `names` (the fighters' names) start a new line where they begin an action's phrase mid-line.
std::string logAsDrawn(const std::string& battletext, const std::vector<std::string>& names = {});
// The names of the party's members and the enemies of this battle, for logAsDrawn.
std::vector<std::string> fighterNames(const main& m);

}  // namespace yoi::screens
