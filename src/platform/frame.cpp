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

int FramePacer::steps(double now, int rate) {
    rate_ = std::clamp(rate, 1, kMaxRate);
    owed_ = std::min(owed_ + std::max(0.0, now - last_) * rate_, kStep * kMaxSteps * rate_);
    last_ = now;
    const int n = std::max(0, int(std::floor(owed_ / kStep + 1e-6)));
    owed_ = std::max(0.0, owed_ - n * kStep);
    // Woken early (by input): the input is read by the next step, the next wake-up is when that falls due.
    if (n == 0) wake_ = now + std::max(0.0, kStep - owed_ / rate_);
    return n;
}

void FramePacer::shown(double now, bool changed) {
    if (changed) changedAt_ = now;
    // The next wake-up is when the next step (or, idle, the next six; fast-forwarded, that many times more)
    // falls due on the clock.
    const double tick = idle(now) ? kIdleTick : kStep;
    wake_ = last_ + std::max(0.0, tick - owed_ / rate_);
}

void mergeInput(FrameInput& into, const FrameInput& later) {
    PointerState& p = into.pointer;
    const PointerState& q = later.pointer;
    const bool clickKept = p.clicked && !q.clicked;
    p.down = p.down || q.down;  // held at any moment of the step's time
    if (!clickKept) {
        p.x = q.x;
        p.y = q.y;
    }
    p.clicked = p.clicked || q.clicked;
    p.secondary = p.secondary || q.secondary;
    p.moved = p.moved || q.moved;
    p.wheel += q.wheel;
    p.hover = q.hover;
    p.safeClicks = q.safeClicks;
    into.horizontal = later.horizontal;
    into.vertical = later.vertical;
    NavInput& a = into.nav;
    const NavInput& b = later.nav;
    if (a.move == NavMove::None || (a.repeat && !b.repeat && b.move != NavMove::None)) {
        if (b.move != NavMove::None) a.repeat = b.repeat;
        a.move = b.move == NavMove::None ? a.move : b.move;
    }
    a.confirm = a.confirm || b.confirm;
    a.cancel = a.cancel || b.cancel;
    a.menu = a.menu || b.menu;
    a.autoBattle = a.autoBattle || b.autoBattle;
    a.fastPress = a.fastPress || b.fastPress;
    if (a.cycle == 0) a.cycle = b.cycle;
    if (a.key.empty()) a.key = b.key;
    a.confirmHeld = b.confirmHeld;
    a.held = b.held;
    a.fastHeld = b.fastHeld;
}

void keepHeldOnly(FrameInput& in) {
    in.pointer.clicked = false;
    in.pointer.secondary = false;
    in.pointer.wheel = 0;
    in.pointer.moved = false;
    NavInput& n = in.nav;
    const bool confirmHeld = n.confirmHeld, held = n.held, fastHeld = n.fastHeld;
    n = NavInput{};
    n.confirmHeld = confirmHeld;
    n.held = held;
    n.fastHeld = fastHeld;
}

}  // namespace yoi::platform
