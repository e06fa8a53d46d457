// Keys and pads on the GUI: focus moves over fixed sets of rectangles, where the focus starts, and the
// presses aimed at controls.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "platform/gui.h"

namespace yoi::platform {
namespace {

struct Box {
    std::string text;
    Rect px;
    bool clickable = true;
};

// One pass over the boxes; returns which were pressed.
std::vector<bool> pass(Gui& g, const std::vector<Box>& boxes, const NavInput& nav = {}, const PointerState& p = {}) {
    g.advance(1.0f / 60.0f);
    g.beginPass(p, 960, 540);
    g.navigate(nav);
    GuiStyle st;
    std::vector<bool> hit;
    for (const Box& b : boxes) {
        Press r = g.button(b.px, b.text, st);
        hit.push_back(b.clickable ? bool(r) : false);
    }
    return hit;
}

std::string focusOf(const Gui& g) {
    const int f = g.focused();
    return f < 0 ? "(none)" : g.controls()[std::size_t(f)].text;
}

NavInput move(NavMove m) {
    NavInput n;
    n.move = m;
    return n;
}

// A 3 x 2 grid with a wide button under it, a panel in the grid's gap and a lone button far right:
//   a b c      x
//   d . e
//   [ wide  ]
const std::vector<Box> kGrid = {
    {"a", {0, 0, 100, 50}},
    {"b", {100, 0, 100, 50}},
    {"c", {200, 0, 100, 50}},
    {"d", {0, 50, 100, 50}},
    {"panel", {100, 50, 100, 50}, false},
    {"e", {200, 50, 100, 50}},
    {"wide", {0, 120, 300, 60}},
    {"x", {800, 10, 100, 40}},
};

struct MoveCase {
    const char* from;
    NavMove move;
    const char* to;
};

// A failing row names itself: "b down -> wide".
void PrintTo(const MoveCase& c, std::ostream* os) {
    static const char* const kMoves[] = {"none", "left", "right", "up", "down", "next", "prev"};
    *os << c.from << ' ' << kMoves[int(c.move)] << " -> " << c.to;
}

class FocusMove : public ::testing::TestWithParam<MoveCase> {};

// From each control in each direction: the nearest in line wins (then the nearest off line), a panel is
// never focused, at the edge the focus stays (no wrap); Tab goes round in pass order and wraps.
TEST_P(FocusMove, OnTheGrid) {
    const MoveCase& c = GetParam();
    Gui g;
    pass(g, kGrid);
    // Walk to `from` with Tab (pass order), then make the move.
    for (int i = 0; i < 10 && focusOf(g) != c.from; ++i) pass(g, kGrid, move(NavMove::Next));
    ASSERT_EQ(focusOf(g), c.from);
    pass(g, kGrid, move(c.move));
    pass(g, kGrid);
    EXPECT_EQ(focusOf(g), c.to) << ::testing::PrintToString(c);
}

INSTANTIATE_TEST_SUITE_P(Table, FocusMove,
                         ::testing::Values(MoveCase{"a", NavMove::Right, "b"}, MoveCase{"a", NavMove::Down, "d"},
                                           MoveCase{"a", NavMove::Left, "a"}, MoveCase{"a", NavMove::Up, "a"},
                                           MoveCase{"b", NavMove::Down, "wide"}, MoveCase{"b", NavMove::Left, "a"},
                                           MoveCase{"b", NavMove::Right, "c"}, MoveCase{"c", NavMove::Right, "x"},
                                           MoveCase{"c", NavMove::Down, "e"}, MoveCase{"d", NavMove::Right, "e"},
                                           MoveCase{"d", NavMove::Up, "a"}, MoveCase{"d", NavMove::Down, "wide"},
                                           MoveCase{"e", NavMove::Left, "d"}, MoveCase{"e", NavMove::Up, "c"},
                                           MoveCase{"e", NavMove::Right, "x"}, MoveCase{"wide", NavMove::Up, "d"},
                                           MoveCase{"wide", NavMove::Down, "wide"},
                                           MoveCase{"wide", NavMove::Right, "e"}, MoveCase{"x", NavMove::Left, "c"},
                                           MoveCase{"x", NavMove::Down, "e"}, MoveCase{"x", NavMove::Right, "x"},
                                           MoveCase{"a", NavMove::Next, "b"}, MoveCase{"e", NavMove::Next, "wide"},
                                           MoveCase{"x", NavMove::Next, "a"}, MoveCase{"a", NavMove::Prev, "x"}));

TEST(Focus, StartsOnTheHintElseTheFirstControlThatIsNoWayOut) {
    Gui g;
    g.backLabels = {"戻る", "閉じる"};
    g.menuLabel = "メニュー";
    std::vector<Box> boxes = {{"戻る\nReturn", {800, 372, 150, 68}},
                              {"p", {0, 0, 10, 10}, false},
                              {"one", {0, 100, 50, 50}},
                              {"two", {100, 100, 50, 50}}};
    pass(g, boxes);
    EXPECT_EQ(focusOf(g), "one");
    // A hinted control wins.
    g.beginPass({}, 960, 540);
    (void)bool(g.button({0, 100, 50, 50}, "one", {}));
    (void)bool(g.button({100, 100, 50, 50}, "two", {}));
    g.focusHere();
    EXPECT_EQ(focusOf(g), "two");
    // No control at all: no focus.
    Gui empty;
    pass(empty, {});
    EXPECT_EQ(focusOf(empty), "(none)");
}

TEST(Focus, StaysOnTheSameControlWhileItExistsAndFollowsAChangingText) {
    Gui g;
    std::vector<Box> boxes = {{"a", {0, 0, 50, 50}}, {"b", {100, 0, 50, 50}}};
    pass(g, boxes);
    pass(g, boxes, move(NavMove::Right));
    pass(g, boxes);
    EXPECT_EQ(focusOf(g), "b");
    // A control drawn before it does not take the focus away; a new text at the same place keeps it.
    std::vector<Box> more = {{"new", {0, 200, 50, 50}}, {"a", {0, 0, 50, 50}}, {"b2", {100, 0, 50, 50}}};
    pass(g, more);
    pass(g, more);
    EXPECT_EQ(focusOf(g), "b2");
    // Gone: back to the start rule.
    std::vector<Box> less = {{"a", {0, 0, 50, 50}}};
    pass(g, less);
    pass(g, less);
    EXPECT_EQ(focusOf(g), "a");
}

TEST(Focus, ConfirmPressesTheFocusedControlOnceAndCancelTheWayBack) {
    Gui g;
    g.backLabels = {"戻る", "キャンセル"};
    g.menuLabel = "メニュー";
    std::vector<Box> boxes = {
        {"a", {0, 0, 50, 50}}, {"キャンセル", {0, 100, 50, 50}}, {"戻る\nReturn", {0, 200, 50, 50}}};
    pass(g, boxes);
    NavInput ok;
    ok.confirm = true;
    EXPECT_EQ(pass(g, boxes, ok), (std::vector<bool>{true, false, false}));
    EXPECT_EQ(pass(g, boxes), (std::vector<bool>{false, false, false}));
    NavInput back;
    back.cancel = true;
    // "戻る" is preferred over "キャンセル" though drawn later.
    EXPECT_EQ(pass(g, boxes, back), (std::vector<bool>{false, false, true}));
    // No way back: cancel opens the menu; the menu key with no menu takes the way back.
    std::vector<Box> field = {{"walk", {0, 0, 50, 50}}, {"メニュー\nmenu", {0, 100, 50, 50}}};
    pass(g, field);
    EXPECT_EQ(pass(g, field, back), (std::vector<bool>{false, true}));
    NavInput menu;
    menu.menu = true;
    pass(g, boxes);
    EXPECT_EQ(pass(g, boxes, menu), (std::vector<bool>{false, false, true}));
    // A key press does not also let a pointer click through in the same pass.
    pass(g, boxes);
    PointerState click{false, true, 25, 125};
    EXPECT_EQ(pass(g, boxes, ok, click), (std::vector<bool>{true, false, false}));
}

TEST(Focus, ArrowsWalkOnTheOpenFieldAndTheRingShowsAfterAKeyUntilTheMouseMoves) {
    Gui g;
    std::vector<Box> boxes = {{"a", {0, 0, 50, 50}}, {"b", {100, 0, 50, 50}}};
    pass(g, boxes);
    EXPECT_FALSE(g.ringShown());
    g.arrowsWalk();
    pass(g, boxes, move(NavMove::Right));
    EXPECT_EQ(focusOf(g), "a");
    EXPECT_FALSE(g.ringShown());
    pass(g, boxes, move(NavMove::Right));
    EXPECT_EQ(focusOf(g), "b");
    EXPECT_TRUE(g.ringShown());
    PointerState moved;
    moved.moved = true;
    pass(g, boxes, {}, moved);
    EXPECT_FALSE(g.ringShown());
    // A mouse moving onto a control takes the focus with it.
    moved.hover = true;
    moved.x = 10;
    moved.y = 10;
    pass(g, boxes, {}, moved);
    pass(g, boxes);
    EXPECT_EQ(focusOf(g), "a");
}

TEST(Focus, CyclersStepBackAndForthAndChainsGoRound) {
    Gui g;
    int value = 0;
    auto draw = [&](const NavInput& nav, const PointerState& p = {}) {
        g.advance(1.0f / 60.0f);
        g.beginPass(p, 960, 540);
        g.navigate(nav);
        for (int k = 0; k < 2; ++k) {
            const bool next = g.button({200.0f * float(k), 370, 150, 50},
                                       "cmd" + std::to_string(k) + ":" + std::to_string(value), {});
            g.cycler();
            g.chain(1);
            if (k == 0 && next) ++value;
            if (k == 0 && g.pressedBack()) --value;
        }
        (void)bool(g.button({400, 300, 150, 70}, "go", {}));
        g.focusHere();
        g.chain(1);
    };
    draw({});
    EXPECT_EQ(focusOf(g), "go");
    draw(move(NavMove::Down));  // round the chain to the first command
    draw(move(NavMove::Right));
    EXPECT_EQ(value, 1);
    NavInput back;
    back.cycle = -1;
    draw(back);
    draw(move(NavMove::Left));
    EXPECT_EQ(value, -1);
    // The right button steps back too, where the pointer is.
    PointerState right;
    right.secondary = true;
    right.x = 10;
    right.y = 380;
    draw({}, right);
    EXPECT_EQ(value, -2);
    draw(move(NavMove::Up));
    draw({});
    EXPECT_EQ(focusOf(g), "go");
}

TEST(Focus, TheWheelPagesTheArrowsNearestThePointer) {
    Gui g;
    std::vector<Box> boxes = {
        {"<", {0, 350, 90, 70}}, {">", {260, 350, 90, 70}}, {"<", {550, 300, 90, 70}}, {">", {850, 300, 90, 70}}};
    pass(g, boxes);
    PointerState p;
    p.x = 700;
    p.y = 200;
    p.wheel = -1;
    EXPECT_EQ(pass(g, boxes, {}, p), (std::vector<bool>{false, false, false, true}));
    p.x = 100;
    p.wheel = 1;
    EXPECT_EQ(pass(g, boxes, {}, p), (std::vector<bool>{true, false, false, false}));
}

}  // namespace
}  // namespace yoi::platform
