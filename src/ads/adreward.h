#pragma once
// `adreward`: the rewarded-video advert of the game scene, on "mainc" beside `main`. It asks the advert
// provider for an advert, flags when one has loaded (`n1`) and when one was watched to its end (`n2`),
// and shows it on request. The advert screen (menu 6) reads the flags and pays the coins.
#include <memory>
#include <string>

#include "platform/advert.h"
#include "platform/world.h"

namespace yoi::platform {
class Registry;
}

namespace yoi {

// The advert settings of this build: taken from the environment at start.
struct AdSettings {
    std::string spotId;  // six decimal digits
    std::string apiKey;  // 40 lowercase hexadecimal characters; never logged
};
inline constexpr const char* kAdSpotVar = "YOIMACHI_AD_SPOT";
inline constexpr const char* kAdKeyVar = "YOIMACHI_AD_KEY";
// Reads the two variables; a value that is set but malformed is reported in `problem` (naming the
// variable, never the key's value) and kept, for the provider to accept or refuse.
AdSettings readAdSettings(std::string& problem);
bool validSpotId(const std::string& s);
bool validApiKey(const std::string& s);

class adreward : public platform::Component {
public:
    std::string spotId;
    std::string apiKey;
    std::unique_ptr<platform::RewardedVideoAd> m_RewardedVideoAd;
    int n1 = 0;
    int n2 = 0;

    // The first call makes the one advert object and asks for an advert; later calls ask again only
    // after a failed load, and then at most every kRetrySeconds (the advert screen calls this every
    // pass while nothing has loaded).
    void nStart();
    void Load();
    void Show();  // shows a loaded advert; does nothing otherwise

    void start() override;   // reads the settings
    void update() override;  // counts down the retry wait
    void reflect(platform::Registry& r);

    static constexpr float kRetrySeconds = 5.0f;
    bool loading = false;  // a load was asked for and has not answered yet
    float retryWait = 0;   // seconds left before a failed load may be asked again
};

class main;
// The advert of the game scene: the `adreward` beside `main` on "mainc"; nullptr when there is none.
adreward* adrewardOf(main& m);

}  // namespace yoi
