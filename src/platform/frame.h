#pragma once
// One frame of the game as both backends run it: the input of the frame is handed to Input and Gui,
// then the world runs its frame (start hooks, frame hooks, physics and contacts, routines, GUI pass,
// deferred destroys and scene loads).
#include "gui.h"

namespace yoi::platform {

struct Services;

struct FrameInput {
    PointerState pointer;          // screen pixels; also the first touch
    float horizontal = 0, vertical = 0;  // -1..1, up is +1
    NavInput nav;                  // keys and pad buttons as GUI actions
};

void runFrame(Services& s, const FrameInput& in, float screenW, float screenH, float dt);

}  // namespace yoi::platform
