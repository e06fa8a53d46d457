#pragma once
// Rewarded-video adverts: the operations and events of an advertising SDK, behind one interface. The
// desktop build ships a local provider whose advert is a short clip the game draws itself and that
// needs no network; a phone build can plug a network SDK into the same interface.
#include <functional>
#include <memory>
#include <string>

namespace yoi::platform {

class Registry;
struct Services;

// What a watched advert grants, as the network reports it.
struct RewardItem {
    std::string currency;
    int amount = 0;
};

// Handlers of one advert object; any may be empty.
struct AdvertEvents {
    std::function<void()> loaded;
    std::function<void(int code)> failedToLoad;
    std::function<void()> failedToPlay;
    std::function<void()> shown;
    std::function<void()> started;
    std::function<void()> stopped;
    std::function<void()> completed;
    std::function<void()> clicked;
    std::function<void()> informationClicked;
    std::function<void()> closed;
    std::function<void(const RewardItem&)> rewarded;
};

// One rewarded-video advert for a spot. Events arrive later, on the main thread, between frames' hooks;
// none is fired from inside load() or show(). Destroying the object drops its pending events.
class RewardedVideoAd {
public:
    virtual ~RewardedVideoAd() = default;
    virtual void load() = 0;
    virtual bool isLoaded() const = 0;
    virtual void show() = 0;
    AdvertEvents on;
};

class AdvertProvider {
public:
    virtual ~AdvertProvider() = default;
    // A new advert for the spot; the key is the provider's secret and is never written to any log.
    virtual std::unique_ptr<RewardedVideoAd> create(const std::string& spotId, const std::string& apiKey) = 0;
    // Names for the headless driver (the running scene's registry is cleared on every scene load).
    virtual void reflect(Registry&) {}
};

// Error codes of failedToLoad.
inline constexpr int kAdvertNoFill = 1;     // nothing to show right now
inline constexpr int kAdvertNotLoaded = 2;  // show() on an advert that has not loaded

// The local provider: loading takes a moment, the clip lasts `clipSeconds`, drawn over the whole screen
// with a countdown and a close button. Watched to the end: completed, then rewarded; closed early:
// closed only. The clip stays on the device, so an advert stays loaded after it has been played.
struct LocalAdvertOptions {
    float loadSeconds = 0.5f;
    float clipSeconds = 5.0f;
};
std::unique_ptr<AdvertProvider> makeLocalAdverts(Services& s, LocalAdvertOptions o = {});

}  // namespace yoi::platform
