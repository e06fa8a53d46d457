#pragma once
// The GUI pass of the game scene.
namespace yoi::platform {
class Registry;
struct Services;
}  // namespace yoi::platform

namespace yoi {
class main;
}

namespace yoi::screens {

// Draws every screen in its fixed order (the table in gui_pass.cpp).
void guiPass(main& m);
// Driver names of the screens (gui.count, gui.found).
void reflectScreens(main& m, platform::Registry& r);
// gui.count and gui.found alone, for a scene without the game record (the title).
void reflectGuiCount(platform::Services& svc, platform::Registry& r);

}  // namespace yoi::screens
