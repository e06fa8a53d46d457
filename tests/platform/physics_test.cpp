// Contacts: a body walking into a sensor is reported once per entry, and the world passes it on to onTouch.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "platform/physics.h"
#include "platform/services.h"
#include "platform/world.h"

namespace yoi::platform {
namespace {

// Checks contacts between a moved circle and a sensor box on two levels. The parameterised test
// drives the physics directly: each target in a walk goes through moveTo and one step, contacts
// are gathered by the onContact callback, and their number and the final x are compared with the
// case. The last test sets up the same scene through the world, where setPosition and frame take
// the place of moveTo and step and the contacts arrive as onTouch calls on the objects'
// components.
struct Walk {
    const char* name;
    std::vector<Vec2> steps;  // successive moveTo targets, one physics step each
    bool wallInTheWay;
    int wantContacts;
    float wantEndX;  // where the body ends up (x)
};

void PrintTo(const Walk& w, std::ostream* os) { *os << w.name; }

class SensorContact : public ::testing::TestWithParam<Walk> {};

TEST_P(SensorContact, ReportedOncePerEntry) {
    const Walk& w = GetParam();
    auto ph = makeBox2dPhysics();
    std::vector<std::pair<Obj, Obj>> seen;
    ph->onContact = [&](Obj a, Obj b) { seen.push_back({a, b}); };
    // The first argument comes back in onContact as the Obj, so 1 is the walker, 2 the sensor and
    // 3 the wall.
    BodyId hero = ph->createCircle(1, BodyKind::Dynamic, {0, 0}, 0.3f);
    ph->createBox(2, BodyKind::Sensor, {2, 0}, {0.5f, 0.5f});
    if (w.wallInTheWay) ph->createBox(3, BodyKind::Static, {1, 0}, {0.1f, 2});
    for (Vec2 p : w.steps) {
        ph->moveTo(hero, p);
        ph->step(1.0f / 60.0f);
    }
    int sensorContacts = 0;
    for (auto [a, b] : seen) {
        // A contact may name its two bodies in either order. Touching the wall is allowed but not
        // counted, so the wall case can still expect 0.
        ASSERT_TRUE((a == 1 && (b == 2 || b == 3)) || (b == 1 && (a == 2 || a == 3))) << a << " " << b;
        if (a == 2 || b == 2) ++sensorContacts;
    }
    EXPECT_EQ(sensorContacts, w.wantContacts) << w.name;
    EXPECT_NEAR(ph->position(hero).x, w.wantEndX, 0.05f) << w.name;
}

// Leaves out the start and ends on the target: line(0, 2, 20) gives 0.1, 0.2 up to 2. Joined legs
// therefore don't repeat their turning point.
std::vector<Vec2> line(float from, float to, int n) {
    std::vector<Vec2> v;
    for (int k = 1; k <= n; ++k) v.push_back({from + (to - from) * float(k) / float(n), 0});
    return v;
}

std::vector<Vec2> concat(std::vector<Vec2> a, const std::vector<Vec2>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The wall's near face is at 1 - 0.1 = 0.9, so a circle of radius 0.3 stops at x = 0.6, short of
// the 1.2 where it would reach the sensor.
INSTANTIATE_TEST_SUITE_P(
    Walks, SensorContact,
    ::testing::Values(Walk{"walk in and stay", concat(line(0, 2, 20), std::vector<Vec2>(30, Vec2{2, 0})), false, 1, 2},
                      Walk{"walk through", line(0, 4, 40), false, 1, 4},
                      Walk{"in, out, in again", concat(concat(line(0, 2, 20), line(2, 0, 20)), line(0, 2, 20)), false,
                           2, 2},
                      Walk{"stopped by a wall before the sensor", line(0, 2, 20), true, 0, 0.6f},
                      Walk{"never near it", line(0, -2, 20), false, 0, -2}),
    [](const ::testing::TestParamInfo<Walk>& i) {
        // GoogleTest accepts only letters, digits and underscores here, and names must be unique:
        // "in, out, in again" becomes in__out__in_again.
        std::string n;
        for (const char* p = i.param.name; *p; ++p) n += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
        return n;
    });

struct Toucher : Component {
    std::vector<std::string> touched;
    void onTouch(GameObject& other) override { touched.push_back(other.name); }
};

TEST(WorldContacts, AFrameMovesBodiesWithTheirObjectsAndCallsOnTouchOnBothSides) {
    TestServices t;
    World& w = *t.world;
    Obj hero = w.create("vorel");
    Obj exit = w.create("exit", {2, 0, 0});
    auto& heroHook = w.get(hero)->add<Toucher>();
    auto& exitHook = w.get(exit)->add<Toucher>();
    w.get(hero)->body = t.physics->createCircle(hero, BodyKind::Dynamic, {0, 0}, 0.3f);
    w.get(exit)->body = t.physics->createBox(exit, BodyKind::Sensor, {2, 0}, {0.5f, 0.5f});
    t.camera.follow = hero;
    for (int k = 1; k <= 30; ++k) {
        // The target reaches 2 at k = 20; the last ten frames stand still inside the sensor and
        // must add no further touch.
        w.setPosition(hero, {std::min(2.0f, 0.1f * float(k)), 0, 0});
        w.frame(1.0f / 60.0f);
    }
    EXPECT_EQ(heroHook.touched, std::vector<std::string>{"exit"});
    EXPECT_EQ(exitHook.touched, std::vector<std::string>{"vorel"});
    EXPECT_NEAR(w.position(hero).x, 2.0f, 1e-4f);
    EXPECT_NEAR(t.camera.center.x, 2.0f, 1e-4f);  // the camera keeps the followed object centred
}

}  // namespace
}  // namespace yoi::platform
