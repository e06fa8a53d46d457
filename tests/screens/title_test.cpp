// The title: the daily login bonus on the full date, the reset with its confirmation, the privacy page,
// the start button's fade, the scale rule and the tune.
#include <climits>

#include "title_fixture.h"
#include "platform/audio.h"

namespace yoi {
namespace {

using test::TitleWorld;

class Title : public TitleWorld {};

// One bonus is paid when the stored stamp is not today's full date. The cases share one key store
// and load the title anew each time, so each case clears the store first.
TEST_F(Title, LoginBonusOncePerCalendarDate) {
    struct Case {
        const char* what;
        int stamp;  // "qvdrday1" before the start, -1 = absent
        int coins;  // "qvdr2" before the start, -1 = absent
        bool paid;
        // A bonus adds 100. With no stored coins the count starts from 100, giving 200 on the
        // first start; INT_MAX - 10 would overflow, so it stops at INT_MAX.
        int coinsAfter;
    };
    // Today is 2026-12-23.
    const Case cases[] = {
        {"first start ever", -1, -1, true, 200},
        {"second start on the same date", 20261223, 150, false, 150},
        {"same day of the month, a month later", 20261123, 150, true, 250},
        {"same day of the month, a year later", 20251223, 0, true, 100},
        {"the next day", 20261222, 7, true, 107},
        {"a stamp of an older version: a day of the month", 23, 7, true, 107},
        {"a full wallet stays full", 20261222, INT_MAX - 10, true, INT_MAX},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        ts.kv.ints.clear();
        ts.kv.strings.clear();
        // A stamp of -1 leaves the key out altogether, which is a different situation from a
        // stored 0.
        if (k.stamp >= 0) ts.kv.setInt("qvdrday1", k.stamp);
        if (k.coins >= 0) ts.kv.setInt("qvdr2", k.coins);
        // These three start at 1 so that clearing them to 0 can be seen, and so can leaving them
        // alone.
        ts.kv.setInt("qvdrda2", 1);
        ts.kv.setInt("qvdrda1", 1);
        ts.kv.setInt("qvdshn1", 1);
        screens::title& t = openTitle();
        EXPECT_EQ(ts.kv.getInt("qvdr2", -1), k.coinsAfter);
        // The stamp is year * 10000 + month * 100 + day and reads as today after every start, paid
        // or not.
        EXPECT_EQ(ts.kv.getInt("qvdrday1", -1), 20261223);
        EXPECT_EQ(t.day, 20261223);
        // The day's other stamps are cleared only with a bonus.
        for (const char* key : {"qvdrda2", "qvdrda1", "qvdshn1"})
            EXPECT_EQ(ts.kv.getInt(key, -1), k.paid ? 0 : 1) << key;
        EXPECT_EQ(t.logbo, k.paid ? screens::kLoginBonusText : "");
        EXPECT_EQ(find(screens::kLoginBonusText) != nullptr, k.paid);
    }
}

// Nothing is written until the second button is pressed. The stored values differ from those a
// reset writes, so each check below shows a real change.
TEST_F(Title, ResetAsksFirstThenWritesTheStartOfTheGame) {
    ts.kv.setString("qvdr1", "12345");
    ts.kv.setInt("qvdr2", 900);
    ts.kv.setInt("qvdr3", 44);
    ts.kv.setInt("qvdr4", 12);
    ts.kv.setString("qvdrc1", "0,3,4");
    // This key lies between two that the reset empties, and it must come through untouched.
    ts.kv.setString("qvdrc2", "kept");
    ts.kv.setString("qvdrc7", "0,1");
    ts.kv.setInt("qvdrday1", 20261223);
    openTitle();
    EXPECT_EQ(find("キャンセル"), nullptr);
    EXPECT_EQ(find("リセットする"), nullptr);

    click("リセット");  // the question appears in the same pass
    ASSERT_NE(find("キャンセル"), nullptr);
    click("キャンセル");
    // The pass of the click may still hold the question, so its absence is checked one frame
    // later.
    frame();
    EXPECT_EQ(find("キャンセル"), nullptr);
    EXPECT_EQ(ts.kv.getInt("qvdr2", 0), 900) << "cancelling writes nothing";

    click("リセット");
    click("リセットする");
    EXPECT_NE(find("リセットされました"), nullptr) << "the notice comes in the pass of the click";
    // The default passed to each read differs from the expected value, so a key that was removed
    // instead of written fails the check.
    EXPECT_EQ(ts.kv.getString("qvdr1", ""), "0");
    EXPECT_EQ(ts.kv.getInt("qvdr2", 0), 100);
    EXPECT_EQ(ts.kv.getInt("qvdr3", 0), 1);
    EXPECT_EQ(ts.kv.getInt("qvdr4", -1), 0);
    EXPECT_EQ(ts.kv.getString("qvdrc1", "x"), "");
    EXPECT_EQ(ts.kv.getString("qvdrc7", "x"), "");
    EXPECT_EQ(ts.kv.getInt("qvkkday1", -1), 0);
    EXPECT_EQ(ts.kv.getString("qvdrc2", ""), "kept");
    frames(3);
    EXPECT_NE(find("リセットされました"), nullptr) << "the notice stays for the visit";
    EXPECT_EQ(find("キャンセル"), nullptr);
}

// The value p is 1 while the policy is open and 0 on the title itself.
TEST_F(Title, PrivacyPageAndBack) {
    screens::title& t = openTitle();
    click("プライバシポリシー");
    EXPECT_EQ(t.p, 1);
    ASSERT_NE(find(t.privacy), nullptr) << "the policy is drawn in the pass that opened it";
    frame();
    EXPECT_EQ(find("スタート"), nullptr) << "the policy page shows nothing else";
    EXPECT_NE(t.privacy.find("端末"), std::string::npos);
    // Looked up again because the frame in between has drawn a new pass.
    const platform::Control* page = find(t.privacy);
    ASSERT_NE(page, nullptr);
    EXPECT_FLOAT_EQ(page->px.y, 50);
    EXPECT_FLOAT_EQ(page->px.w, 920);
    // The policy text is itself the control that leads back.
    click(t.privacy);
    EXPECT_EQ(t.p, 0);
    frame();
    EXPECT_NE(find("スタート"), nullptr);
}

// The scale is the window size divided by a reference size. The reference is the title's own width
// and height unless the aspect is above 1.05; then it is 960 x 540.
TEST_F(Title, ScaleRuleAndFontSize) {
    struct Case {
        // The window size first, then the reference size given to the title.
        float w, h, width, height;
        float sw, sh;
    };
    // For 505 x 540 with reference 480 x 540 the aspect is 505 / 480 = 1.052, just over the limit,
    // so sw becomes 505 / 960 = 0.526 and not 1.052.
    const Case cases[] = {
        {960, 540, 960, 540, 1, 1},
        {1920, 1080, 960, 540, 2, 2},
        {1280, 540, 960, 540, 1280.0f / 960, 1},  // wider than 1.05: the fixed 960 x 540 frame
        {960, 720, 960, 540, 1, 720.0f / 540},    // narrower: the title's own reference size
        {960, 720, 480, 540, 1, 720.0f / 540},    // a wide own frame falls back to 960 x 540
        {504, 540, 480, 540, 504.0f / 480, 1},    // exactly 1.05 as a float is not wider: the own frame
        {505, 540, 480, 540, 505.0f / 960, 1},    // just above: the fixed 960 x 540 frame
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.w << "x" << k.h << " ref " << k.width << "x" << k.height);
        W = k.w;
        H = k.h;
        ts.gui.beginPass({}, W, H);
        // Loaded directly and not through openTitle, because the reference size has to be set
        // before the first frame runs.
        w().loadScene("title");
        auto* t = w().findComponent<screens::title>();
        t->width = k.width;
        t->height = k.height;
        frame();
        float aspect = (k.w / k.width) / (k.h / k.height);
        EXPECT_FLOAT_EQ(t->aspect, aspect);
        EXPECT_FLOAT_EQ(t->sw, k.sw);
        EXPECT_FLOAT_EQ(t->sh, k.sh);
        // The size is cut down, not rounded: at 1280 wide, 20 * 1.333 = 26.67 gives 26.
        EXPECT_EQ(t->buttonStyle.fontSize, int(20 * t->sw));
        EXPECT_EQ(ts.gui.skinButton().fontSize, int(20 * t->sw));
        const platform::Control* start = find("スタート");
        ASSERT_NE(start, nullptr);
        EXPECT_FLOAT_EQ(start->px.x, 150 * t->sw);
        EXPECT_FLOAT_EQ(start->px.h, 90 * t->sh);
    }
}

TEST_F(Title, TuneFollowsTheMusicSwitchAndStopsWithTheScene) {
    for (int off : {0, 1}) {
        SCOPED_TRACE(off);
        ts.kv.setInt("qvkkbgm", off);
        screens::title& t = openTitle();
        EXPECT_EQ(t.music, off);
        ASSERT_NE(t.musicobj, 0);
        // Copied while the title is still loaded, since t must not be used once another scene has
        // replaced it.
        platform::AudioSrc tune = t.musicobj;
        EXPECT_EQ(ts.audio->playing(tune), off == 0);
        w().loadScene("main");
        EXPECT_FALSE(ts.audio->playing(tune));
    }
}

TEST_F(Title, StartFadesIntoTheGameOnceEvenWhenTappedTwice) {
    openTitle();
    click("スタート");
    click("スタート");  // the title is still up under the fading black
    // 200 frames at 60 a second are about 3.3 seconds, enough for the fade to end and for a second
    // load to show up if the second tap had started one.
    frames(200);
    EXPECT_TRUE(inGame());
    EXPECT_EQ(mainBuilds, 1);
    EXPECT_EQ(ts.world->sceneLoads, 2);  // the title, then the game
}

TEST_F(Title, WithoutAFadeStartOpensTheGameAtOnce) {
    openTitle();
    auto* f = w().findComponent<screens::FadeManager>();
    ASSERT_NE(f, nullptr);
    w().destroyComponent(f);
    // No further frames are run: without a FadeManager the scene changes within the frame of the
    // click.
    click("スタート");
    EXPECT_TRUE(inGame());
}

TEST(TitleDates, ParseDay) {
    int y = 0, m = 0, d = 0;
    EXPECT_EQ(screens::parseDay("2027-01-23", y, m, d), 20270123);
    EXPECT_EQ(screens::parseDay("2028-02-29", y, m, d), 20280229);
    // Besides dates that do not exist, the form is strict: two-digit months, dashes in place and
    // digits only.
    for (const char* bad : {"2027-02-29", "2027-13-01", "2027-1-23", "20270123", "2027-01-32", "abcd-01-01"})
        EXPECT_THROW(screens::parseDay(bad, y, m, d), std::runtime_error) << bad;
}

}  // namespace
}  // namespace yoi
