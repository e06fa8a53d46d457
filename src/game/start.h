#pragma once
// The game scene's start-up sequence and frame tick, run by `main`'s hooks.
namespace yoi {

class main;

void gameStart(main& m);  // scales, switches, the save, every derived value, the current map
void gameTick(main& m);   // the spell card cut-in

}  // namespace yoi
