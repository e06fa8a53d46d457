// The headless driver: commands act on a small demo scene; bad lines fail with a message naming the fault.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/driver.h"
#include "app/options.h"
#include "platform/registry.h"

namespace yoi::app {
namespace {

using platform::GuiStyle;
using platform::Rect;

// A screen laid out in reference units and drawn at sw, sh like the game's screens.
struct DemoScreen : platform::Component {
    // Each counter goes up by one for a click or for a frame in which its input is active, so the
    // tests can compare exact numbers.
    int clicks = 0, panelClicks = 0, held = 0, right = 0, up = 0, picks = 0;
    float money = 1.5f;
    std::string note = "一行目\n二行目";
    int draws = 0;
    // Binds the names to this component's own fields, so a script's set writes straight into them
    // and get reads them live. The names exist once the scene has been loaded and started.
    void start() override {
        auto& r = *svc().registry;
        r.field("demo.clicks", &clicks);
        r.field("demo.panelClicks", &panelClicks);
        r.field("demo.held", &held);
        r.field("demo.right", &right);
        r.field("demo.up", &up);
        r.field("demo.money", &money);
        r.field("demo.note", &note);
        r.op("demo.add", {platform::number("AMOUNT")}, [this](const platform::Args& a) {
            money += a.f(0);
            return std::string();
        });
        // An operation with a bounded index and an optional tail, to show the registry checks both.
        r.op("demo.pick", {platform::intIn("SLOT", 1, 5), platform::optional(platform::text("NOTE"))},
             [this](const platform::Args& a) {
                 // Counted inside the operation, so a call refused for its arguments leaves the
                 // number as it was.
                 ++picks;
                 return std::to_string(a.i(0)) + (a.size() > 1 ? " " + a.s(1) : "");
             });
        // Removes its own object and goes on using itself, as a pickup does.
        r.op("demo.vanish", [this](const platform::Args&) {
            // The object can still be found after destroy and goes away once the call has
            // returned. Without that delay the rest of this lambda would use a component that is
            // gone.
            world().destroy(gameObject->id);
            return std::string(world().get(gameObject->id) ? "still here" : "gone");
        });
        // Draws through the game's random service, so values queued with "rng int" come out here,
        // provided they lie in LO..HI.
        r.op("demo.roll", {platform::anyInt("LO"), platform::anyInt("HI")},
             [this](const platform::Args& a) { return std::to_string(svc().rng->range(a.i(0), a.i(1))); });
    }
    void update() override {
        // Adds 1 for each frame with the axis above zero; left and down add nothing.
        right += svc().input->axis("Horizontal") > 0;
        up += svc().input->axis("Vertical") > 0;
    }
    void onGui() override {
        auto& g = *svc().gui;
        // Width and height scale separately from 960x540. A 2880x1080 screen gives sw 3 and sh 2,
        // so the button at 800, 370 is drawn at 2400, 740.
        float sw = g.screenWidth() / 960, sh = g.screenHeight() / 540;
        auto px = [&](float x, float y, float w, float h) { return Rect{x * sw, y * sh, w * sw, h * sh}; };
        GuiStyle panel;
        panel.name = "buttonStyle";
        GuiStyle action;
        action.name = "buttonStyle2";
        // The label shows the number of clicks on the other button, so its text changes during a
        // script. The order of these three calls is also the order in which the controls are
        // listed.
        if (g.button(px(0, 0, 360, 70), "資金money:" + std::to_string(clicks), panel)) ++panelClicks;
        if (g.button(px(800, 370, 150, 70), "メニュー/セーブ\nmenu/save", action)) ++clicks;
        // Reports true on each frame it is held, where a plain button reports one click.
        if (g.repeatButton(px(40, 225, 120, 100), "↑", action)) ++held;
        ++draws;
    }
};

class DriverTest : public ::testing::Test {
protected:
    // Every test calls this first, since session and driver are null until then. The default size
    // equals the reference size, so pixels and reference units agree.
    void make(int w = 960, int h = 540) {
        SessionConfig c;
        c.screen.width = w;
        c.screen.height = h;
        session = std::make_unique<Session>(c);
        // Only registers the scene. The DemoScreen comes into being with the script line "scene
        // demo", and demo() must not be used before it.
        session->world->registerScene(
            "demo", [](platform::World& world) { world.get(world.create("demo"))->add<DemoScreen>(); });
        driver = std::make_unique<Driver>(*session, out);
    }
    // Runs lines; returns the exit code and keeps stderr.
    int script(const std::string& text) {
        // Clears the error text on each run but not out, so printed output adds up over several
        // scripts until a test empties it.
        std::istringstream in(text);
        err.str("");
        return driver->run(in, err);
    }
    DemoScreen& demo() { return *session->world->findComponent<DemoScreen>(); }
    // Members are destroyed in reverse order: the driver goes first, then the session it was built
    // on, then the streams it writes to. Keep the driver last.
    std::ostringstream out, err;
    std::unique_ptr<Session> session;
    std::unique_ptr<Driver> driver;
};

TEST_F(DriverTest, CommandsDriveTheScene) {
    make();
    // In these literals \\n reaches the script as a backslash and an n, which the driver turns
    // into a line break to match the button's label. The same click is given quoted and unquoted,
    // to show that both forms reach it.
    ASSERT_EQ(script("# a comment line\n"
                     "scene demo\n"
                     "click \"メニュー/セーブ\\nmenu/save\"\n"
                     "click メニュー/セーブ\\nmenu/save   # unquoted, comment after\n"
                     "clickat 875 405\n"
                     "clickat 10 10\n"    // the panel takes it
                     "clickat 500 300\n"  // nothing there
                     "press 100 275\n"
                     "frames 4\n"
                     "release\n"
                     "frames 2\n"
                     "key right 3\n"
                     "key up 2\n"
                     "set demo.money 2.25\n"
                     "call demo.add 0.5\n"
                     "expect demo.money 2.75\n"
                     "set demo.note \"a b\\nc\"\n"
                     "set kv:qvdr1 12\n"
                     "set kv:qvdrc7 1,2,3\n"
                     "expect kv:qvdr1 12\n"
                     "rng int 4 6\n"
                     "call demo.roll 1 6\n"
                     "call demo.roll 1 6\n"
                     "get demo.note\n"
                     "get demo.money\n"
                     "get kv:qvdr1\n"
                     "get kv:qvdrc7\n"
                     "get kv:qvnever\n"),
              0)
        << err.str();
    // Two clicks by text and one by position: 875, 405 lies within the button's 800..950 by
    // 370..440.
    EXPECT_EQ(demo().clicks, 3);
    // The point 10, 10 lies in the panel's 360x70, while 500, 300 hits no control at all.
    EXPECT_EQ(demo().panelClicks, 1);
    EXPECT_EQ(demo().held, 5);  // the press frame and the four held frames; the release frame is a click
    EXPECT_EQ(demo().right, 3);
    EXPECT_EQ(demo().up, 2);
    // A whole number given to set is stored as an integer, while "1,2,3" stays text.
    EXPECT_EQ(session->kv->kind("qvdr1"), platform::KvKind::Int);
    EXPECT_EQ(session->kv->getString("qvdrc7", ""), "1,2,3");
    // The two rolls take 4 and 6 in the order queued. A line break in a value is printed as \n to
    // keep one line per field, and a key that was never set prints (none) and does not fail the
    // script. The set and expect lines print nothing.
    EXPECT_EQ(out.str(),
              "4\n6\n"
              "demo.note = a b\\nc\n"
              "demo.money = 2.75\n"
              "kv:qvdr1 = 12\n"
              "kv:qvdrc7 = 1,2,3\n"
              "kv:qvnever = (none)\n");
    // scene (1) + 3 clicks + 2 clickat + press (1) + 4 + release (1) + 2 + 3 + 2
    EXPECT_EQ(demo().draws, 1 + 3 + 2 + 1 + 4 + 1 + 2 + 3 + 2);
}

TEST_F(DriverTest, RngLeftPrintsTheForcedValuesNotYetDrawn) {
    make();
    ASSERT_EQ(script("scene demo\n"
                     "rng left\n"
                     "rng int 4 6 2\n"
                     "rng float 0.25 1\n"
                     "call demo.roll 1 6\n"
                     "rng left\n"
                     "call demo.roll 1 6\n"
                     "call demo.roll 1 6\n"
                     "rng left\n"),
              0)
        << err.str();
    // Integers and floats wait in separate queues. The first roll takes 4 and leaves 6 and 2, the
    // next two empty the integer list, and both floats remain because a roll draws no float.
    EXPECT_EQ(out.str(),
              "rng left: int [] float []\n"
              "4\n"
              "rng left: int [6 2] float [0.25 1]\n"
              "6\n2\n"
              "rng left: int [] float [0.25 1]\n");
}

TEST_F(DriverTest, ACallWithinItsDeclaredArgumentsReachesTheOperation) {
    make();
    // Slots 1 and 5 are the two ends of the allowed range, and the first call also leaves out the
    // optional note.
    ASSERT_EQ(script("scene demo\ncall demo.pick 1\ncall demo.pick 5 note\n"), 0) << err.str();
    EXPECT_EQ(out.str(), "1\n5 note\n");
    EXPECT_EQ(script("call demo.pick 6\n"), 1);
    EXPECT_EQ(demo().picks, 2);  // the refused call never ran
}

TEST_F(DriverTest, ACallThatRemovesItsObjectFinishesFirst) {
    make();
    ASSERT_EQ(script("scene demo\ncall demo.vanish\n"), 0) << err.str();
    EXPECT_EQ(out.str(), "still here\n");
    EXPECT_EQ(session->world->findComponent<DemoScreen>(), nullptr);  // gone once the call returned
    // With its only screen gone the scene must still run a frame.
    EXPECT_EQ(script("frames 1\n"), 0) << err.str();
}

TEST_F(DriverTest, FailingLineStopsTheScriptWithItsNumber) {
    make();
    EXPECT_EQ(script("scene demo\n\nexpect demo.clicks 1\nclickat 875 405\n"), 1);
    EXPECT_EQ(err.str(), "error: line 3: expected demo.clicks = 1, got 0\n");
    EXPECT_EQ(demo().clicks, 0);  // nothing after the failing line ran
}

// One script line that must fail, with the words its error has to contain. A row may hold two
// commands parted by a line break.
struct BadLine {
    const char* line;
    const char* message;  // part of the error text
};

// GoogleTest finds this by argument type and shows the script line when it prints a parameter, in
// place of the struct's raw bytes.
void PrintTo(const BadLine& b, std::ostream* os) { *os << b.line; }

class DriverBadLine : public DriverTest, public ::testing::WithParamInterface<BadLine> {};

TEST_P(DriverBadLine, IsAnErrorNamingTheFault) {
    make();
    // The scene is loaded by a script of its own, so the line under test is the first of its
    // script and starts from the demo's initial values.
    ASSERT_EQ(script("scene demo\n"), 0);
    int rc = script(std::string(GetParam().line) + "\n");
    EXPECT_EQ(rc, 1) << GetParam().line;
    // A match at position 0 means the text starts so. The number itself is left open, because the
    // row with two commands fails on its second line.
    EXPECT_EQ(err.str().rfind("error: line ", 0), 0u) << err.str();
    EXPECT_NE(err.str().find(GetParam().message), std::string::npos) << err.str();
}

// Each row runs on a session of its own, so "expect demo.money 1" meets the starting value 1.5.
// The frame limit is a day at 60 frames a second: 24 x 3600 x 60 = 5184000, which makes 5184001
// the first number refused. In the row with two commands, queuing 7 succeeds and the roll over
// 1..6 is what fails.
INSTANTIATE_TEST_SUITE_P(
    Table, DriverBadLine,
    ::testing::Values(
        BadLine{"jump 3", "unknown command jump"}, BadLine{"scene nowhere", "no scene named nowhere"},
        BadLine{"scene", "usage: scene NAME"}, BadLine{"frames x", "N must be an integer"},
        BadLine{"frames -1", "must not be negative"}, BadLine{"frames 1 2", "usage: frames N"},
        BadLine{"frames 2000000000", "N must be 0..5184000 (a day of frames), not 2000000000"},
        BadLine{"key right 5184001", "N must be 0..5184000"},
        BadLine{"key q 1", "no action is bound to the key q (Z, X and M are), and no prompt waits"},
        BadLine{"click 戻る\\nReturn", "no control with the text \"戻る\\nReturn\""},
        BadLine{"click", "usage: click TEXT"}, BadLine{"click \"open", "quote is not closed"},
        BadLine{"click \"↑\" more", "after the closing quote"}, BadLine{"clickat 10", "usage: clickat X Y"},
        BadLine{"clickat a 1", "X must be a number"}, BadLine{"release", "release without a press"},
        BadLine{"key sideways 3", "left, right, up or down"}, BadLine{"key left", "usage: key"},
        BadLine{"get demo.nothing", "no field named demo.nothing"}, BadLine{"get demo.money[1]", "not an array"},
        BadLine{"set demo.clicks", "usage: set PATH VALUE"}, BadLine{"set demo.clicks many", "not an integer"},
        BadLine{"expect demo.money 1", "got 1.5"}, BadLine{"call demo.nothing", "no operation named demo.nothing"},
        BadLine{"call demo.add", "missing argument 1 (AMOUNT); usage: call demo.add AMOUNT"},
        BadLine{"call demo.add inf", "AMOUNT: not a finite number"},
        BadLine{"call demo.add 1 2", "2 arguments, it takes 1"},
        BadLine{"call demo.pick 2147483647", "demo.pick: SLOT 2147483647 is not 1..5"},
        BadLine{"call demo.pick 0", "SLOT 0 is not 1..5"}, BadLine{"call demo.pick x", "not an integer"},
        BadLine{"call demo.pick 1 a b", "takes at most 2; usage: call demo.pick SLOT [NOTE]"},
        BadLine{"call demo.vanish 1", "1 arguments, it takes 0"}, BadLine{"rng dice 3", "rng wants int or float"},
        BadLine{"rng int", "needs at least one value"}, BadLine{"rng int 1.5", "must be an integer"},
        BadLine{"rng float 1.5", "must lie in 0..1"}, BadLine{"rng left 2", "usage: rng left"},
        BadLine{"controls pixels", "controls takes px or lines, not pixels"},
        // a forced draw outside the range the game asks for fails the line that draws it
        BadLine{"rng int 7\ncall demo.roll 1 6", "outside the range"},
        BadLine{"screenshot", "usage: screenshot FILE.png"},
        BadLine{"screenshot /no/such/folder/x.png", "cannot write /no/such/folder/x.png"}));

// Controls are listed in reference units whatever the screen; clicks in reference units land on them.
struct Screen {
    // The sizes cover the reference screen, one doubled evenly, and a wide one whose two scales
    // differ, where mixing up width and height would show.
    int w, h;
    Rect menuPx;  // where the game draws the menu/save button at this size
};

void PrintTo(const Screen& s, std::ostream* os) { *os << s.w << 'x' << s.h; }

class DriverScreens : public DriverTest, public ::testing::WithParamInterface<Screen> {};

TEST_P(DriverScreens, ReferenceUnitsScaleWithTheScreen) {
    const Screen& sc = GetParam();
    make(sc.w, sc.h);
    ASSERT_EQ(script("scene demo\ncontrols\n"), 0) << err.str();
    // The same text is expected at all three sizes, since the listing divides the screen's scale
    // out again.
    EXPECT_EQ(out.str(),
              "button buttonStyle 0 0 360 70 \"資金money:0\"\n"
              "button buttonStyle2 800 370 150 70 \"メニュー/セーブ\\nmenu/save\"\n"
              "repeat buttonStyle2 40 225 120 100 \"↑\"\n");
    // Empties the output of the first listing, which the searches below would otherwise look
    // through as well.
    out.str("");
    ASSERT_EQ(script("controls px\n"), 0) << err.str();
    // The spaces at both ends let this fit between the reference rectangle and the quoted label.
    // The numbers go through floatText so that they are written as the driver writes them.
    const std::string px = " px " + platform::floatText(sc.menuPx.x) + ' ' + platform::floatText(sc.menuPx.y) + ' ' +
                           platform::floatText(sc.menuPx.w) + ' ' + platform::floatText(sc.menuPx.h) + ' ';
    EXPECT_NE(out.str().find("button buttonStyle2 800 370 150 70" + px + "\"メニュー/セーブ\\nmenu/save\"\n"),
              std::string::npos)
        << out.str();
    EXPECT_NE(out.str().find("repeat buttonStyle2 40 225 120 100 px "), std::string::npos) << out.str();
    // As laid out: the lines each text was drawn in, joined by " | ".
    out.str("");
    ASSERT_EQ(script("controls lines\n"), 0) << err.str();
    EXPECT_NE(out.str().find("button buttonStyle2 800 370 150 70 \"メニュー/セーブ | menu/save\"\n"), std::string::npos)
        << out.str();
    // Controls are kept in the order drawn: the panel is 0, the menu/save button 1 and the repeat
    // button 2.
    const auto& c = session->gui.controls()[1];
    EXPECT_EQ(c.px.x, sc.menuPx.x);
    EXPECT_EQ(c.px.y, sc.menuPx.y);
    EXPECT_EQ(c.px.w, sc.menuPx.w);
    EXPECT_EQ(c.px.h, sc.menuPx.h);
    // The corners just inside the button take the click, the points just outside do not.
    ASSERT_EQ(script("clickat 800.01 370.01\nclickat 949.99 439.99\nclickat 799.9 400\nclickat 875 440.1\n"), 0)
        << err.str();
    // The first two points lie inside 800..950 by 370..440. The third is left of 800 and the
    // fourth below 440, so two of the four clicks count.
    EXPECT_EQ(demo().clicks, 2);
}

INSTANTIATE_TEST_SUITE_P(Sizes, DriverScreens,
                         ::testing::Values(Screen{960, 540, {800, 370, 150, 70}},
                                           Screen{1920, 1080, {1600, 740, 300, 140}},
                                           Screen{2880, 1080, {2400, 740, 450, 140}}),
                         [](const ::testing::TestParamInfo<Screen>& i) {
                             // GoogleTest accepts only letters, digits and underscores in a test
                             // name, hence an x between the sizes, as in 1920x1080.
                             return std::to_string(i.param.w) + "x" + std::to_string(i.param.h);
                         });

TEST(SplitWords, QuotesEscapesAndComments) {
    struct Case {
        const char* line;
        std::vector<std::string> want;
    };
    const Case cases[] = {
        {"", {}},
        {"   # only a comment", {}},
        {"call main.maptrans 1 0 0", {"call", "main.maptrans", "1", "0", "0"}},
        {"click \"a b\"  # note", {"click", "a b"}},
        {"set x \"say \\\"hi\\\"\\\\\"", {"set", "x", "say \"hi\"\\"}},
        {"set x a\\nb", {"set", "x", "a\nb"}},
        {"tag a#b", {"tag", "a#b"}},  // a # inside a word is text
        {"\tframes\t3 ", {"frames", "3"}},
    };
    for (const Case& c : cases) EXPECT_EQ(splitWords(c.line), c.want) << c.line;
    // An open quote is an error; the rest of the line is not taken as the word.
    EXPECT_THROW(splitWords("click \"open"), ScriptError);
}

// A command line and part of the message it must be refused with. Each row needs at least one
// argument, as the failure text below reads the first.
struct BadArgs {
    std::vector<std::string> args;
    const char* message;
};

TEST(Options, BadCommandLinesAreRefused) {
    // The rows cover options that need or exclude each other, missing values and malformed ones.
    // For the dates, 2026-02-29 has the right form but 2026 is no leap year, while 26-1-1 already
    // fails on its form. An empty folder name is refused just like a missing one.
    const BadArgs cases[] = {
        {{"--headless"}, "--headless needs --script"},
        {{"--script", "a.yoi"}, "--script needs --headless"},
        {{"--headless", "--script"}, "--script needs a value"},
        {{"--fresh"}, "--fresh needs --save"},
        {{"--seed", "-1"}, "--seed wants"},
        {{"--seed", "12x"}, "--seed wants"},
        {{"--today", "2026-02-29"}, "no such date"},
        {{"--today", "2026-13-01"}, "no such date"},
        {{"--today", "26-1-1"}, "YYYY-MM-DD"},
        {{"--screen", "960"}, "--screen wants WxH"},
        {{"--screen", "0x540"}, "--screen wants WxH"},
        {{"--window"}, "unknown argument --window"},
        {{"--record"}, "--record needs a value"},
        {{"--effect-log"}, "--effect-log needs a value"},
        {{"--gallery", ""}, "--gallery needs a folder"},
        {{"--replay", "r.rec", "--save", "s.db"}, "--replay plays its recording alone"},
        {{"--headless", "--script", "a.yoi", "--replay", "r.rec"}, "--replay plays its recording alone"},
        {{"--renderer", "fast"}, "--renderer wants auto, gpu or software"},
        {{"--renderer"}, "--renderer needs a value"},
    };
    for (const BadArgs& c : cases) {
        // ADD_FAILURE notes a row that was accepted and lets the others run. Just UsageError is
        // caught, so an exception of another type ends the test as a failure.
        try {
            parseOptions(c.args);
            ADD_FAILURE() << c.args[0] << " was accepted";
        } catch (const UsageError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

TEST(Options, AFullHeadlessLine) {
    // Takes the edges that must still pass: a leap day in a leap year and the largest 32-bit seed.
    // The option --check-content stands last because a folder may follow it.
    Options o = parseOptions({"--headless", "--script", "-", "--save", "saves/s.db", "--fresh", "--today", "2024-02-29",
                              "--seed", "4294967295", "--screen", "2880x1080", "--check-content"});
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.script, "-");
    EXPECT_EQ(o.save, "saves/s.db");
    EXPECT_TRUE(o.fresh);
    // The date as one number: 2024 x 10000 + 2 x 100 + 29 = 20240229.
    EXPECT_EQ(o.today.yyyymmdd(), 20240229);
    EXPECT_EQ(o.seed, 4294967295u);
    EXPECT_EQ(o.width, 2880);
    EXPECT_EQ(o.height, 1080);
    EXPECT_TRUE(o.checkContent);
    // Given without a folder, --check-content leaves the name empty; the next check passes one.
    EXPECT_EQ(o.checkDir, "");
    EXPECT_EQ(parseOptions({"--check-content", "/x/content"}).checkDir, "/x/content");
    // A replay needs no script, headless or not; a recording goes with any run.
    EXPECT_EQ(parseOptions({"--headless", "--replay", "r.rec"}).replay, "r.rec");
    EXPECT_EQ(parseOptions({"--headless", "--script", "-", "--record", "r.rec"}).record, "r.rec");
    // No --renderer was given above, so this is the default.
    EXPECT_EQ(o.renderer, platform::RendererChoice::Auto);
    EXPECT_EQ(parseOptions({"--renderer", "software"}).renderer, platform::RendererChoice::Software);
    EXPECT_EQ(parseOptions({"--renderer", "gpu"}).renderer, platform::RendererChoice::Gpu);
    // The window's effect log and the gallery with its tour.
    EXPECT_EQ(parseOptions({"--effect-log", "fx.txt"}).effectLog, "fx.txt");
    // An effect log may go with a replay, unlike --save and --script, which the refused lines
    // above pair with it.
    EXPECT_EQ(parseOptions({"--replay", "r.rec", "--effect-log", "fx.txt"}).effectLog, "fx.txt");
    const Options g = parseOptions({"--gallery", "out", "--tour", "t.yoi"});
    EXPECT_EQ(g.gallery, "out");
    EXPECT_EQ(g.tour, "t.yoi");
}

}  // namespace
}  // namespace yoi::app
