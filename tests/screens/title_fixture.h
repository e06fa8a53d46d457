#pragma once
// A world with the title scene and a stand-in game scene, run frame by frame at 60 fps.
#include <gtest/gtest.h>

#include <string>

#include "platform/frame.h"
#include "platform/services.h"
#include "platform/world.h"
#include "screens/fade.h"
#include "screens/title.h"

namespace yoi::test {

// Marks the game scene; counts how often it was built.
struct GameStandIn : platform::Component {};

class TitleWorld : public ::testing::Test {
protected:
    TitleWorld() {
        ts.assets.contentDir = YOI_SOURCE_CONTENT;
        w().registerScene("title", [](platform::World& w) { screens::buildTitleScene(w, platform::GuiStyle{}); });
        w().registerScene("main", [this](platform::World& w) {
            ++mainBuilds;
            w.get(w.create("mainc"))->add<GameStandIn>();
        });
    }
    platform::World& w() { return *ts.world; }
    void today(int y, int mo, int d) { ts.clock.date = {y, mo, d}; }
    // Loads the title and runs its first frame (its start-up and first pass).
    screens::title& openTitle() {
        w().loadScene("title");
        frame();
        auto* t = w().findComponent<screens::title>();
        EXPECT_NE(t, nullptr);
        return *t;
    }
    void frame(platform::FrameInput in = {}) { platform::runFrame(ts.s, in, W, H, 1.0f / 60.0f); }
    void frames(int n) {
        for (int k = 0; k < n; ++k) frame();
    }
    const platform::Control* find(const std::string& text) const {
        for (const platform::Control& c : ts.gui.controls())
            if (c.text == text) return &c;
        return nullptr;
    }
    // Clicks the centre of the control with that text in the last pass and runs that frame.
    void click(const std::string& text) {
        const platform::Control* c = find(text);
        ASSERT_NE(c, nullptr) << "no control " << text;
        platform::FrameInput in;
        in.pointer.clicked = true;
        in.pointer.x = c->px.x + c->px.w / 2;
        in.pointer.y = c->px.y + c->px.h / 2;
        frame(in);
    }
    bool inGame() { return w().findComponent<GameStandIn>() != nullptr; }

    platform::TestServices ts;
    float W = 960, H = 540;
    int mainBuilds = 0;
};

}  // namespace yoi::test
