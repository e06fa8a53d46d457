// The heroine: step counter and encounters, keyboard walking, tap moves, the pad and the toggle.
#include <cmath>

#include "core/mains.h"
#include "support/field_fixture.h"
#include "field/field.h"
#include "field/hero.h"

namespace yoi {
namespace {

using test::FieldScene;

class Walking : public FieldScene {
protected:
    platform::FrameInput axes(float h, float v) {
        platform::FrameInput in;
        in.horizontal = h;
        in.vertical = v;
        return in;
    }
    // Reference point of a world position with the camera on the heroine.
    platform::Vec2 screenOf(float x, float y) { return ts.camera.worldToScreen({x, y}); }
};

TEST_F(Walking, StepCounterChecksAt401AndThenEvery151Steps) {
    struct Case {
        int map;
        int danjon;
        int steps;  // enc() calls from 0
        int roll;   // forced draw of each check, -1: none expected
        int encount;
        int battle;
    };
    const Case cases[] = {
        {1, 0, 400, -1, 400, 0},  // no check yet
        {1, 0, 401, -1, 250, 0},  // outside dungeons the counter falls back without a draw
        {1, 0, 551, -1, 400, 0}, {1, 0, 552, -1, 250, 0}, {121, 3, 401, 60, 250, 0},  // 60 and below: no encounter
        {121, 3, 401, 61, 0, 1},  // 61..99 (39 in 100): the encounter starts, the counter restarts
        {1, 3, 401, 61, 0, 0},    // a floor count on a map without an area: no battle opens, she stays free
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << "map " << k.map << ", danjon " << k.danjon << ", " << k.steps << " steps");
        ms->encount = 0;
        ms->battle = 0;
        m->battleon = 0;
        m->danjon = k.danjon;
        m->mapno = k.map;
        if (k.roll >= 0) ts.rng.forceInts({k.roll});
        for (int s = 0; s < k.steps; ++s) enc(*ms);
        EXPECT_EQ(ms->encount, k.encount);
        EXPECT_EQ(ms->battle, k.battle);
        EXPECT_EQ(m->battleon, k.battle);
        EXPECT_EQ(ts.rng.forcedIntsLeft(), 0u) << "the check draws its roll";
    }
}

TEST_F(Walking, KeyboardWalksThreeUnitsASecondInBothModes) {
    for (int tb : {0, 1}) {
        SCOPED_TRACE(testing::Message() << "tb " << tb);
        putHero(0, 0);
        frame();
        ms->tb = tb;
        ms->encount = 0;
        frames(60, axes(1, 0));
        EXPECT_NEAR(hero().x, 3.0f, 0.01f);
        EXPECT_NEAR(hero().y, 0.0f, 0.01f);
        EXPECT_EQ(ms->encount, 60);  // one step per frame with input
        EXPECT_FLOAT_EQ(ms->lookDirection.x, 1);
        frames(20, axes(0, -1));
        EXPECT_NEAR(hero().y, -1.0f, 0.01f);
        EXPECT_FLOAT_EQ(ms->lookDirection.y, -1);
        EXPECT_FLOAT_EQ(ms->animator->getFloat("y"), -1);
        EXPECT_EQ(ms->encount, 80);
    }
}

TEST_F(Walking, WallsStopHerInBothModes) {
    for (int tb : {0, 1}) {
        putHero(0, 0);
        frame();
        ms->tb = tb;
        frames(400, axes(-1, 0));  // map 1 is walled to the west, 16 units from the middle
        EXPECT_GT(hero().x, -15.5f) << "tb " << tb;
        EXPECT_LT(hero().x, -13.0f) << "tb " << tb;
    }
}

TEST_F(Walking, TapMovesDiagonallyThenStraightAndIgnoresFarTaps) {
    ms->tb = 1;
    struct Case {
        float dx, dy;  // tap relative to the heroine
        float ex, ey;  // where she ends up
    };
    const Case cases[] = {
        {2, 3, 1.95f, 2.95f},                    // 39 and 59 steps of 0.05
        {-2, -1, -1.95f, -0.95f}, {3, 0, 0, 0},  // more than 2.5 to the side: ignored
        {-2.6f, 1, 0, 0},         {0, 2, 0, 0},  // straight above: nothing
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << "tap " << k.dx << ", " << k.dy);
        putHero(0, 0);
        frame();
        platform::Vec2 p = screenOf(k.dx, k.dy);
        hold(p.x, p.y);
        frames(10);
        if (k.dx > 0 && k.ex > 0) {
            EXPECT_NEAR(hero().x, hero().y, 0.001f) << "diagonal while both remain";
        }
        frames(90);
        EXPECT_NEAR(hero().x, k.ex, 0.06f);
        EXPECT_NEAR(hero().y, k.ey, 0.06f);
    }
}

