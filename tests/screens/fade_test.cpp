// The scene fade: 1.5 s out, the load under the black, 1.5 s in; the overlay over every other control;
// one change at a time; one fade at a time; the "is nothing" line.
#include <algorithm>
#include <vector>

#include "title_fixture.h"

namespace yoi {
namespace {

using screens::FadeManager;
using test::TitleWorld;

// Draws a control in the ordinary GUI pass of the game scene, after the fade's object in object order.
struct LateScreen : platform::Component {
    // If the fade drew in plain object order, this button would be the last control of the pass
    // and overlay() would return null.
    void onGui() override { svc().gui->button({0, 0, 100, 100}, "screen", platform::GuiStyle{}); }
};

class Fade : public TitleWorld {
protected:
    FadeManager& fade() {
        auto* f = FadeManager::Instance(w());
        EXPECT_NE(f, nullptr);
        return *f;
    }
    // Looks only at the last control of the pass, so a non-null result shows both that the fade
    // drew and that nothing lies over it. An empty pass, or one ending in another kind of control,
    // gives null.
    const platform::Control* overlay() const {
        const auto& cs = ts.gui.controls();
        return cs.empty() || cs.back().kind != platform::ControlKind::Texture ? nullptr : &cs.back();
    }
};

TEST_F(Fade, NinetyFramesOutLoadUnderTheBlackNinetyIn) {
    openTitle();
    w().registerScene("main", [this](platform::World& w) {
        ++mainBuilds;
        w.get(w.create("mainc"))->add<LateScreen>();
    });
    FadeManager& f = fade();
    f.LoadLevel("main", 1.5f);
    EXPECT_TRUE(f.isFading);
    EXPECT_EQ(f.fadeAlpha, 0.0f) << "the first step runs inside the call";
    // alpha[0] is the value before the first frame and alpha[k] the value after frame k, which
    // lets outFrames split the samples below.
    std::vector<float> alpha{f.fadeAlpha};
    int loadedAfter = -1;
    // The two halves need about 180 frames; the limit of 400 turns a fade that never ends into a
    // failed check instead of a hang.
    for (int k = 1; k <= 400 && f.isFading; ++k) {
        frame();
        alpha.push_back(f.fadeAlpha);
        if (loadedAfter < 0 && mainBuilds == 1) {
            loadedAfter = k;
            EXPECT_GT(f.fadeAlpha, 0.98f) << "the game scene starts under the black";
        }
        if (f.isFading) {
            const platform::Control* o = overlay();
            ASSERT_NE(o, nullptr) << "frame " << k << ": the overlay is the last control drawn";
            EXPECT_FLOAT_EQ(o->px.w, W);
            EXPECT_FLOAT_EQ(o->px.h, H);
            EXPECT_EQ(o->tint.r + o->tint.g + o->tint.b, 0.0f);
            EXPECT_EQ(o->tint.a, f.fadeAlpha);
        }
    }
    EXPECT_FALSE(f.isFading);
    EXPECT_NEAR(f.outFrames, 90, 1);
    EXPECT_NEAR(f.inFrames, 90, 1);
    EXPECT_NEAR(loadedAfter, 90, 1);
    EXPECT_EQ(mainBuilds, 1);
    EXPECT_TRUE(std::is_sorted(alpha.begin(), alpha.begin() + f.outFrames));
    // The falling half starts at index outFrames. Equal neighbours are accepted, and the last
    // sample is left out here and checked on its own below.
    EXPECT_TRUE(std::is_sorted(alpha.begin() + f.outFrames, alpha.end() - 1, std::greater<float>()));
    EXPECT_GT(alpha[std::size_t(f.outFrames) - 1], 0.98f);
    EXPECT_LT(alpha.back(), 0.02f);
    EXPECT_EQ(&fade(), &f) << "the fade survived the load";
    frame();
    EXPECT_EQ(overlay(), nullptr) << "idle: nothing drawn";
}

// The first fade takes about 180 frames. The second call comes at frame 30, while the screen
// darkens, and the third at frame 130, while it clears. By frame 230 a change that had been queued
// would show as a second build or as the title.
TEST_F(Fade, ASecondChangeWhileOneRunsIsIgnored) {
    openTitle();
    FadeManager& f = fade();
    f.LoadLevel("main", 1.5f);
    frames(30);
    f.LoadLevel("main", 0.1f);
    frames(100);
    f.LoadLevel("title", 1.5f);
    frames(100);
    EXPECT_EQ(mainBuilds, 1);
    EXPECT_TRUE(inGame());
    EXPECT_FALSE(f.isFading);
    // Idle again: a new change runs.
    f.LoadLevel("title", 0.5f);
    // Half a second each way is about 60 frames, so 80 see it through.
    frames(80);
    EXPECT_NE(w().findComponent<screens::title>(), nullptr);
}

TEST_F(Fade, ALaterFadeRemovesItselfAndTheFirstKeepsWorking) {
    openTitle();
    FadeManager* first = &fade();
    w().loadScene("title");  // a second visit brings a second fade
    frame();
    std::vector<FadeManager*> all;
    // Instance() hands out a single fade, so a leftover can only be found by walking the live
    // objects.
    for (platform::GameObject* o : w().liveObjects())
        if (auto* f = o->get<FadeManager>()) all.push_back(f);
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0], first);
    EXPECT_EQ(FadeManager::Instance(w()), first);
    first->LoadLevel("main", 0.25f);
    frames(40);
    EXPECT_TRUE(inGame());
    EXPECT_TRUE(ts.log.lines.empty());
}

TEST_F(Fade, InstanceWithNoFadeLogsOneLine) {
    w().loadScene("main");
    EXPECT_EQ(FadeManager::Instance(w()), nullptr);
    ASSERT_EQ(ts.log.lines.size(), 1u);
    EXPECT_EQ(ts.log.lines[0], "FadeManageris nothing");
}

TEST_F(Fade, AnUnknownSceneIsRefusedWithAMessage) {
    openTitle();
    fade().LoadLevel("mian", 1.5f);
    EXPECT_FALSE(fade().isFading);
    ASSERT_EQ(ts.log.lines.size(), 1u);
    EXPECT_NE(ts.log.lines[0].find("\"mian\""), std::string::npos);
    frames(200);
    EXPECT_NE(w().findComponent<screens::title>(), nullptr);
}

TEST_F(Fade, AFadeDestroyedMidwayStopsItsChange) {
    openTitle();
    FadeManager& f = fade();
    f.LoadLevel("main", 1.5f);
    frames(10);
    // f dangles from here on and must not be used again. The load, due near frame 90, is still
    // ahead at frame 10.
    w().destroy(f.gameObject->id);
    frames(200);  // the routine must not touch the freed component
    EXPECT_EQ(mainBuilds, 0);
}

}  // namespace
}  // namespace yoi
