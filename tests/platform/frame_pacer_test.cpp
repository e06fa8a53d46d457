// The window's pace: 60 wake-ups a second while the picture changes, 10 once it stands still, input
// answered at once, and the game's 1/60 s steps keeping up with the clock whatever the pace.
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
        steps += p.steps(now, false);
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

TEST(FramePacer, InputIsAnsweredAtOnceAndWakesThePace) {
    double now = 0;
    FramePacer p(now);
    int steps = 0;
    run(p, now, 2.0, false, steps);
    ASSERT_TRUE(p.idle(now));
    now += 0.003;  // a click a moment after a wake-up
    EXPECT_EQ(p.steps(now, true), 1);
    p.shown(now, true);
    EXPECT_FALSE(p.idle(now));
    EXPECT_LE(p.waitFor(now), 2 * FramePacer::kStep + 1e-9);
    // The step taken early is owed back, and more input at once still gets a step of its own.
    now += 0.001;
    EXPECT_EQ(p.steps(now, true), 1);
    p.shown(now, true);
    now += FramePacer::kStep;
    EXPECT_EQ(p.steps(now, false), 0);
}

TEST(FramePacer, AStallIsNotCaughtUpBeyondAFewSteps) {
    double now = 0;
    FramePacer p(now);
    now += 2.0;  // a dragged window
    EXPECT_EQ(p.steps(now, false), FramePacer::kMaxSteps);
    p.shown(now, true);
    now += p.waitFor(now);
    EXPECT_EQ(p.steps(now, false), 1);
}

}  // namespace
}  // namespace yoi::platform
