#pragma once
// The game scene built from the shipped content, run frame by frame with scripted input.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/game_content.h"
#include "game/game_scene.h"
#include "core/main.h"
#include "core/mains.h"
#include "platform/frame.h"
#include "platform/services.h"
#include "support/shipped_content.h"

namespace yoi::test {

using support::shippedContent;

class FieldScene : public ::testing::Test {
protected:
    platform::TestServices ts;
    main* m = nullptr;
    mains* ms = nullptr;

    FieldScene() {
        ts.assets.contentDir = YOI_SOURCE_CONTENT;
        ts.gui.beginPass({}, 960, 540);
        buildMainScene(*ts.world, shippedContent());
        m = findMain(*ts.world);
        ms = m->ms;
        frame();  // start-up and the first pass
    }

    void TearDown() override { EXPECT_EQ(ts.rng.forcedIntsLeft(), 0u) << "forced integers not drawn"; }

    void frame(const platform::FrameInput& in = {}) { platform::runFrame(ts.s, in, 960, 540, 1.0f / 60.0f); }
    void frames(int n, const platform::FrameInput& in = {}) {
        for (int k = 0; k < n; ++k) frame(in);
    }
    // A frame with the pointer held at reference point (x, y).
    void hold(float x, float y) {
        platform::FrameInput in;
        in.pointer.down = true;
        in.pointer.x = x;
        in.pointer.y = y;
        frame(in);
    }
    // A click at reference point (x, y): pressed and released before the frame.
    void click(float x, float y) {
        platform::FrameInput in;
        in.pointer.clicked = true;
        in.pointer.x = x;
        in.pointer.y = y;
        frame(in);
    }
    // Clicks the first control of the last pass showing exactly `text`; false when there is none.
    bool clickText(const std::string& text) {
        for (const platform::Control& c : ts.gui.controls())
            if (c.text == text) {
                click(c.px.x + c.px.w / 2, c.px.y + c.px.h / 2);
                return true;
            }
        return false;
    }
    int controlsShowing(const std::string& text) const {
        int n = 0;
        for (const platform::Control& c : ts.gui.controls()) n += c.text == text;
        return n;
    }
    platform::Vec3 hero() const { return ts.world->position(m->vorelobj); }
    void putHero(float x, float y) {
        ts.world->setPosition(m->vorelobj, {x, y, 0});
        if (auto* g = ts.world->get(m->vorelobj); g && g->body) ts.physics->setPosition(g->body, {x, y});
    }
    // The template number of the shown map ("mapN"), 0 when none.
    int shownMap() const {
        platform::GameObject* g = ts.world->get(m->mapobj[0]);
        return g && g->name.rfind("map", 0) == 0 ? std::stoi(g->name.substr(3)) : 0;
    }
    // The objects of the shown map that carry component T.
    template <class T>
    std::vector<T*> onMap() const {
        std::vector<T*> out;
        for (platform::GameObject* g : ts.world->liveObjects())
            if (g->parent == m->mapobj[0] && m->mapobj[0])
                if (T* c = g->get<T>()) out.push_back(c);
        return out;
    }
    platform::GameObject& heroObject() const { return *ts.world->get(m->vorelobj); }
};

}  // namespace yoi::test
