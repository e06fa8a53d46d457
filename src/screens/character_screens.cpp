// The character screens: the common part, formation, spell cards and the level-up screen.
#include "screens/gui_steps.h"

namespace yoi::screens {

void characterCommon(main&) {}
void formationScreen(main&) {}
void spellCardScreen(main&) {}
void levelUpScreen(main&) {}
void formationDrop(main&, int) {}

}  // namespace yoi::screens
