// The battle screen, the spell card cut-in and the tower controls.
#include "screens/gui_steps.h"

namespace yoi::screens {

void battleScreen(main&) {}
void cutIn(main&) {}
void towerControls(main&) {}

}  // namespace yoi::screens
