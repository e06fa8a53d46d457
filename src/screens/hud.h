#pragma once
// The field HUD parts of the GUI pass.
namespace yoi {
class main;
}

namespace yoi::screens {

void wallet(main& m);        // money and coins, top left
void partyStrip(main& m);    // the five party slots along the bottom, with their drop targets
void fieldButtons(main& m);  // menu/save, story replay, the dungeon return button and the notice
void returnButton(main& m);  // "戻る\nReturn" of every menu screen

}  // namespace yoi::screens
