// The click contract of the immediate-mode GUI.
#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <string>
#include <vector>

#include "platform/gui.h"

namespace yoi::platform {
namespace {

// Draws small sets of controls into a Gui under a fixed pointer state and checks which calls
// return true, then checks what the Gui records about each control. A table row lists controls in
// drawing order, and each pass calls beginPass, replays them and compares the results with the
// row. Order matters because a control drawn earlier takes the pointer from later ones at the same
// point. The plain tests after the table read back style, tint, picture name and drawing hints,
// then start further passes to show that these do not carry over.
enum class Kind { Panel, Button, Repeat, Picture };

struct Ctl {
    Kind kind;
    Rect px;
};

// want needs one row per pass and one value per control in each row: the test indexes it by pass,
// and comparing vectors of different lengths fails. Three passes over one control are therefore
// {{true}, {true}, {true}}.
struct Case {
    const char* name;
    std::vector<Ctl> controls;  // in drawing order
    PointerState pointer;
    int passes;                           // the same pointer state on every pass
    std::vector<std::vector<bool>> want;  // per pass, per control: what the call returned
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class GuiClick : public ::testing::TestWithParam<Case> {};

TEST_P(GuiClick, FirstControlUnderThePointerTakesIt) {
    const Case& c = GetParam();
    Gui gui;
    GuiStyle style;
    for (int pass = 0; pass < c.passes; ++pass) {
        gui.beginPass(c.pointer, 960, 540);
        std::vector<bool> got;
        for (const Ctl& k : c.controls) {
            switch (k.kind) {
                case Kind::Panel: got.push_back(gui.button(k.px, "panel", style)); break;
                case Kind::Button: got.push_back(gui.button(k.px, "button")); break;
                case Kind::Repeat: got.push_back(gui.repeatButton(k.px, "repeat", style)); break;
                case Kind::Picture: got.push_back(gui.button(k.px, Texture(1), style)); break;
            }
        }
        EXPECT_EQ(got, c.want[std::size_t(pass)]) << c.name << ", pass " << pass;
        // A control is recorded even when it loses the pointer: two overlapping buttons return one
        // true but must leave two entries.
        ASSERT_EQ(gui.controls().size(), c.controls.size());
    }
}

// The values are x, y, width and height, so this covers x from 100 up to 300 and y from 100 up to
// 200. The point (299, 199) is inside, and x = 300 is outside.
const Rect kA{100, 100, 200, 100};
// Covers x 150 to 250 and y 120 to 170, wholly within kA, so the point (200, 140) used by the
// panel cases hits both.
const Rect kInsideA{150, 120, 100, 50};
const Rect kElsewhere{600, 300, 100, 100};

// The two flags are positional: a click sets the second, a hold only the first. Swapping them
// would still compile and turn click cases into hold cases.
PointerState clickAt(float x, float y) { return {false, true, x, y}; }
PointerState holdAt(float x, float y) { return {true, false, x, y}; }

INSTANTIATE_TEST_SUITE_P(Contract, GuiClick,
                         ::testing::Values(
                             // A panel is a button whose result is ignored: drawn first, it still takes the click.
                             Case{"panel drawn first swallows the click",
                                  {{Kind::Panel, kA}, {Kind::Button, kInsideA}},
                                  clickAt(200, 140),
                                  1,
                                  {{true, false}}},
                             Case{"button drawn before the panel gets the click",
                                  {{Kind::Button, kInsideA}, {Kind::Panel, kA}},
                                  clickAt(200, 140),
                                  1,
                                  {{true, false}}},
                             Case{"first of two overlapping buttons wins",
                                  {{Kind::Button, kA}, {Kind::Button, kA}, {Kind::Picture, kA}},
                                  clickAt(101, 101),
                                  1,
                                  {{true, false, false}}},
                             Case{"a picture button takes a click like a text button",
                                  {{Kind::Picture, kA}, {Kind::Button, kA}},
                                  clickAt(299, 199),
                                  1,
                                  {{true, false}}},
                             Case{"click outside every control does nothing",
                                  {{Kind::Button, kA}, {Kind::Repeat, kElsewhere}},
                                  clickAt(500, 50),
                                  1,
                                  {{false, false}}},
                             // Right and bottom edges lie outside: two rectangles that touch never both hold a point.
                             Case{"the far edges are outside",
                                  {{Kind::Button, kA}, {Kind::Button, {300, 100, 100, 100}}},
                                  clickAt(300, 150),
                                  1,
                                  {{false, true}}},
                             Case{"a click reaches only the clicked control, not the others",
                                  {{Kind::Button, kA}, {Kind::Button, kElsewhere}},
                                  clickAt(650, 350),
                                  1,
                                  {{false, true}}},
                             Case{"repeat button fires on every pass while held",
                                  {{Kind::Repeat, kA}},
                                  holdAt(150, 150),
                                  3,
                                  {{true}, {true}, {true}}},
                             Case{"a held pointer is no click for an ordinary button",
                                  {{Kind::Button, kA}, {Kind::Repeat, kElsewhere}},
                                  holdAt(150, 150),
                                  2,
                                  {{false, false}, {false, false}}},
                             Case{"a panel over a repeat button takes the hold",
                                  {{Kind::Panel, kA}, {Kind::Repeat, kInsideA}},
                                  holdAt(200, 140),
                                  2,
                                  {{false, false}, {false, false}}},
                             Case{"first of two overlapping repeat buttons fires",
                                  {{Kind::Repeat, kA}, {Kind::Repeat, kA}},
                                  holdAt(150, 150),
                                  2,
                                  {{true, false}, {true, false}}},
                             Case{"a repeat button stays quiet once the pointer is up",
                                  {{Kind::Repeat, kA}},
                                  PointerState{false, false, 150, 150},
                                  2,
                                  {{false}, {false}}}),
                         [](const ::testing::TestParamInfo<Case>& i) {
                             // GoogleTest wants letters, digits and underscores in a test name,
                             // and names unique within the suite. Other characters become
                             // underscores one by one, so "the far edges are outside" turns into
                             // the_far_edges_are_outside, and two names that differ only in
                             // punctuation would clash.
                             std::string n;
                             for (const char* p = i.param.name; *p; ++p)
                                 n += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                             return n;
                         });

TEST(Gui, RecordsEveryControlWithItsStyleTintAndPicture) {
    Gui gui;
    // A texture number indexes this list, so Texture(1) is recorded under "faces/a.png". The Gui
    // gets only a pointer, so the vector has to stay alive while the passes below draw pictures.
    std::vector<std::string> names{"", "faces/a.png"};
    gui.textureNames = &names;
    GuiStyle panel;
    panel.name = "buttonStyle";
    panel.fontSize = 40;
    gui.beginPass({}, 1920, 1080);
    gui.button({0, 0, 720, 140}, "資金money:0", panel);
    // The tint applies from here on: control 0, drawn before it, keeps alpha 1, while the picture
    // button after it records 0.5.
    gui.setTint({0, 0, 0, 0.5f});
    gui.button({10, 10, 50, 50}, Texture(1), panel);
    gui.drawTexture({0, 0, 1920, 1080}, Texture(1));
    // A button call without a style argument takes its look from the skin, so this change must
    // come before the call that is expected to record size 33.
    gui.skinButton().fontSize = 33;
    gui.button({1, 2, 3, 4}, "label");

    const auto& c = gui.controls();
    ASSERT_EQ(c.size(), 4u);
    EXPECT_EQ(c[0].kind, ControlKind::Button);
    EXPECT_EQ(c[0].style, "buttonStyle");
    EXPECT_EQ(c[0].fontSize, 40);
    EXPECT_EQ(c[0].text, "資金money:0");
    EXPECT_EQ(c[0].tint.a, 1.0f);
    EXPECT_EQ(c[1].kind, ControlKind::Picture);
    EXPECT_EQ(c[1].text, "faces/a.png");
    EXPECT_EQ(c[1].tint.a, 0.5f);
    EXPECT_EQ(c[2].kind, ControlKind::Texture);
    EXPECT_EQ(c[2].px.w, 1920.0f);
    EXPECT_EQ(c[3].fontSize, 33);
    EXPECT_EQ(gui.screenWidth(), 1920.0f);

    // A new pass starts empty and untinted, and nothing of an earlier control leaks into a new one.
    for (int pass = 0; pass < 3; ++pass) {
        gui.beginPass({}, 1920, 1080);
        EXPECT_TRUE(gui.controls().empty());
        // On the first round the tint is still half transparent from the setTint above, so this
        // shows that beginPass resets it.
        EXPECT_EQ(gui.tint().a, 1.0f);
        gui.drawTexture({0, 0, 1, 1}, Texture(1));
        gui.button({0, 0, 1, 1}, "", panel);
        gui.repeatButton({0, 0, 1, 1}, "↑", panel);
        ASSERT_EQ(gui.controls().size(), 3u);
        EXPECT_EQ(gui.controls()[1].kind, ControlKind::Button);
        EXPECT_EQ(gui.controls()[1].text, "");
        // Slot 1 held the picture button with Texture(1) in the pass before the loop; an entry
        // reused without clearing would show that picture here.
        EXPECT_EQ(gui.controls()[1].texture, 0);
        EXPECT_EQ(gui.controls()[1].style, "buttonStyle");
        EXPECT_EQ(gui.controls()[2].text, "↑");
    }
}

}  // namespace
}  // namespace yoi::platform

namespace yoi::platform {
namespace {

// Looks and drawing hints belong to the pass that made them: the next pass starts with none, also where
// it records a control in the same slot.
TEST(Gui, LooksAndHintsLastOnePass) {
    Gui g;
    GuiStyle s;
    g.beginPass({}, 960, 540);
    (void)g.button({0, 0, 100, 50}, "a", s);
    // quiet marks the control recorded just before it, which is why it follows the button call;
    // the flag is read back from controls()[0].
    g.quiet();
    g.drawInside({10, 10, 80, 30});
    g.dimmed({0, 60, 100, 50}, "買う", s);
    g.lamp({0, 120, 10, 10}, true);
    ASSERT_EQ(g.looks().size(), 2u);
    // before holds how many controls were already recorded when the look was added, here the
    // single button.
    EXPECT_EQ(g.looks()[0].before, 1u);
    EXPECT_TRUE(g.controls()[0].quiet);
    g.beginPass({}, 960, 540);
    (void)g.button({0, 0, 100, 50}, "a", s);
    EXPECT_TRUE(g.looks().empty());
    EXPECT_FALSE(g.controls()[0].quiet);
    EXPECT_EQ(g.controls()[0].inside.w, 0);
}

}  // namespace
}  // namespace yoi::platform
