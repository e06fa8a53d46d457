// The local advert provider: no network. An advert "loads" after a short wait and plays as a clip the
// game draws over the whole screen: a countdown, a progress bar and a close button.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/advert.h"
#include "platform/registry.h"
#include "platform/services.h"
#include "platform/world.h"

namespace yoi::platform {

namespace {

// Plays rewarded adverts without a network by counting down frame time. Loading or showing an
// advert only records a request with the provider. A host component, made on demand, then ticks
// the provider on each update, and that tick delivers load results, play failures and the shown,
// started, completed and rewarded events. The closed event comes from the close button or the
// driver's operation instead. The provider keeps plain pointers to adverts their callers own, so
// each side unlinks itself from the other on destruction. One advert plays at a time, and its
// clock drives both the events and the picture.
class LocalAdverts;

class LocalAd final : public RewardedVideoAd {
public:
    explicit LocalAd(LocalAdverts* owner) : owner_(owner) {}
    ~LocalAd() override;
    void load() override;
    bool isLoaded() const override { return loaded_; }
    void show() override;

    // Null once the provider is gone; load(), show() and the destructor then do nothing.
    LocalAdverts* owner_;
    bool loading_ = false;
    // Set when a load succeeds and not cleared by playing, so one load serves repeated shows.
    bool loaded_ = false;
    float wait_ = 0;
    bool playFailed_ = false;  // failedToPlay is due on the next tick
};

// Draws the clip and feeds the provider its frames. One per scene, made when an advert first needs it.
class AdvertHost final : public Component {
public:
    explicit AdvertHost(LocalAdverts* p) : p_(p) {}
    void update() override;
    void onOverlay() override;
    LocalAdverts* p_;
};

class LocalAdverts final : public AdvertProvider {
public:
    LocalAdverts(Services& s, LocalAdvertOptions o) : s_(s), o_(o) {}
    // Outlives the world (its host object); adverts still alive simply stop.
    ~LocalAdverts() override {
        // Without this, an advert destroyed later would call forget() on a provider that no longer
        // exists.
        for (LocalAd* a : ads_) a->owner_ = nullptr;
    }

    std::unique_ptr<RewardedVideoAd> create(const std::string&, const std::string&) override {
        auto a = std::make_unique<LocalAd>(this);
        // The caller owns the advert; this list only borrows it until the advert's destructor
        // calls forget().
        ads_.push_back(a.get());
        objects_ = int(ads_.size());
        return a;
    }

    void reflect(Registry& r) override {
        r.field("advert.failload", &failLoads_);
        r.field("advert.loads", &loads_);
        r.field("advert.objects", &objects_);
        r.field("advert.playing", &playingFlag_);
        r.op("advert.finish", [this](const Args&) {
            if (!playing_) throw std::runtime_error("advert.finish: no advert is playing");
            // Jumps to the end of the clip and ticks with no time passing: shown and started still
            // come first if they are due, then completed and rewarded. If the clip had already
            // ended, done_ keeps the reward from being given twice.
            clipT_ = o_.clipSeconds;
            tick(0);
            return std::string();
        });
        r.op("advert.close", [this](const Args&) {
            if (!playing_) throw std::runtime_error("advert.close: no advert is playing");
            close();
            return std::string();
        });
    }

    void requestLoad(LocalAd* a) {
        // Counts every request, including those ignored below because the advert is loaded or
        // still loading.
        ++loads_;
        if (a->loaded_ || a->loading_) return;
        a->loading_ = true;
        a->wait_ = o_.loadSeconds;
        ensureHost();
    }

    void requestShow(LocalAd* a) {
        ensureHost();
        // An advert that has not loaded, or any advert while a clip is up, is refused. The refusal
        // is only flagged here, since no event may fire from inside show(); the next tick reports
        // it.
        if (!a->loaded_ || playing_) {
            a->playFailed_ = true;
            return;
        }
        playing_ = a;
        playingFlag_ = 1;
        clipT_ = 0;
        done_ = false;
        // Leaves shown and started to the next tick, for the same reason.
        startDue_ = true;
    }

    void forget(LocalAd* a) {
        ads_.erase(std::remove(ads_.begin(), ads_.end(), a), ads_.end());
        objects_ = int(ads_.size());
        // Destroying the advert on screen ends its clip without a closed event; otherwise playing_
        // would dangle.
        if (playing_ == a) {
            playing_ = nullptr;
            playingFlag_ = 0;
        }
    }

    bool has(LocalAd* a) const { return std::find(ads_.begin(), ads_.end(), a) != ads_.end(); }

