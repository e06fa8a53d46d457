#pragma once
// The game scene's start-up sequence and frame tick, run by `main`'s hooks.
namespace yoi {

class main;

// The tunes of `music` 1..3: the field, a dungeon floor and a battle ([0] none).
inline constexpr const char* kTunes[] = {nullptr, "audio/field.ogg", "audio/dungeon.ogg", "audio/battle.ogg"};

void gameStart(main& m);  // scales, switches, the save, every derived value, the current map
void gameTick(main& m);   // the spell card cut-in

}  // namespace yoi
