// The field HUD: wallet box, party strip, field buttons, "戻る\nReturn" and the order of the pass.
#include <functional>
#include <string>
#include <vector>

#include "support/field_fixture.h"
#include "growth/charaste.h"
#include "field/field.h"
#include "platform/registry.h"
#include "story/text.h"

namespace yoi {
namespace {

using test::FieldScene;

// Checks the controls the HUD records when the game state is set by hand. Nearly every test
// follows one path: write fields on m or ms, run a frame, then look through ts.gui.controls() for
// a control by its text, or press it with clickText and read the state back. That list is in
// drawing order, so a control's position in it is checked as well as its presence. Table rows
// within a test share one scene, so each row sets the fields it depends on or resets them first.
// The HudScale tests build a scene of their own for each screen size instead of using the fixture.
class Hud : public FieldScene {
protected:
    // Matches the whole text and gives the first hit, or null when nothing was drawn with it. The
    // result points into the gui's own list rather than at a copy, which is what lets tests
    // compare addresses or step to a neighbouring control. Look a control up again after each
    // frame instead of keeping the pointer.
    const platform::Control* find(const std::string& text) const {
        for (const platform::Control& c : ts.gui.controls())
            if (c.text == text) return &c;
        return nullptr;
    }
    // Reference rectangle of a control.
    platform::Rect ref(const platform::Control& c) const { return c.px; }  // the fixture's screen is 960 x 540
};

TEST_F(Hud, WalletShowsMoneyAndCoinsWithSeparators) {
    struct Case {
        float money;
        int coin;
        const char* text;
    };
    // 1234567.5 fits a float exactly, so the 1,234,568 shown comes from rounding to a whole
    // number. Floats near two billion are 128 apart, so a coin count of 2000000001 passed through
    // one would read 2,000,000,000.
    const Case cases[] = {
        {0, 0, "資金money:0\nコインcoin:0"},
        {1234567.5f, 12345, "資金money:1,234,568\nコインcoin:12,345"},
        {999, 2000000001, "資金money:999\nコインcoin:2,000,000,001"},  // coins are exact past float's digits
    };
    for (const Case& k : cases) {
        m->money = k.money;
        m->coin = k.coin;
        frame();
        const platform::Control* c = find(k.text);
        ASSERT_NE(c, nullptr) << k.text;
        EXPECT_EQ(c->style, "buttonStyle");
        EXPECT_FLOAT_EQ(c->px.w, 360);
        // Compares addresses, not texts: the control found must itself be the first element of the
        // list, so nothing is drawn before it.
        EXPECT_EQ(&ts.gui.controls().front(), c) << "the wallet comes first on the field";
    }
}

TEST_F(Hud, FieldButtonsOnlyOnTheOpenField) {
    struct Case {
        int menu, battleon, storyon, danjon;
        bool field, dungeonReturn;
    };
    // Floor 4 alone adds the return button to the menu button. The next three rows keep floor 4
    // and set one of menu, battleon or storyon, and each of these is enough to hide both buttons.
    // The last row does the same with storyon 1 and no floor.
    const Case cases[] = {
        {0, 0, 0, 0, true, false},  {0, 0, 0, 4, true, true},   {10, 0, 0, 4, false, false},
        {0, 1, 0, 4, false, false}, {0, 0, 2, 4, false, false}, {0, 0, 1, 0, false, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << "menu " << k.menu << " battle " << k.battleon << " story " << k.storyon
                                        << " floor " << k.danjon);
        m->menu = k.menu;
        m->battleon = k.battleon;
        // This is the storyon of main itself. The one on ms is a separate field, which the menu
        // and return button tests check.
        m->storyon = k.storyon;
        m->danjon = k.danjon;
        frame();
        EXPECT_EQ(find("メニュー/セーブ\nmenu/save") != nullptr, k.field);
        EXPECT_EQ(find("迷宮" + std::to_string(k.danjon) + "Ｆ\n神社に戻る") != nullptr, k.dungeonReturn);
        bool wallet = false;
        // rfind with position 0 is a prefix test, so the wallet is recognised whatever amounts
        // follow.
        for (const platform::Control& c : ts.gui.controls()) wallet = wallet || c.text.rfind("資金money:", 0) == 0;
        EXPECT_TRUE(wallet) << "the wallet box stays whatever is open";
    }
}

TEST_F(Hud, MenuButtonSavesThenOpensTheHub) {
    m->money = 4321;
    // These fields start away from zero so that the resets checked below can be seen; left at 0
    // they would pass even if the button did not touch them.
    m->dquestno = 7;
    m->mise = 880;
    m->selectb1 = 3;
    frame();
    ASSERT_TRUE(clickText("メニュー/セーブ\nmenu/save"));
    // The value is stored as text. The default of "" differs from "4321", so a save that never
    // happened fails here.
    EXPECT_EQ(ts.kv.getString("qvdr1", ""), "4321") << "saved before the hub opens";
    EXPECT_EQ(m->menu, 10);
    EXPECT_EQ(m->selectb1, 0);
    EXPECT_EQ(ms->storyon, 1);
    EXPECT_EQ(m->dquestno, 0);
    EXPECT_EQ(m->mise, 0);
    EXPECT_GE(ms->btimer, 10000.0f);
    // The list still has to be drawn again with menu 10 before the swapped buttons can be looked
    // for.
    frame();
    EXPECT_EQ(find("メニュー/セーブ\nmenu/save"), nullptr);
    EXPECT_NE(find("戻る\nReturn"), nullptr);
    EXPECT_EQ(find("↑"), nullptr) << "the heroine is held while the hub is up";
}

TEST_F(Hud, StoryReplayButtonFollowsStoryl) {
    EXPECT_EQ(m->storyl, 11) << "the home map offers its story";
    frame();
    const platform::Control* c = find("ストーリーを見る");
    ASSERT_NE(c, nullptr);
    EXPECT_FLOAT_EQ(c->px.x, 800);
    EXPECT_FLOAT_EQ(c->px.y, 300);
    // Here 11 is a map number; it only happens to equal the storyl value expected on the home map.
    maptrans(*m, 11, 0, 0);
    frame();
    EXPECT_EQ(find("ストーリーを見る"), nullptr);
}

TEST_F(Hud, DungeonReturnButtonAndNotice) {
    ts.rng.forceInts({0});
    maptrans(*m, 121, 0, 0);
    frame();
    // Set after maptrans because a map change empties poptext.
    m->poptext = "資金0を拾いました";
    frame();
    // The cross, the blank line and the message are one text on one control, so the click that
    // closes the notice is a click on the whole panel.
    const std::string notice = std::string(28, ' ') + "×\n\n資金0を拾いました";
    ASSERT_TRUE(clickText(notice));
    EXPECT_EQ(m->poptext, "");
    frame();
    EXPECT_EQ(find(notice), nullptr);
    ASSERT_TRUE(clickText("迷宮1Ｆ\n神社に戻る"));
    EXPECT_EQ(m->mapno, 1);
    EXPECT_EQ(m->danjon, 0);
    // The default of -1 tells a key that was never written from a stored 1.
    EXPECT_EQ(ts.kv.getInt("qvdr3", -1), 1);
    frame();
    EXPECT_EQ(find("迷宮1Ｆ\n神社に戻る"), nullptr);
}

TEST_F(Hud, ReturnLeavesAnyMenuAndRebuildsCommandsOnlyFromFormation) {
    for (int menu : {1, 2, 4, 10, 40}) {
        SCOPED_TRACE(testing::Message() << "menu " << menu);
        m->menu = menu;
        // Distinct non-zero values show which fields the button clears: page2 and page3 must drop
        // to 0, while page keeps 3 and selectb1 keeps 5.
        m->page = 3;
        m->page2 = 2;
        m->page3 = 1;
        m->selectb1 = 5;
        m->poptext = "note";
        ms->storyon = 1;
        // A marker in every entry makes a rebuild visible: one changed entry counts as rebuilt, so
        // for menus other than 1 all of them must still read "stale" after the return.
        for (auto& s : m->mact) s = "stale";
        frame();
        ASSERT_TRUE(clickText("戻る\nReturn"));
        EXPECT_EQ(m->menu, 0);
        EXPECT_EQ(m->page2, 0);
        EXPECT_EQ(m->page3, 0);
        EXPECT_EQ(m->page, 3);
        EXPECT_EQ(m->selectb1, 5);
        EXPECT_EQ(m->poptext, "");
        EXPECT_EQ(ms->storyon, 0);
        EXPECT_GE(ms->btimer, 10000.0f);
        bool rebuilt = false;
        for (auto& s : m->mact) rebuilt = rebuilt || s != "stale";
        EXPECT_EQ(rebuilt, menu == 1);
    }
}

TEST_F(Hud, PartyStripShowsTheSlotsInMenusAndBattles) {
    charaste& cs = *m->cs;
    // Empties every slot first so that exactly slots 1 and 3 are filled. The count of 10 slot
    // controls below rests on this: two members with five controls each.
    for (int& s : m->mno) s = 0;
    m->mno[1] = 12;
    m->mno[3] = 40;
    cs.cname[12] = "試し";
    m->clv[12] = 1234;
    m->chp[12] = 1500;
    m->cnhp[12] = 1000;
    m->chpup[12] = 200;
    m->cmp[12] = 80;
    m->cnmp[12] = 30;
    m->cmpup[12] = 0;
    const std::string name = "\u3000 試し\nLV:1,234";
    // The chpup bonus counts on both sides of the slash: 1000 + 200 gives 1,200 and 1500 + 200
    // gives 1,700. With cmpup at 0 the MP figures stay 30 and 80.
    const std::string points = "HP:1,200/1,700\nMP:30/80";
    struct Case {
        int menu, battleon, selectb1;
        bool slots;
        int dropTargets;
    };
    // Drop targets need both menu 1 or 4 and a non-zero selectb1; the hub with selectb1 at 1 has
    // none. There are five although only two slots are filled, so empty slots take a drop too.
    const Case cases[] = {{0, 0, 0, false, 0}, {10, 0, 0, true, 0}, {0, 1, 0, true, 0}, {1, 0, 0, true, 0},
                          {1, 0, 2, true, 5},  {4, 0, 1, true, 5},  {10, 0, 1, true, 0}};
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << "menu " << k.menu << " battle " << k.battleon << " selectb1 " << k.selectb1);
        m->menu = k.menu;
        m->battleon = k.battleon;
        m->selectb1 = k.selectb1;
        ms->storyon = k.menu ? 1 : 0;
        frame();
        const platform::Control* n = find(name);
        EXPECT_EQ(n != nullptr, k.slots);
        if (n) {
            EXPECT_FLOAT_EQ(n->px.x, 50);
            EXPECT_FLOAT_EQ(n->px.y, 440);
            // The points panel keeps its rectangle; its text lies over the part inside the frame.
            const platform::Control* p = find(points);
            ASSERT_NE(p, nullptr);
            EXPECT_FLOAT_EQ(p->px.y, 490);
            EXPECT_FLOAT_EQ(p->px.y + p->px.h, 540);
            EXPECT_FALSE(p->look.drawBackground);
            // Steps back one element, so the empty panel must be recorded directly before its
            // text. The panel runs from 490 to 550, past the 540 high screen, while the text block
            // stops at 540.
            const platform::Control* panel = p - 1;
            EXPECT_EQ(panel->text, "");
            EXPECT_EQ(panel->style, "buttonStyle");
            EXPECT_FLOAT_EQ(panel->px.y, 490);
            EXPECT_FLOAT_EQ(panel->px.h, 60);
        }
        int targets = 0, slotControls = 0;
        bool targetAfterSlot = false;
        for (const platform::Control& c : ts.gui.controls()) {
            // Targets are recognised by style, empty text and rectangle, and are tested first so
            // that they do not count as slot controls.
            if (c.style == "buttonStyle3" && c.text.empty() && c.px.y == 440 && c.px.h == 100) {
                ++targets;
                targetAfterSlot = targetAfterSlot || slotControls > 0;
            } else if (c.px.y >= 440 && c.kind != platform::ControlKind::Repeat && c.style != "skin") {  // not the
                // formation screen's "ここに配置set" labels
                ++slotControls;
            }
        }
        EXPECT_EQ(targets, k.dropTargets);
        EXPECT_EQ(slotControls, k.slots ? 10 : 0)
            << "portrait, name, points panel, points text and icon for each filled slot, none for empty ones";
        EXPECT_FALSE(targetAfterSlot && k.slots && targets == 1) << "each target lies under its slot";
        m->battleon = 0;
    }
}

