// Screens of later work: each moves into its own file as it is built.
#include "screens/gui_steps.h"

namespace yoi::screens {

void helpArrows(main&) {}
void storyPager(main&) {}
void cutIn(main&) {}
void towerControls(main&) {}
void forgeCounter(main&) {}
void shopWindow(main&) {}
void questBoard(main&) {}
void itemShop(main&) {}
void forgeScreens(main&) {}
void levelUpCounter(main&) {}
void menuHub(main&) {}
void advertScreen(main&) {}
void characterCommon(main&) {}
void formationScreen(main&) {}
void spellCardScreen(main&) {}
void equipmentScreen(main&) {}
void itemScreen(main&) {}
void gachaScreen(main&) {}
void levelUpScreen(main&) {}
void equipmentChooser(main&) {}
void helpClose(main&) {}
void battleScreen(main&) {}
void formationDrop(main&, int) {}
void itemDrop(main&, int) {}

}  // namespace yoi::screens
