#pragma once
// One frame of the game as both backends run it: the input of the frame is handed to Input and Gui,
// then the world runs its frame (start hooks, frame hooks, physics and contacts, routines, GUI pass,
// deferred destroys and scene loads).
#include "gui.h"

namespace yoi::platform {

struct Services;

struct FrameInput {
    PointerState pointer;                // screen pixels; also the first touch
    float horizontal = 0, vertical = 0;  // -1..1, up is +1
    NavInput nav;                        // keys and pad buttons as GUI actions
};

void runFrame(Services& s, const FrameInput& in, float screenW, float screenH, float dt);

// The window's pace. Game time advances only by whole 1/60 s steps that the clock has paid for: the window
// wakes 60 times a second while the picture changes and 10 times a second once it has stood still for a
// moment, running the steps it slept through. Input wakes the window at once, but it is read by the steps
// that are due and never buys one of its own. At a rate above 1 (fast-forward) each second of the clock pays
// that many seconds of steps. Times are seconds on any steady clock.
class FramePacer {
public:
    static constexpr double kStep = 1.0 / 60.0;
    static constexpr double kIdleTick = 1.0 / 10.0;
    static constexpr double kSettle = 0.5;  // still this long before the pace drops
    static constexpr int kMaxSteps = 6;     // a stall (a dragged window) is not caught up beyond this (x rate)
    static constexpr int kMaxRate = 10;

    explicit FramePacer(double now) : last_(now), changedAt_(now), wake_(now) {}
    // How long to wait for input before the next wake-up (0 when it is due).
    double waitFor(double now) const { return wake_ > now ? wake_ - now : 0.0; }
    // The steps the clock has paid for since the last call, at `rate` steps of game time per step of the clock.
    int steps(double now, int rate = 1);
    // After the steps: whether the picture changed (or the player did something); sets the next wake-up.
    void shown(double now, bool changed);
    bool idle(double now) const { return now - changedAt_ >= kSettle; }

private:
    double last_, changedAt_, wake_;
    double owed_ = 0;  // game time paid for and not yet stepped, always 0 <= owed_ < kStep after steps()
    int rate_ = 1;
};

// Adds a later poll's input to input not yet handed to a step (polls between two steps' times): presses,
// clicks and a press of the pointer are kept, the held keys and the pointer's place are the later ones.
void mergeInput(FrameInput& into, const FrameInput& later);
// After the first step has taken the input: presses and the click belong to that step alone.
void keepHeldOnly(FrameInput& in);

}  // namespace yoi::platform
