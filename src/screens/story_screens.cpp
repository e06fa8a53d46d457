// The story pager, the quest boards and signposts, and the help pages.
#include "screens/gui_steps.h"

namespace yoi::screens {

void helpArrows(main&) {}
void storyPager(main&) {}
void questBoard(main&) {}
void helpClose(main&) {}

}  // namespace yoi::screens
