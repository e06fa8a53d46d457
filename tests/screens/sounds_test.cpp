// A click's own sound (the battle's sounds are with the battle screen's tests).
#include <string>
#include <vector>

#include "support/field_fixture.h"
#include "core/ids.h"
#include "support/recording_audio.h"
#include "screens/sounds.h"

namespace yoi {
namespace {

// Style and text decide together: within "buttonStyle2" the text separates confirm from cancel,
// and a "buttonStyle" control moves when its text is empty but is silent when it carries words.
TEST(PressEffect, ActionButtonsConfirmOrCancelPicturesSelectPanelsStayQuiet) {
    struct Case {
        const char* style;
        const char* text;
        const char* want;
    };
    const Case cases[] = {
        {"buttonStyle2", "行動決定", "confirm"},
        {"buttonStyle2", "閉じる", "cancel"},
        {"buttonStyle2", "戻る\nReturn", "cancel"},
        {"buttonStyle2", "キャンセル", "cancel"},
        {"skin", "はじめから", "confirm"},
        {"buttonStyle3", "", "move"},
        {"buttonStyle", "所持金", nullptr},
        {"buttonStyle", "", "move"},
        {"pad", "↑", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.style << " " << c.text);
        const char* got = screens::pressEffect(c.style, c.text);
        // EXPECT_STREQ takes two null pointers as equal, so a want of nullptr checks that there is
        // no sound at all.
        EXPECT_STREQ(got, c.want);
    }
}

class GameSounds : public test::FieldScene {
protected:
    support::RecordingAudio audio;
    // The base has already built the scene, so only sounds played from here on are recorded.
    GameSounds() { ts.s.audio = &audio; }
    ~GameSounds() override { ts.s.audio = ts.audio.get(); }  // the scene outlives this recorder
};

TEST_F(GameSounds, GoingBackFromAMenuCancels) {
    m->menu = menus::kHub;
    frame();
    // Drops whatever opening the hub recorded, so the log holds the click's sounds alone.
    audio.log.clear();
    ASSERT_TRUE(clickText("戻る\nReturn"));
    // Comparing the whole log also rules out a second sound.
    EXPECT_EQ(audio.log, std::vector<std::string>{"cancel"});
}

}  // namespace
}  // namespace yoi
