// The town counters: the shop window, the item shop and the level-up counter.
#include "screens/gui_steps.h"

namespace yoi::screens {

void shopWindow(main&) {}
void itemShop(main&) {}
void levelUpCounter(main&) {}

}  // namespace yoi::screens