// The pass visits the screens in one fixed order; later steps are drawn on top. Each row opens several
// screens at once and names one control of each, in the order they must be drawn.
TEST_F(Hud, ThePassDrawsTheScreensInItsOrder) {
    struct Row {
        const char* what;
        std::function<void(main&)> open;
        std::vector<std::string> order;  // texts (or their beginnings) in drawing order
    };
    // A marker, not a text to look for: the search below recognises the cut-in by its rectangle,
    // 150 down and 500 high.
    const std::string cutIn = "<cut-in>";
    const Row rows[] = {
        {"a tower battle with a cut-in and the reward waiting",
         [&](main& g) {
             maptrans(g, 50, 0, 0);
             frame();
             // The frame before this draws the button to be pressed. A failed ASSERT inside a
             // lambda leaves only the lambda, so the row's order check still runs afterwards.
             ASSERT_TRUE(clickText("挑戦する\n（現在1層、1週目)"));
             g.danon = 1;
             g.ctrigger = 1;
         },
         {cutIn, "資金money:", "\u3000 ", "報酬をもらう", "行動決定"}},
        {"the formation screen with a character chosen",
         [](main& g) {
             g.menu = 1;
             g.selectb1 = 3;
             g.poptext = "notice";
             if (g.ms) g.ms->storyon = 1;
         },
         {"資金money:", "\u3000 ", "戻る\nReturn", "notice", "ここに配置set", "ステータス"}},
        {"the menu hub",
         [](main& g) { g.menu = 10; },
         {"資金money:", "\u3000 ", "編成\nChara formation", "戻る\nReturn"}},
        {"a help page over the open field",
         [](main& g) {
             if (g.tx) g.tx->eveon(2);
         },
         {"<", ">", "資金money:", "閉じる"}},
        {"a dungeon floor with a notice",
         [&](main& g) {
             ts.rng.forceInts({0});
             maptrans(g, 121, 0, 0);
             g.poptext = "notice";
         },
         {"資金money:", "メニュー/セーブ\nmenu/save", "迷宮1Ｆ\n神社に戻る", std::string(28, ' ') + "×"}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        // Puts away the screens the previous row opened. The maptrans back to map 1 also empties
        // poptext, so one row's notice does not reach the next.
        m->menu = 0;
        m->selectb1 = 0;
        m->battleon = 0;
        m->storyon = 0;
        m->ctrigger = 0;
        ms->storyon = 0;
        if (m->tx) m->tx->eveoff();
        maptrans(*m, 1, 0, 0);
        r.open(*m);
        frame();
        // Each wanted text is resolved to the lowest index that matches it, and these indexes must
        // strictly rise. Starting at -1 lets the first control of the list, index 0, count as in
        // order.
        int last = -1;
        for (const std::string& want : r.order) {
            int at = -1;
            const auto& cs = ts.gui.controls();
            for (int i = 0; i < int(cs.size()) && at < 0; ++i) {
                const platform::Control& c = cs[std::size_t(i)];
                if (want == cutIn ? c.px.y == 150 && c.px.h == 500 : c.text.rfind(want, 0) == 0) at = i;
            }
            ASSERT_GE(at, 0) << "not drawn: " << want;
            EXPECT_GT(at, last) << want << " is drawn out of order";
            last = at;
        }
    }
}

TEST(HudScale, RectanglesAndFontsFollowTheScreen) {
    struct Case {
        float w, h;
        platform::Rect menu;
        int font;
    };
    // The reference screen is 960 x 540, and width and height scale separately. At 2880 x 1080 the
    // factors are 3 and 2, so a button at 800, 370 sized 150 x 70 becomes 2400, 740 sized 450 x
    // 140. The font follows the width factor: 20 becomes 60.
    const Case cases[] = {{1920, 1080, {1600, 740, 300, 140}, 40}, {2880, 1080, {2400, 740, 450, 140}, 60}};
    for (const Case& k : cases) {
        // Services and scene are made anew for each size, so nothing carries over. The gui is
        // given the size before the scene is built, and runFrame gets the same one.
        platform::TestServices ts;
        ts.gui.beginPass({}, k.w, k.h);
        buildMainScene(*ts.world, test::shippedContent());
        platform::runFrame(ts.s, {}, k.w, k.h, 1.0f / 60);
        const platform::Control* c = nullptr;
        for (const platform::Control& x : ts.gui.controls())
            if (x.text == "メニュー/セーブ\nmenu/save") c = &x;
        ASSERT_NE(c, nullptr);
        EXPECT_FLOAT_EQ(c->px.x, k.menu.x);
        EXPECT_FLOAT_EQ(c->px.y, k.menu.y);
        EXPECT_FLOAT_EQ(c->px.w, k.menu.w);
        EXPECT_FLOAT_EQ(c->px.h, k.menu.h);
        EXPECT_EQ(c->fontSize, k.font);
    }
}

// Both lines of every slot's points lie inside the frame, whatever its size.
TEST(HudScale, PartyPointsStayInsideTheFrame) {
    struct Case {
        float w, h;
    };
    for (const Case& k : {Case{960, 540}, Case{1920, 1080}, Case{2880, 1080}}) {
        SCOPED_TRACE(testing::Message() << k.w << "x" << k.h);
        platform::TestServices ts;
        ts.gui.beginPass({}, k.w, k.h);
        buildMainScene(*ts.world, test::shippedContent());
        main* m = findMain(*ts.world);
        platform::runFrame(ts.s, {}, k.w, k.h, 1.0f / 60);
        m->menu = 10;  // the hub shows the strip
        platform::runFrame(ts.s, {}, k.w, k.h, 1.0f / 60);
        int slots = 0;
        for (const platform::Control& c : ts.gui.controls()) {
            if (c.text.rfind("HP:", 0) != 0) continue;
            ++slots;
            EXPECT_NE(c.text.find("\nMP:"), std::string::npos);
            EXPECT_FLOAT_EQ(c.px.y, 490 * m->sh);
            EXPECT_LE(c.px.y + c.px.h, k.h) << "the text block ends inside the frame";
            // At 2880 x 1080 the text starts at 980 and has 100 pixels left, while two lines at
            // font size 60 need at least 120. The control therefore keeps both the font size and a
            // rectangle within the frame.
            EXPECT_EQ(c.fontSize, int(20 * m->sw)) << "the font rule is kept; the painter fits the block";
        }
        // Without this, a strip that drew no points at all would pass, since the loop would skip
        // every control.
        EXPECT_GT(slots, 0);
    }
}

// A pickup's notice shows on the map of the pickup, fixed maps included, and goes with the next map change.
TEST_F(Hud, PickupNoticeShowsOnItsMapAndGoesWithTheMapChange) {
    const std::string notice = std::string(28, ' ') + "×\n\n資金0を拾いました";
    maptrans(*m, 3, 0, 0);
    ts.rng.forceInts({1, 40, 70});  // the random pickup appears with roll 40; the fixed one does not
    frame();
    platform::Args touch;
    touch.v = {"pickup", "itemno2", "0"};
    // Calls the registered touch handler directly, so the heroine need not be walked onto the
    // pickup.
    ts.registry->call("field.touch", touch);
    frame();
    EXPECT_EQ(m->poptext, "資金0を拾いました");
    EXPECT_EQ(controlsShowing(notice), 1) << "shown on fixed map 3";
    maptrans(*m, 4, 0, 0);
    // Checked before another frame runs: the map change itself empties the text.
    EXPECT_EQ(m->poptext, "");
    frame();
    EXPECT_EQ(controlsShowing(notice), 0);

    // Where the field draws the notice: windows that show it themselves keep it to themselves.
    struct Case {
        int map, danjon, mise, dquestno;
        int shown;  // notice panels with the field's text and rectangle
    };
    const Case cases[] = {
        {3, 0, 0, 0, 1},   {121, 2, 0, 0, 1},  // fixed map and dungeon floor
        {3, 0, 880, 0, 0},                     // a shop window has a notice panel of its own
        {11, 0, 0, 1, 0},                      // so has the quest board
        {51, 0, 0, 0, 1},                      // the tower's controls draw this one themselves, and only once
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << "map " << k.map << " floor " << k.danjon << " mise " << k.mise << " board "
                                        << k.dquestno);
        // The map number is written directly because maptrans would reset other state along with
        // it. Counting the panels, instead of only finding one, also catches a notice drawn twice.
        m->mapno = k.map;
        m->danjon = k.danjon;
        m->mise = k.mise;
        m->dquestno = k.dquestno;
        m->poptext = "資金0を拾いました";
        frame();
        EXPECT_EQ(controlsShowing(notice), k.shown);
        m->mise = 0;
        m->dquestno = 0;
    }
}

}  // namespace
}  // namespace yoi
