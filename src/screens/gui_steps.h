#pragma once
// The screens of the GUI pass, one function per screen, called in drawing order by the table in
// gui_pass.cpp. Each screen lives in its own file.
namespace yoi {

class main;

namespace screens {

void helpArrows(main& m);        // "<" and ">" of the help pages
void storyPager(main& m);        // story page, portraits and "閉じる"
void cutIn(main& m);             // the spell card cut-in portrait
void towerControls(main& m);     // the tower floors
void forgeCounter(main& m);      // the forge counter of map 15
void shopWindow(main& m);        // a town counter's window
void questBoard(main& m);        // the open quest board (with the item shop entry of map 11)
void itemShop(main& m);          // menu 40
void forgeScreens(main& m);      // menu 15, 16, 17
void levelUpCounter(main& m);    // the level-up counter of map 23
void menuHub(main& m);           // menu 10
void advertScreen(main& m);      // menu 6
void characterCommon(main& m);   // notice bar, level catch-up and roster grid of menus 1, 2, 3, 9
void formationScreen(main& m);   // menu 1
void spellCardScreen(main& m);   // menu 2
void equipmentScreen(main& m);   // menu 3 and 30
void itemScreen(main& m);        // menu 4
void gachaScreen(main& m);       // menu 5
void levelUpScreen(main& m);     // menu 9
void equipmentChooser(main& m);  // menu 30 and 31
void helpClose(main& m);         // "閉じる" of the help pages
void battleScreen(main& m);      // the battle
// A party strip drop target was clicked (slot 1..5).
void formationDrop(main& m, int slot);
void itemDrop(main& m, int slot);

}  // namespace screens
}  // namespace yoi
