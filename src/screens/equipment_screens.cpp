// The equipment screen and chooser, and the item screen.
#include "screens/gui_steps.h"

namespace yoi::screens {

void equipmentScreen(main&) {}
void equipmentChooser(main&) {}
void itemScreen(main&) {}
void itemDrop(main&, int) {}

}  // namespace yoi::screens
