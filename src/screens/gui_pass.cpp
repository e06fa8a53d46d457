// The GUI pass of the game scene.
#include "core/main.h"
#include "platform/registry.h"

namespace yoi {

void main::onGui() {}
void main::guiWallet() {}
void main::guiPartyStrip() {}
void main::guiFieldButtons() {}
void main::guiReturn() {}
void main::reflectScreens(platform::Registry&) {}

}  // namespace yoi
