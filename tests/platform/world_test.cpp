// The frame: hooks in order, deferred destroys and scene loads, kept objects, routines.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "platform/registry.h"
#include "platform/services.h"
#include "platform/world.h"

namespace yoi::platform {
namespace {

std::vector<std::string> events;

struct Probe : Component {
    std::string tag;
    std::function<void(Probe&)> onUpdate;
    explicit Probe(std::string t) : tag(std::move(t)) {}
    void start() override { events.push_back(tag + ".start"); }
    void update() override {
        events.push_back(tag + ".update");
        if (onUpdate) onUpdate(*this);
    }
    void onGui() override { events.push_back(tag + ".gui"); }
};

class WorldFrame : public ::testing::Test {
protected:
    void SetUp() override { events.clear(); }
    TestServices t;
    World& w = *t.world;
};

TEST_F(WorldFrame, HooksRunInOrderAndLateComponentsStartFirst) {
    Obj a = w.create("a");
    auto& pa = w.get(a)->add<Probe>("a");
    w.get(w.create("b"))->add<Probe>("b");
    w.startRoutine([] {
        events.push_back("routine");
        return false;  // one step only
    });
    // Added during a frame hook: starts with the next frame, before its own first hook.
    pa.onUpdate = [&](Probe& self) {
        self.onUpdate = nullptr;
        self.gameObject->add<Probe>("late");
    };
    w.frame(1.0f / 60);
    w.frame(1.0f / 60);
    EXPECT_EQ(events, (std::vector<std::string>{"a.start", "b.start", "a.update", "b.update", "routine", "a.gui",
                                                "b.gui", "late.start", "a.update", "late.update", "b.update", "a.gui",
                                                "late.gui", "b.gui"}));
    EXPECT_EQ(t.clock.dt, 1.0f / 60);
}

TEST_F(WorldFrame, DestroysAndSceneLoadsWaitForTheEndOfTheFrame) {
    int built = 0;
    w.registerScene("next", [&](World& world) {
        ++built;
        world.get(world.create("fresh"))->add<Probe>("fresh");
    });
    Obj parent = w.create("parent");
    Obj child = w.create("child");
    w.get(child)->parent = parent;
    Obj kept = w.create("kept");
    w.keep(kept);
    w.get(kept)->add<Probe>("kept");
    t.registry->field("old.value", &built);
    auto& p = w.get(parent)->add<Probe>("parent");
    p.onUpdate = [&](Probe&) {
        w.destroy(parent);
        w.loadScene("next");
        // Nothing is gone yet: the rest of the frame still sees the objects and the old scene.
        EXPECT_NE(w.get(parent), nullptr);
        EXPECT_EQ(w.find("child"), child);
        EXPECT_EQ(built, 0);
    };
    w.frame(1.0f / 60);
    EXPECT_EQ(w.get(parent), nullptr);
    EXPECT_EQ(w.get(child), nullptr);  // children go with their parent
    EXPECT_EQ(built, 1);
    EXPECT_EQ(w.sceneName(), "next");
    EXPECT_EQ(w.find("kept"), kept);  // kept across the load
    EXPECT_NE(w.find("fresh"), 0);
    EXPECT_FALSE(t.registry->hasField("old.value"));                        // the old scene's names are gone
    EXPECT_EQ(std::count(events.begin(), events.end(), "fresh.start"), 0);  // starts next frame
    w.frame(1.0f / 60);
    EXPECT_EQ(std::count(events.begin(), events.end(), "fresh.start"), 1);
    EXPECT_EQ(std::count(events.begin(), events.end(), "kept.start"), 1);
}

TEST_F(WorldFrame, OutsideAFrameDestroysActAtOnceUnlessHeld) {
    Obj a = w.create("a"), b = w.create("b");
    w.destroy(a);
    EXPECT_EQ(w.get(a), nullptr);
    w.beginHold();
    w.beginHold();
    w.destroy(b);
    w.endHold();
    EXPECT_NE(w.get(b), nullptr);  // held until the outermost end
    w.endHold();
    EXPECT_EQ(w.get(b), nullptr);
}

TEST_F(WorldFrame, RoutinesStepOncePerFrameUntilTheyEnd) {
    std::vector<int> steps;
    int a = 0, b = 0;
    w.startRoutine([&] {  // first step with the next frame
        steps.push_back(++a * 10);
        return a < 3;
    });
    w.runRoutine([&] {  // first step at once
        steps.push_back(++b);
        return b < 2;
    });
    EXPECT_EQ(steps, std::vector<int>{1});
    for (int k = 0; k < 5; ++k) w.frame(1.0f / 60);
    EXPECT_EQ(steps, (std::vector<int>{1, 10, 2, 20, 30}));
}

}  // namespace
}  // namespace yoi::platform
