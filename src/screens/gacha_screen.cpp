// The gacha.
#include "screens/gui_steps.h"

namespace yoi::screens {

void gachaScreen(main&) {}

}  // namespace yoi::screens
