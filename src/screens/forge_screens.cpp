// The forge counter of map 15 and the forge screens.
#include "screens/gui_steps.h"

namespace yoi::screens {

void forgeCounter(main&) {}
void forgeScreens(main&) {}

}  // namespace yoi::screens
