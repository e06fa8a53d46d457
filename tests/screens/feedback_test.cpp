// A click where a purchase is not offered for want of money or coins says so in a note over the screen;
// the rules do nothing more, and the note is not a control of the pass.
#include <functional>
#include <string>

#include "support/field_fixture.h"
#include "core/ids.h"

namespace yoi {
namespace {

class Feedback : public test::FieldScene {
protected:
    void clickAt(float x, float y) {
        platform::FrameInput in;
        in.pointer = {false, true, x, y};
        frame(in);
    }
    bool noted(const std::string& text) const {
        for (const platform::Gui::Note& n : ts.gui.notes())
            if (n.text == text) return true;
        return false;
    }
    std::size_t controls() const { return ts.gui.controls().size(); }
};

TEST_F(Feedback, RefusedPurchasesSayWhatIsShortAndChangeNothing) {
    struct Case {
        const char* what;
        std::function<void(main&)> open;
        float x, y;
        const char* note;
    };
    const Case cases[] = {
        {"dango", [](main& m) { m.mise = 880; m.money = 1999; }, 575, 264, "資金が足りません"},
        {"fortune", [](main& m) { m.mise = 900; m.money = 999; }, 725, 264, "資金が足りません"},
        {"gacha", [](main& m) { m.menu = menus::kGacha; m.coin = 9; }, 225, 234, "コインが足りません"},
        {"gacha ten", [](main& m) { m.menu = menus::kGacha; m.coin = 99; }, 225, 334, "コインが足りません"},
        {"level-up", [](main& m) { m.menu = menus::kLevelUp; m.selectb1 = 1; m.money = 10; }, 600, 400, "資金が足りません"},
    };
    for (const Case& c : cases) {
        m->mise = 0;
        m->menu = 0;
        c.open(*m);
        frame();
        const float money = m->money;
        const int coin = m->coin, item4 = m->itemno[4];
        const std::size_t before = controls();
        clickAt(c.x, c.y);
        EXPECT_TRUE(noted(c.note)) << c.what;
        EXPECT_EQ(m->money, money) << c.what;
        EXPECT_EQ(m->coin, coin) << c.what;
        EXPECT_EQ(m->itemno[4], item4) << c.what;
        EXPECT_EQ(controls(), before) << c.what << ": the note is no control";
        frames(120);
        EXPECT_FALSE(noted(c.note)) << c.what << ": the note goes after a moment";
    }
}

TEST_F(Feedback, AnAffordablePurchaseOrAClickElsewhereNotesNothing) {
    m->mise = 880;
    m->money = 5000;
    frame();
    clickAt(575, 264);  // buys
    EXPECT_EQ(m->money, 3000);
    clickAt(50, 300);   // nothing there
    EXPECT_TRUE(ts.gui.notes().empty());
}

}  // namespace
}  // namespace yoi