    // A handler may destroy its advert (or make others): it runs from a copy, and the advert is looked up
    // again afterwards. False when the advert is gone.
    template <class F>
    bool fire(LocalAd* a, F call) {
        if (!has(a)) return false;
        // Destroying the advert also destroys its handlers, so calling through a->on could free
        // the function while it runs.
        AdvertEvents copy = a->on;
        call(copy);
        return has(a);
    }

    void tick(float dt) {
        objects_ = int(ads_.size());
        // Copy: handlers may create or destroy adverts.
        std::vector<LocalAd*> now = ads_;
        for (LocalAd* a : now) {
            // An earlier handler in this loop may have destroyed this advert, so the copied
            // pointer is checked before it is used.
            if (std::find(ads_.begin(), ads_.end(), a) == ads_.end()) continue;
            if (a->playFailed_) {
                a->playFailed_ = false;
                if (!fire(a, [](AdvertEvents& e) {
                        if (e.failedToPlay) e.failedToPlay();
                    }))
                    continue;
            }
            if (!a->loading_) continue;
            // With a wait of 0.5 s and ticks of 0.25 s, the load ends on the second tick, when the
            // wait reaches exactly 0.
            a->wait_ -= dt;
            if (a->wait_ > 0) continue;
            a->loading_ = false;
            // Read when the wait ends, not when the load was requested. A failed advert stays
            // unloaded and may be loaded again.
            if (failLoads_) {
                fire(a, [](AdvertEvents& e) {
                    if (e.failedToLoad) e.failedToLoad(kAdvertNoFill);
                });
            } else {
                a->loaded_ = true;
                fire(a, [](AdvertEvents& e) {
                    if (e.loaded) e.loaded();
                });
            }
        }
        if (!playing_) return;
        LocalAd* a = playing_;
        if (startDue_) {
            startDue_ = false;
            if (!fire(a, [](AdvertEvents& e) {
                    if (e.shown) e.shown();
                }))
                return;
            if (!fire(a, [](AdvertEvents& e) {
                    if (e.started) e.started();
                }))
                return;
        }
        // After the end the clip stays up until it is closed, with clipT_ stopped, so the lanterns
        // stand still too.
        if (done_) return;
        clipT_ += dt;
        if (clipT_ < o_.clipSeconds) return;
        // Set before the events fire, so a handler that leads to another tick cannot earn a second
        // reward.
        done_ = true;
        if (!fire(a, [](AdvertEvents& e) {
                if (e.completed) e.completed();
            }))
            return;
        fire(a, [](AdvertEvents& e) {
            if (e.rewarded) e.rewarded(RewardItem{"coin", 100});
        });
    }

    void close() {
        LocalAd* a = playing_;
        // Cleared before the event, so a closed handler can show the next advert at once without
        // being refused.
        playing_ = nullptr;
        playingFlag_ = 0;
        if (a)
            fire(a, [](AdvertEvents& e) {
                if (e.closed) e.closed();
            });
    }

    // While a clip is up it owns the pointer: its hit areas are recorded before the GUI pass, so the
    // screens under it never see a click.
    void takeInput() {
        if (!playing_ || !s_.gui) return;
        Gui& g = *s_.gui;
        GuiStyle hit;
        hit.name = "advert";
        hit.drawBackground = false;
        // The close area is tested first; the full-screen button after it has its result ignored
        // and only covers the rest of the screen.
        if (g.button(closeRect(), "", hit)) {
            close();
            return;
        }
        g.button({0, 0, g.screenWidth(), g.screenHeight()}, "", hit);
    }

