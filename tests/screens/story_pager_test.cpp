// The story pager as the player sees it: nothing drawn later hides its close button.
#include <cstdio>
#include <string>

#include "support/field_fixture.h"
#include "platform/gui.h"
#include "growth/charaste.h"
#include "story/text.h"

namespace yoi {
namespace {

using test::FieldScene;

class StoryPager : public FieldScene {
protected:
    // The last control of the pass that covers the centre of `r`.
    const platform::Control* topAt(const platform::Rect& r) const {
        const float x = r.x + r.w / 2, y = r.y + r.h / 2;
        const platform::Control* top = nullptr;
        for (const platform::Control& c : ts.gui.controls())
            if (c.px.contains(x, y)) top = &c;
        return top;
    }
    const platform::Control* first(const std::string& text) const {
        for (const platform::Control& c : ts.gui.controls())
            if (c.text == text) return &c;
        return nullptr;
    }
};

TEST_F(StoryPager, CloseButtonStaysOnTopOfThePortraitsAndCloses) {
    // Story 11: page 1 has no right-hand portrait, page 4 has one (it covers the close button's corner).
    struct Case {
        int clicksOn;     // page clicks before looking
        bool rightShown;  // a right-hand portrait on that page
    };
    const Case cases[] = {{0, false}, {3, true}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.clicksOn);
        ASSERT_NE(m->tx, nullptr);
        m->tx->storyon(11);
        frame();
        for (int i = 0; i < k.clicksOn; ++i) click(450, 470);
        ASSERT_EQ(m->storyon, 11);
        EXPECT_EQ(m->tx->storychara2[std::size_t(m->spage)] >= 2, k.rightShown);
        const platform::Control* close = first("閉じる");
        ASSERT_NE(close, nullptr);
        const platform::Control* top = topAt(close->px);
        ASSERT_NE(top, nullptr);
        EXPECT_EQ(top->text, "閉じる") << "hidden under " << top->text;
        EXPECT_EQ(controlsShowing("閉じる"), k.rightShown ? 2 : 1);
        // one click closes the story once, whichever copy is on top
        const int page = m->spage;
        ASSERT_TRUE(clickText("閉じる"));
        EXPECT_EQ(m->storyon, 0);
        EXPECT_EQ(m->spage, page);
        EXPECT_EQ(ms->storyon, 0);
    }
}

// A story shows its people as scene figures; one without a figure shows its square portrait instead.
TEST_F(StoryPager, PeopleStandAsSceneFiguresOrTheirPortraits) {
    m->tx->storyon(11);
    frame();
    for (int i = 0; i < 3; ++i) click(450, 470);
    const int right = m->tx->storychara2[std::size_t(m->spage)];
    ASSERT_GE(right, 2);
    char name[32];
    std::snprintf(name, sizeof name, "busts/c%03d.png", right);
    EXPECT_EQ(controlsShowing("busts/c001.png"), 1);
    EXPECT_EQ(controlsShowing(name), 1);
    m->cs->cbust[std::size_t(right)] = 0;
    frame();
    std::snprintf(name, sizeof name, "portraits/c%03d.png", right);
    EXPECT_EQ(controlsShowing(name), 1);
}

}  // namespace
}  // namespace yoi
