/*
 * Prepares a rewarded video and turns the provider's callbacks into flags that other code polls.
 * start() fills in the settings, which must happen before the first nStart(), because that call
 * passes them to the advert it creates. Later nStart() calls reload the same advert once the wait
 * counted down by update() is over. Nothing here sets n1 or n2 back to 0.
 */
#include "ads/adreward.h"

#include <cstdlib>

#include "core/main.h"
#include "platform/log.h"
#include "platform/registry.h"
#include "platform/services.h"

namespace yoi {

bool validSpotId(const std::string& s) {
    if (s.size() != 6) return false;
    for (char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

bool validApiKey(const std::string& s) {
    if (s.size() != 40) return false;
    for (char c : s)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

AdSettings readAdSettings(std::string& problem) {
    AdSettings a;
    problem.clear();
    if (const char* v = std::getenv(kAdSpotVar)) a.spotId = v;
    if (const char* v = std::getenv(kAdKeyVar)) a.apiKey = v;
    // An unset or empty variable is not a problem; only non-empty text is checked.
    if (!a.spotId.empty() && !validSpotId(a.spotId)) problem = std::string(kAdSpotVar) + " is not six decimal digits";
    if (!a.apiKey.empty() && !validApiKey(a.apiKey))
        problem +=
            (problem.empty() ? "" : "; ") + std::string(kAdKeyVar) + " is not 40 lowercase hexadecimal characters";
    return a;
}

adreward* adrewardOf(main& m) { return m.gameObject ? m.gameObject->get<adreward>() : nullptr; }

void adreward::start() {
    std::string problem;
    AdSettings a = readAdSettings(problem);
    // A value already in the field wins over the environment, though a malformed variable is still
    // logged.
    if (spotId.empty()) spotId = a.spotId;
    if (apiKey.empty()) apiKey = a.apiKey;
    if (!problem.empty() && svc().log) svc().log->error("advert settings: " + problem);
}

void adreward::update() {
    // May end slightly below zero, which nStart() treats as expired; at 1/60 s a pass, 5 s lasts
    // about 300 passes.
    if (retryWait > 0) retryWait -= svc().clock ? svc().clock->dt : 1.0f / 60.0f;
}

void adreward::nStart() {
    if (m_RewardedVideoAd) {
        if (n1 == 1 || loading || retryWait > 0) return;
        Load();
        return;
    }
    platform::AdvertProvider* p = svc().advert;
    if (!p) return;  // no provider in this build: the screen keeps saying the video is being prepared
    m_RewardedVideoAd = p->create(spotId, apiKey);
    // The handlers go in before Load(), so an answer that arrives during the load call is not
    // missed.
    platform::AdvertEvents& on = m_RewardedVideoAd->on;
    // The advert object is ours and dies with us, so its handlers never outlive `this`.
    on.loaded = [this] {
        loading = false;
        n1 = 1;
    };
    on.failedToLoad = [this](int) {
        loading = false;
        retryWait = kRetrySeconds;
    };
    on.failedToPlay = [] {};
    on.shown = [] {};
    on.started = [] {};
    on.stopped = [] {};
    // The reward follows the end of the video, not the network's reward event.
    on.completed = [this] { n2 = 1; };
    on.clicked = [] {};
    on.informationClicked = [] {};
    on.closed = [] {};
    on.rewarded = [](const platform::RewardItem&) {};
    Load();
}

// Skips nStart()'s checks, so a direct call asks again even during the retry wait.
void adreward::Load() {
    if (!m_RewardedVideoAd) return;
    // Set before load(): a handler that answers at once clears it, and setting it afterwards would
    // leave nStart() blocked.
    loading = true;
    m_RewardedVideoAd->load();
}

void adreward::Show() {
    if (m_RewardedVideoAd && m_RewardedVideoAd->isLoaded()) m_RewardedVideoAd->show();
}

void adreward::reflect(platform::Registry& r) {
    r.field("adreward.n1", &n1);
    r.field("adreward.n2", &n2);
    // Only the spot id is registered; apiKey stays out of the registry.
    r.field("adreward.spotId", &spotId);
    r.field("adreward.retryWait", &retryWait);
    r.op("adreward.nStart", [this](const platform::Args&) {
        nStart();
        return std::string();
    });
    r.op("adreward.Load", [this](const platform::Args&) {
        Load();
        return std::string();
    });
    r.op("adreward.Show", [this](const platform::Args&) {
        Show();
        return std::string();
    });
    if (svc().advert) svc().advert->reflect(r);
}

}  // namespace yoi
