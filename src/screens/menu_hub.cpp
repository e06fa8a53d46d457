// The menu hub and the advert screen.
#include "screens/gui_steps.h"

namespace yoi::screens {

void menuHub(main&) {}
void advertScreen(main&) {}

}  // namespace yoi::screens
