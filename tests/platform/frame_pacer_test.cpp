// The window's pace: 60 wake-ups a second while the picture changes, 10 once it stands still, and the game's
// 1/60 s steps paid by the clock whatever the pace and however much input comes.
#include <gtest/gtest.h>

#include "platform/frame.h"

namespace yoi::platform {
namespace {

// Runs the pacer for `seconds` of a clock that jumps to each wake-up; returns the wake-ups and adds the steps.
int run(FramePacer& p, double& now, double seconds, bool changing, int& steps) {
    int wakes = 0;
    const double end = now + seconds;
    while (now < end - 1e-9) {
        now += p.waitFor(now);
        steps += p.steps(now);
        p.shown(now, changing);
        ++wakes;
    }
    return wakes;
}

TEST(FramePacer, FastWhileThePictureChangesSlowOnceItStandsStill) {
    double now = 0;
    FramePacer p(now);
    int steps = 0;
    EXPECT_NEAR(run(p, now, 2.0, true, steps), 120, 2);
    EXPECT_NEAR(steps, 120, 2);
    // Half a second still at the full pace, then ten wake-ups a second, each running the steps it slept.
    steps = 0;
    int wakes = run(p, now, 0.5 + FramePacer::kStep, false, steps);
    EXPECT_NEAR(wakes, 30, 2);
    EXPECT_TRUE(p.idle(now));
    steps = 0;
    EXPECT_NEAR(run(p, now, 3.0, false, steps), 30, 1);
    EXPECT_NEAR(steps, 180, 2) << "the game's time keeps up with the clock";
}

TEST(FramePacer, InputBuysNoStepThatIsNotDue) {
    double now = 0;
    FramePacer p(now);
    int steps = 0;
    run(p, now, 2.0, false, steps);
    ASSERT_TRUE(p.idle(now));
    // Input a moment after a wake-up: the step is not due yet, so none runs, and the next wake-up is when it is.
    now += 0.003;
    EXPECT_EQ(p.steps(now), 0);
    EXPECT_NEAR(p.waitFor(now), FramePacer::kStep - 0.003, 1e-9);
    now += p.waitFor(now);
    EXPECT_EQ(p.steps(now), 1);
    p.shown(now, true);
    EXPECT_FALSE(p.idle(now));
    // A thousand wake-ups in one second buy sixty steps, not one each.
    int total = 0;
    const double from = now;
    for (int k = 1; k <= 1000; ++k) {
        total += p.steps(from + k * 0.001);
        if (k % 7 == 0) p.shown(from + k * 0.001, true);
    }
    EXPECT_EQ(total, 60);
}

TEST(FramePacer, FastForwardPaysSeveralStepsAWakeUp) {
    double now = 0;
    FramePacer p(now);
    int total = 0, wakes = 0;
    while (now < 1.0 - 1e-9) {
        now += p.waitFor(now);
        total += p.steps(now, 3);
        p.shown(now, true);
        ++wakes;
    }
    EXPECT_NEAR(wakes, 60, 1) << "the window still wakes sixty times a second";
    EXPECT_EQ(total, 180) << "one second of the clock at x3 is three seconds of game time";
    EXPECT_EQ(p.steps(now + 0.05, 10), 30);
    EXPECT_EQ(p.steps(now + 5, 99), FramePacer::kMaxSteps * FramePacer::kMaxRate)
        << "the rate is capped, and so is a stall";
}

TEST(FramePacer, AStallIsNotCaughtUpBeyondAFewSteps) {
    double now = 0;
    FramePacer p(now);
    now += 2.0;  // a dragged window
    EXPECT_EQ(p.steps(now), FramePacer::kMaxSteps);
    p.shown(now, true);
    now += p.waitFor(now);
    EXPECT_EQ(p.steps(now), 1);
}

}  // namespace
}  // namespace yoi::platform
