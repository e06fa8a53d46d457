#pragma once
// `title`: the first scene's one screen. Plays the title tune, pays the daily login bonus, offers the
// reset of the save with a confirmation, shows the privacy policy and fades into the game scene "main".
// It reaches the save only through the key-value store.
#include <string>

#include "platform/gui.h"
#include "platform/types.h"
#include "platform/world.h"
#include "screens/settings_screen.h"

namespace yoi::platform {
class Audio;
class Registry;
}  // namespace yoi::platform

namespace yoi::screens {

inline constexpr const char* kGameName = "宵待\nYoimachi";
inline constexpr const char* kLoginBonusText = "ログインボーナスでコイン100枚";
inline constexpr const char* kTitleTune = "audio/title.ogg";
inline constexpr const char* kPrivacyFile = "ui/privacy.txt";
inline constexpr const char* kTitlePicture = "ui/title.png";
inline constexpr float kTitleFade = 1.5f;  // seconds out and seconds in

class title : public platform::Component {
public:
    ~title() override;

    float width = 960;
    float height = 540;
    float aspect = 1;
    float sw = 1;
    float sh = 1;
    float hosei = 0;
    platform::GuiStyle buttonStyle;
    float buttonsize = 20;
    int music = 0;
    platform::AudioSrc musicobj = 0;
    int p = 0;  // 0 title page, 1 privacy policy
    int r = 0;  // 0 idle, 1 asking, 2 reset done
    std::string logbo;
    int loadday = 0;  // the stamp of the last bonus: a full local date, yyyymmdd
    int day = 0;      // today, yyyymmdd
    int coin = 0;

    std::string privacy;            // the policy text (content)
    platform::Texture picture = 0;  // the backdrop under the buttons
    static constexpr const char* kTodayOp = "clock.today";

    void start() override;
    void onGui() override;
    void reflect(platform::Registry& reg);

private:
    platform::Rect R(float x, float y, float w, float h) const { return {x * sw, y * sh, w * sw, h * sh}; }
    void reset();
    platform::Audio* audio_ = nullptr;
    platform::GuiStyle nameStyle_;
    SettingsScreen settings_;
    platform::GuiStyle labelStyle_;
    platform::GuiStyle longLabelStyle_;  // a label one size down: its own kind, so it shrinks alone
};

// Builds the title scene: the object "title" with its screen and the object "FadeManager" with the fade
// (a second fade removes itself when the first survives from an earlier visit).
void buildTitleScene(platform::World& w, const platform::GuiStyle& buttonStyle);

// The driver's "clock.today [YYYY-MM-DD]": moves a fixed clock (--today) to another date, to play a later
// day; with no argument prints the date. Registered by both scenes.
void reflectClock(platform::Services& s, platform::Registry& reg);

// "2027-01-23" -> 20270123 after checking it is a calendar date; throws std::runtime_error otherwise.
int parseDay(const std::string& s, int& year, int& month, int& dayOfMonth);

}  // namespace yoi::screens
