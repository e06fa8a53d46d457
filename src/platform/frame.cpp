#include "platform/frame.h"

#include <algorithm>
#include <cmath>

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

int FramePacer::steps(double now, bool input) {
    owed_ = std::min(owed_ + std::max(0.0, now - last_), kStep * kMaxSteps);
    last_ = now;
    int n = std::max(0, int(std::floor(owed_ / kStep + 1e-6)));
    // Input is answered now, even in the middle of a step's time; the next wake-up owes that much less.
    if (n == 0 && input) n = 1;
    owed_ -= n * kStep;
    owed_ = std::max(owed_, -kStep);
    return n;
}

void FramePacer::shown(double now, bool changed) {
    if (changed) changedAt_ = now;
    // The next wake-up is when the next step (or, idle, the next ten steps) falls due.
    const double tick = idle(now) ? kIdleTick : kStep;
    wake_ = now + std::max(0.0, tick - owed_);
}

}  // namespace yoi::platform
