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

// The window's pace. The game always steps 1/60 s; the window wakes 60 times a second while the picture
// changes and 10 times a second once it has stood still for a moment, catching up the steps it slept
// through. Input wakes it at once. Times are seconds on any steady clock.
class FramePacer {
public:
    static constexpr double kStep = 1.0 / 60.0;
    static constexpr double kIdleTick = 1.0 / 10.0;
    static constexpr double kSettle = 0.5;   // still this long before the pace drops
    static constexpr int kMaxSteps = 6;      // a stall (a dragged window) is not caught up beyond this

    explicit FramePacer(double now) : last_(now), changedAt_(now), wake_(now) {}
    // How long to wait for input before the next wake-up (0 when it is due).
    double waitFor(double now) const { return wake_ > now ? wake_ - now : 0.0; }
    // The steps to run now: the time slept in whole steps, at least one when input came.
    int steps(double now, bool input);
    // After the steps: whether the picture changed (or input came); sets the next wake-up.
    void shown(double now, bool changed);
    bool idle(double now) const { return now - changedAt_ >= kSettle; }

private:
    double last_, changedAt_, wake_;
    double owed_ = 0;  // time not yet stepped; below zero when input ran a step ahead
};

}  // namespace yoi::platform