    void draw() {
        if (!playing_ || !s_.gui || !s_.assets) return;
        Gui& g = *s_.gui;
        Assets& as = *s_.assets;
        const float W = g.screenWidth(), H = g.screenHeight(), sx = W / 960.0f, sy = H / 540.0f;
        // Layout is written for a 960 by 540 screen and stretched to the real one, each axis by
        // its own factor.
        auto R = [&](float x, float y, float w, float h) { return Rect{x * sx, y * sy, w * sx, h * sy}; };
        const Color before = g.tint();
        g.setTint({1, 1, 1, 1});
        g.drawTexture({0, 0, W, H}, as.solid({0.04f, 0.03f, 0.10f}));
        // Lanterns drifting up the night: the clip's picture.
        const float t = clipT_;
        for (int k = 0; k < 7; ++k) {
            float x = 80.0f + 130.0f * float(k) + 18.0f * std::sin(t * 1.3f + float(k));
            // Each lantern rises 40 units a second and wraps after 420, so y runs from 470 down to
            // just above 50. Lantern 1 starts at 409 and is at 369 after one second.
            float y = 470.0f - std::fmod(t * 40.0f + float(k) * 61.0f, 420.0f);
            g.setTint({1, 1, 1, lanternAlpha(y)});
            g.drawTexture(R(x, y, 34, 46), as.solid({0.93f, 0.45f + 0.05f * float(k % 3), 0.18f}));
            g.drawTexture(R(x + 8, y + 10, 18, 26), as.solid({1.0f, 0.86f, 0.52f}));
        }
        g.setTint({1, 1, 1, 1});
        GuiStyle big;
        big.name = "advert";
        big.drawBackground = false;
        big.fontSize = fontSizeOf(34 * sx);
        big.text = {1.0f, 0.92f, 0.75f, 1};
        GuiStyle small = big;
        small.fontSize = fontSizeOf(22 * sx);
        GuiStyle btn;
        btn.name = "advert";
        btn.fontSize = fontSizeOf(22 * sx);
        g.button(R(80, 150, 800, 90), "宵の灯籠流し ― 今夜、川辺でお待ちしています", big);
        // Progress: the bar fills over the clip.
        float f = std::clamp(clipT_ / std::max(o_.clipSeconds, 0.001f), 0.0f, 1.0f);
        g.drawTexture(R(180, 300, 600, 14), as.solid({0.25f, 0.22f, 0.35f}));
        g.drawTexture(R(180, 300, 600 * f, 14), as.solid({0.98f, 0.78f, 0.35f}));
        if (!done_) {
            // Rounded up, so 0 is not shown before the clip ends: 1.2 s into a 5 s clip leaves 3.8
            // and shows 4.
            int left = int(std::ceil(std::max(o_.clipSeconds - clipT_, 0.0f)));
            g.button(R(180, 330, 600, 60), "あと" + std::to_string(left) + "秒で報酬を受け取れます", small);
        } else {
            g.button(R(180, 330, 600, 60), "視聴ありがとうございました", small);
        }
        Rect c = closeRect();
        g.button(c, "閉じる", btn);
        g.setTint(before);
    }

    // A lantern dims as it rises behind the headline or the countdown and brightens between them, so
    // the words read over the picture.
    static float lanternAlpha(float y) {
        // The y given is the lantern's top edge, so each band starts one lantern height (46) above
        // its text, where the lower edge first touches it.
        const float bands[2][2] = {{150.0f - 46.0f, 240.0f}, {300.0f - 46.0f, 390.0f}};
        const float edge = 24.0f, dim = 0.15f;
        float a = 1.0f;
        for (const auto& b : bands) {
            // Distance to the band, 0 inside it. At y = 92 the first band is 12 away, half the
            // edge, giving 0.15 + 0.85 * 0.5 = 0.575.
            float d = y < b[0] ? b[0] - y : y > b[1] ? y - b[1] : 0.0f;
            a = std::min(a, dim + (1.0f - dim) * std::clamp(d / edge, 0.0f, 1.0f));
        }
        return a;
    }

    // Shared by takeInput() and draw(), so the clickable area matches the drawn button. Callers
    // check s_.gui first.
    Rect closeRect() const {
        const float sx = s_.gui->screenWidth() / 960.0f, sy = s_.gui->screenHeight() / 540.0f;
        return {840 * sx, 20 * sy, 100 * sx, 60 * sy};
    }

    void ensureHost() {
        if (!s_.world) return;
        // The lookup finds nothing before the first advert or once the old host object is gone; a
        // new host is then made.
        if (s_.world->get(host_)) return;
        host_ = s_.world->create("advert");
        s_.world->get(host_)->add<AdvertHost>(this);
    }

    Services& s_;
    LocalAdvertOptions o_;
    std::vector<LocalAd*> ads_;
    Obj host_ = 0;
    LocalAd* playing_ = nullptr;
    float clipT_ = 0;
    bool done_ = false;
    bool startDue_ = false;
    int failLoads_ = 0;
    int loads_ = 0;
    int objects_ = 0;
    // Mirrors playing_ as a number the driver can read, so both must change together.
    int playingFlag_ = 0;
};

LocalAd::~LocalAd() {
    if (owner_) owner_->forget(this);
}
void LocalAd::load() {
    if (owner_) owner_->requestLoad(this);
}
void LocalAd::show() {
    if (owner_) owner_->requestShow(this);
}

void AdvertHost::update() {
    if (!p_) return;
    // Without a clock, each update counts as a sixtieth of a second. Ticking comes before input,
    // so a clip reaching its end in this update is rewarded before a close click is handled.
    p_->tick(svc().clock ? svc().clock->dt : 1.0f / 60.0f);
    p_->takeInput();
}

void AdvertHost::onOverlay() {
    if (p_) p_->draw();
}

}  // namespace

std::unique_ptr<AdvertProvider> makeLocalAdverts(Services& s, LocalAdvertOptions o) {
    return std::make_unique<LocalAdverts>(s, o);
}

}  // namespace yoi::platform
