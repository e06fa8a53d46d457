// The rewarded-video advert: its flags over the local provider, one advert object and one request, the
// paced retry after a failed load, the clip's events and its hold on the pointer, and the settings.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "ads/adreward.h"
#include "platform/frame.h"
#include "platform/registry.h"
#include "platform/services.h"
#include "platform/world.h"

namespace yoi {
namespace {

// A screen button under the clip: counts the clicks it gets.
struct Under : platform::Component {
    // The button fills the 960x540 screen the fixture runs at, so a click anywhere that the clip
    // does not take is counted here.
    void onGui() override {
        if (svc().gui->button({0, 0, 960, 540}, "under", platform::GuiStyle{})) ++clicks;
    }
    int clicks = 0;
};

class Advert : public ::testing::Test {
protected:
    // Both components share one object. The advert's names are put in the registry by hand, so
    // that reg() and the registry's set and call can reach them from the first test line on.
    Advert() {
        platform::GameObject& o = *ts.world->get(ts.world->create("mainc"));
        under = &o.add<Under>();
        ad = &o.add<adreward>();
        ad->reflect(*ts.registry);
        frame();
    }
    // One pass of a sixtieth of a second, which makes frame counts stand for time: 30 are half a
    // second, 300 are five seconds.
    void frame(platform::FrameInput in = {}) { platform::runFrame(ts.s, in, 960, 540, 1.0f / 60.0f); }
    void frames(int n) {
        for (int k = 0; k < n; ++k) frame();
    }
    int reg(const std::string& name) { return std::stoi(ts.registry->get(name)); }
    void clickAt(float x, float y) {
        platform::FrameInput in;
        in.pointer.clicked = true;
        in.pointer.x = x;
        in.pointer.y = y;
        frame(in);
    }
    // Gives the first control with exactly this text, or null. The pointer leads into the gui's
    // own list, so read what you need from it before running another frame.
    const platform::Control* find(const std::string& text) const {
        for (const platform::Control& c : ts.gui.controls())
            if (c.text == text) return &c;
        return nullptr;
    }
    // Asks as the advert screen does (every pass) until the advert has loaded.
    void loadAd() {
        // The bound of 120 passes, two seconds, makes a load that never answers fail the check
        // below instead of hanging the test.
        for (int k = 0; k < 120 && !ad->n1; ++k) {
            ad->nStart();
            frame();
        }
        // A failed ASSERT leaves loadAd alone; the calling test carries on with an advert that has
        // not loaded.
        ASSERT_EQ(ad->n1, 1);
    }
    platform::TestServices ts;
    Under* under = nullptr;
    adreward* ad = nullptr;
};

TEST_F(Advert, ShowBeforeLoadingDoesNothing) {
    ad->Show();
    frames(5);
    EXPECT_EQ(reg("advert.playing"), 0);
    ad->nStart();
    ad->Show();  // asked for, not loaded yet
    // Five frames are a twelfth of a second, well short of the half second a load takes, so the
    // advert is still loading here.
    frames(5);
    EXPECT_EQ(reg("advert.playing"), 0);
    EXPECT_EQ(ad->n1, 0);
    EXPECT_EQ(ad->n2, 0);
}

TEST_F(Advert, OneAdvertObjectAndOneRequestWhileTheScreenAsksEveryPass) {
    // Ten frames end before the load answers, so the repeated calls meet a pending request. The
    // second loop below repeats them against an advert that has loaded.
    for (int k = 0; k < 10; ++k) {
        ad->nStart();
        frame();
    }
    EXPECT_EQ(reg("advert.objects"), 1);
    EXPECT_EQ(reg("advert.loads"), 1);
    loadAd();
    for (int k = 0; k < 10; ++k) ad->nStart();
    EXPECT_EQ(reg("advert.loads"), 1);
    EXPECT_EQ(reg("advert.objects"), 1);
}

TEST_F(Advert, AFailedLoadIsAskedAgainOnlyAfterTheRetryWait) {
    ts.registry->set("advert.failload", "1");
    const int waitFrames = int(adreward::kRetrySeconds * 60);
    int frame0 = 0;
    // Runs for three waits and one second more. If each wait counted from the request, loads would
    // start at 0, W, 2W and 3W, which makes four. Counted from the failed answer half a second
    // later, the fourth would start at 3W plus 1.5 seconds, past the end, which leaves three.
    // Hence the bounds 3 and 4.
    for (int k = 0; k < 3 * waitFrames + 60; ++k) {
        ad->nStart();
        frame();
        if (k == 0) frame0 = reg("advert.loads");
    }
    EXPECT_EQ(frame0, 1);
    // The first load, then one every retry wait (each load answers after half a second).
    int loads = reg("advert.loads");
    EXPECT_GE(loads, 3);
    EXPECT_LE(loads, 4);
    EXPECT_EQ(reg("advert.objects"), 1);
    EXPECT_EQ(ad->n1, 0);
    // The network is back: the next retry loads.
    ts.registry->set("advert.failload", "0");
    // The pending retry and its half second of loading must both fit in loadAd's 120 frames, which
    // matters when kRetrySeconds is changed.
    loadAd();
    EXPECT_EQ(ad->n2, 0);
}

TEST_F(Advert, WatchedToTheEndCompletesThenRewardsAndSetsN2) {
    loadAd();
    std::vector<std::string> events;
    // The handlers belong to the advert object, which exists once nStart has asked for it; that is
    // why loadAd comes first.
    auto& on = ad->m_RewardedVideoAd->on;
    auto wrap = [&events](std::function<void()>& h, const char* name) {
        // Copies the old handler before overwriting it, then calls it after noting the event, so
        // the advert's own reaction still runs. An empty std::function would throw when called,
        // hence the test on inner.
        h = [inner = h, name, &events] {
            events.push_back(name);
            if (inner) inner();
        };
    };
    wrap(on.shown, "shown");
    wrap(on.started, "started");
    wrap(on.completed, "completed");
    wrap(on.closed, "closed");
    // Replaced outright, not wrapped, so n2 reaching 1 below cannot depend on an earlier rewarded
    // handler.
    on.rewarded = [&events](const platform::RewardItem& r) {
        events.push_back("rewarded " + std::to_string(r.amount));
    };
    ad->Show();
    frames(60);
    EXPECT_EQ(reg("advert.playing"), 1);
    EXPECT_EQ(ad->n2, 0) << "not before the end";
    frames(5 * 60);
    EXPECT_EQ(ad->n2, 1);
    // Comparing the whole list also proves that "closed" has not come yet: the clip stays up after
    // its end until the button is clicked.
    EXPECT_EQ(events, (std::vector<std::string>{"shown", "started", "completed", "rewarded 100"}));
    ASSERT_NE(find("閉じる"), nullptr);
    const platform::Control* c = find("閉じる");
    clickAt(c->px.x + 5, c->px.y + 5);
    EXPECT_EQ(reg("advert.playing"), 0);
    EXPECT_EQ(events.back(), "closed");
    EXPECT_EQ(under->clicks, 0) << "the clip took the click";
}

TEST_F(Advert, ClosedEarlySetsNothingAndCanBeWatchedAgain) {
    loadAd();
    int completed = 0, closed = 0, rewarded = 0;
    auto& on = ad->m_RewardedVideoAd->on;
    // The old completed handler is kept and called, as the check of n2 after the finish below
    // relies on it; the closed and rewarded handlers are simply replaced by counters.
    on.completed = [&, inner = on.completed] {
        ++completed;
        inner();
    };
    on.closed = [&] { ++closed; };
    on.rewarded = [&](const platform::RewardItem&) { ++rewarded; };
    ad->Show();
    frames(120);
    // The clip covers the screen: a click beside its close button reaches nothing under it.
    clickAt(480, 500);
    EXPECT_EQ(under->clicks, 0);
    EXPECT_EQ(reg("advert.playing"), 1);
    ts.registry->call("advert.close", {});
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(completed + rewarded, 0);
    EXPECT_EQ(ad->n2, 0);
    // The advert still counts as loaded after an early close, so the second Show needs no new
    // nStart.
    EXPECT_EQ(ad->n1, 1);
    clickAt(480, 500);
    EXPECT_EQ(under->clicks, 1) << "with the clip gone the screen gets its clicks again";
    ad->Show();
    frame();
    ts.registry->call("advert.finish", {});
    EXPECT_EQ(ad->n2, 1);
    EXPECT_EQ(completed, 1);
}

TEST_F(Advert, ClipIsDrawnOverTheScreens) {
    loadAd();
    ad->Show();
    frames(2);
    const auto& cs = ts.gui.controls();
    ASSERT_FALSE(cs.empty());
    EXPECT_EQ(cs.back().text, "閉じる") << "the close button is the last thing drawn";
    // Both indexes start at 0, so a backdrop that is not found leaves full at 0 and the last check
    // fails, whatever under_ is.
    std::size_t under_ = 0, full = 0;
    for (std::size_t k = 0; k < cs.size(); ++k) {
        if (cs[k].text == "under") under_ = k;
        if (cs[k].kind == platform::ControlKind::Texture && cs[k].px.w == 960 && cs[k].px.h == 540) full = k;
    }
    EXPECT_GT(full, under_) << "the clip's backdrop covers the screen under it";
}

TEST_F(Advert, ADestroyedAdvertGetsNoMoreEvents) {
    ad->nStart();
    frames(5);
    // Five frames into a load of about thirty. The 60 frames that follow pass the moment when the
    // answer would have come.
    ad->m_RewardedVideoAd.reset();  // loading when it goes
    EXPECT_EQ(reg("advert.objects"), 0);
    frames(60);
    EXPECT_EQ(ad->n1, 0);
}

TEST(AdvertSettings, FromTheEnvironmentCheckedAndTheKeyNeverShown) {
    // A null pointer means the variable is unset, which is accepted. The two flags say whether the
    // problem text must name that variable.
    struct Case {
        const char* spot;
        const char* key;
        bool spotBad, keyBad;
    };
    const Case cases[] = {
        {nullptr, nullptr, false, false},
        {"123456", "0123456789abcdef0123456789abcdef01234567", false, false},
        {"12345", "0123456789abcdef0123456789abcdef01234567", true, false},
        {"12345a", nullptr, true, false},
        {"123456", "0123456789ABCDEF0123456789ABCDEF01234567", false, true},
        {nullptr, "secret-key-that-is-wrong", false, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << (k.spot ? k.spot : "-") << " / " << (k.key ? k.key : "-"));
        if (k.spot) setenv(kAdSpotVar, k.spot, 1);
        else unsetenv(kAdSpotVar);
        if (k.key) setenv(kAdKeyVar, k.key, 1);
        else unsetenv(kAdKeyVar);
        std::string problem;
        AdSettings a = readAdSettings(problem);
        // A malformed value is still returned as it was set; the fault shows in the problem text
        // alone.
        EXPECT_EQ(a.spotId, k.spot ? k.spot : "");
        EXPECT_EQ(a.apiKey, k.key ? k.key : "");
        EXPECT_EQ(problem.find(kAdSpotVar) != std::string::npos, k.spotBad) << problem;
        EXPECT_EQ(problem.find(kAdKeyVar) != std::string::npos, k.keyBad) << problem;
        if (k.key) {
            EXPECT_EQ(problem.find(k.key), std::string::npos) << "the key's value is never shown";
        }
    }
    // The environment belongs to the whole process, so values left here would reach later tests.
    unsetenv(kAdSpotVar);
    unsetenv(kAdKeyVar);
}

TEST(AdvertSettings, ReadAtStartAndLoggedOnlyWhenMalformed) {
    setenv(kAdSpotVar, "654321", 1);
    setenv(kAdKeyVar, "not-a-key", 1);
    platform::TestServices ts;
    auto& ad = ts.world->get(ts.world->create("mainc"))->add<adreward>();
    // The variables must be set before this, since the settings are read when the component
    // starts.
    ts.world->startPending();
    EXPECT_EQ(ad.spotId, "654321");
    EXPECT_EQ(ad.apiKey, "not-a-key");
    ASSERT_EQ(ts.log.lines.size(), 1u);
    EXPECT_EQ(ts.log.lines[0].find("not-a-key"), std::string::npos);
    unsetenv(kAdSpotVar);
    unsetenv(kAdKeyVar);
}

}  // namespace
}  // namespace yoi
