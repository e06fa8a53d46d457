#include "platform/frame.h"

#include "platform/services.h"
#include "platform/world.h"

namespace yoi::platform {

void runFrame(Services& s, const FrameInput& in, float screenW, float screenH, float dt) {
    if (s.input) {
        s.input->horizontal = in.horizontal;
        s.input->vertical = in.vertical;
        s.input->touchDown = in.pointer.down;
        s.input->touch = {in.pointer.x, in.pointer.y};
    }
    if (s.camera) {
        s.camera->screenW = screenW;
        s.camera->screenH = screenH;
    }
    // The pass begins before the start hooks, so they already read this frame's screen size.
    if (s.gui) {
        s.gui->ageNotes(dt);
        s.gui->advance(dt);
        s.gui->beginPass(in.pointer, screenW, screenH);
        s.gui->navigate(in.nav);
    }
    if (s.world) s.world->frame(dt);
}

}  // namespace yoi::platform