TEST_F(Walking, TapsAreIgnoredWithTouchMoveOff) {
    ms->tb = 0;
    platform::Vec2 p = screenOf(2, 2);
    hold(p.x, p.y);
    frames(60);
    EXPECT_NEAR(hero().x, 0, 1e-4f);
    EXPECT_NEAR(hero().y, 0, 1e-4f);
}

TEST_F(Walking, HoldsFreezeWalkingAndATapMoveResumesAfterwards) {
    ms->tb = 1;
    platform::Vec2 p = screenOf(2, 0.5f);
    hold(p.x, p.y);
    frames(5);
    const float x = hero().x;
    for (int* hold : {&ms->storyon, &ms->battle}) {
        *hold = 1;
        int before = ms->encount;
        frames(30, axes(1, 1));
        EXPECT_FLOAT_EQ(hero().x, x);
        EXPECT_EQ(ms->encount, before);
        EXPECT_EQ(controlsShowing("↑"), 0) << "no pad while held";
        *hold = 0;
    }
    frames(60);
    EXPECT_NEAR(hero().x, 1.95f, 0.06f);
}

TEST_F(Walking, PadStepsOncePerPassInBothModesAndIsHiddenOnTowerFloors) {
    for (int tb : {0, 1}) {
        SCOPED_TRACE(testing::Message() << "tb " << tb);
        putHero(0, 0);
        frame();
        ms->tb = tb;
        ms->encount = 0;
        for (int k = 0; k < 10; ++k) hold(150, 380);  // "→"
        frame();
        EXPECT_NEAR(hero().x, 0.5f, 0.01f);
        EXPECT_EQ(ms->encount, 10);
        EXPECT_GE(ms->btimer, 10000.0f) << "the finger on the pad is no tap";
    }
    for (int n : {50, 53, 56}) {
        m->dan = n - 50;
        maptrans(*m, 50, 0, 0);
        frame();
        EXPECT_EQ(m->mapno, n);
        EXPECT_EQ(controlsShowing("↑") + controlsShowing("画面タッチ移動\nOFF"), 0) << "map " << n;
    }
    maptrans(*m, 1, 0, 0);
    frame();
    EXPECT_EQ(controlsShowing("↑"), 1);
}

TEST_F(Walking, ToggleSwitchesTouchMoveAndStoresIt) {
    ms->tb = 0;
    frame();
    hold(100, 185);
    EXPECT_EQ(ms->tb, 1);
    EXPECT_EQ(ts.kv.getInt("qvkktb", -1), 1);
    frame();  // let go
    hold(100, 185);
    EXPECT_EQ(ms->tb, 0);
    EXPECT_EQ(ts.kv.getInt("qvkktb", -1), 0);
    // A press held over several passes switches once, not on every pass.
    for (int k = 0; k < 5; ++k) hold(100, 185);
    EXPECT_EQ(ms->tb, 0);
    frame();
    hold(100, 185);
    EXPECT_EQ(ms->tb, 1);
}

TEST(WalkingStart, TouchMoveModeComesFromTheStore) {
    for (int stored : {1, 0, 7}) {
        platform::TestServices ts;
        ts.kv.setInt("qvkktb", stored);
        ts.gui.beginPass({}, 960, 540);
        buildMainScene(*ts.world, test::shippedContent());
        platform::runFrame(ts.s, {}, 960, 540, 1.0f / 60);
        EXPECT_EQ(findMain(*ts.world)->ms->tb, stored);
    }
}

}  // namespace
}  // namespace yoi
