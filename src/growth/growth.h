#pragma once
// Growth operations on the game record: statistics, equipment bonuses, spell card levels, the stores.
namespace yoi::platform {
class Registry;
}

namespace yoi {

class main;

void ste2(main& m, int c);                // base statistics from level and boosts
void steup(main& m, int c, int p);        // bonus parts from the party's spell cards (p: party slot)
void steup2(main& m, int c);              // the party-wide bonuses of one character's cards
void ssteup(main& m, int l, int i, int k);
void soubisteup(main& m, int c);          // equipment bonuses of character c
void specalv(main& m);                    // every spell card's cost and power from its level
void getitem2(main& m, int n);            // put equipment n into the first free inventory slot
void getitem3(main& m, int g);            // a random piece of rarity group g
void reflectGrowth(main& m, platform::Registry& r);

}  // namespace yoi
