// A click where a purchase is not offered for want of money or coins says so in a note over the screen;
// the rules do nothing more, and the note is not a control of the pass.
#include <functional>
#include <string>

#include "support/field_fixture.h"
#include "core/ids.h"
#include "support/recording_audio.h"
#include "screens/screen.h"
#include "field/field.h"

namespace yoi {
namespace {

class Feedback : public test::FieldScene {
protected:
    support::RecordingAudio audio;
    Feedback() { ts.s.audio = &audio; }
    ~Feedback() override { ts.s.audio = ts.audio.get(); }  // the scene outlives this recorder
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

// Every refusal, each button with the resource it lacks: its place shows the button dimmed (a look, no
// control), a press says why in a note with the refusal sound, and nothing is spent.
TEST_F(Feedback, EveryRefusalShowsDimmedSaysWhyWithItsSoundAndSpendsNothing) {
    struct Case {
        const char* what;
        std::function<void(main&)> open;
        float x, y;
        const char* label;  // the dimmed button's text; "" for an offered control that is shaded
        const char* note;
        bool held = false;  // a repeat button: held down, not clicked
    };
    auto forge = [](main& m) {
        m.menu = menus::kForge;
        m.soubino[1] = 1;
        m.soubilv[1] = 1;
        m.soubino[2] = 1;
        m.soubilv[2] = 1;
        m.selectb3 = 1;
        m.selectb4 = 2;
        m.wr = 99;
        m.money = 10;
    };
    const Case cases[] = {
        {"strawberry dango",
         [](main& m) {
             m.mise = 880;
             m.money = 1999;
         },
         575, 264, "買う", "資金が足りません"},
        {"berry dango",
         [](main& m) {
             m.mise = 880;
             m.money = 1999;
         },
         725, 264, "買う", "資金が足りません"},
        {"dowsing",
         [](main& m) {
             m.mise = 882;
             m.money = 2999;
         },
         725, 264, "買う", "資金が足りません"},
        {"fortune",
         [](main& m) {
             m.mise = 900;
             m.money = 999;
         },
         725, 264, "ひく", "資金が足りません"},
        {"training",
         [](main& m) {
             m.mise = 881;
             m.money = 0;
         },
         725, 264, "訓練開始", "資金が足りません"},
        {"salve",
         [](main& m) {
             m.menu = menus::kItemShop;
             m.itemno[11] = 10;
         },
         700, 129, "購入", "マジックキノコが足りません"},
        {"drink",
         [](main& m) {
             m.menu = menus::kItemShop;
             m.itemno[11] = 10;
         },
         700, 204, "購入", "マジックキノコが足りません"},
        {"elixir",
         [](main& m) {
             m.menu = menus::kItemShop;
             m.itemno[11] = 0;
         },
         700, 279, "購入", "マジックキノコが足りません"},
        {"gacha",
         [](main& m) {
             m.menu = menus::kGacha;
             m.coin = 9;
         },
         225, 234, "コイン10枚で1回回す", "コインが足りません"},
        {"gacha ten",
         [](main& m) {
             m.menu = menus::kGacha;
             m.coin = 99;
         },
         225, 334, "コイン100枚で10回回す", "コインが足りません"},
        {"level-up",
         [](main& m) {
             m.menu = menus::kLevelUp;
             m.selectb1 = 1;
             m.money = 10;
         },
         600, 400, "LVUP", "資金が足りません"},
        {"spell raise",
         [](main& m) {
             m.menu = menus::kSpellCards;
             m.selectb1 = 1;
             m.page2 = 1;
             m.csp[1] = 0;
         },
         725, 234, "", "ＳＰが足りません"},
        {"spell raise ten",
         [](main& m) {
             m.menu = menus::kSpellCards;
             m.selectb1 = 1;
             m.page2 = 1;
             m.csp[1] = 10;
         },
         725, 334, "", "ＳＰが足りません", true},
        {"forge", forge, 575, 430, "", "資金が足りません"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m->mise = 0;
        m->menu = 0;
        c.open(*m);
        frame();
        bool looked = false;
        for (const platform::Gui::Look& k : ts.gui.looks())
            looked = looked || (k.px.contains(c.x, c.y) &&
                                (*c.label ? k.kind == platform::Gui::Look::Kind::Dimmed && k.text == c.label
                                          : k.kind == platform::Gui::Look::Kind::Shade));
        EXPECT_TRUE(looked) << "shown dimmed at its place";
        if (*c.label) {
            EXPECT_EQ(controlsShowing(c.label), 0) << "the dimmed button is no control";
        }
        const main before = *m;
        const std::size_t sounds = audio.log.size();
        if (c.held) hold(c.x, c.y);
        else clickAt(c.x, c.y);
        EXPECT_TRUE(noted(c.note));
        ASSERT_GT(audio.log.size(), sounds);
        EXPECT_EQ(audio.log.back(), "refuse");
        EXPECT_EQ(m->money, before.money);
        EXPECT_EQ(m->coin, before.coin);
        EXPECT_EQ(m->itemno, before.itemno);
        EXPECT_EQ(m->csp[1], before.csp[1]);
        EXPECT_EQ(m->cspecalv, before.cspecalv);
        EXPECT_EQ(m->soubino, before.soubino);
        EXPECT_EQ(m->soubilv, before.soubilv);
        EXPECT_EQ(m->mplas, before.mplas);
        EXPECT_EQ(m->battleon, 0);
        frames(120);
        EXPECT_FALSE(noted(c.note)) << "the note goes after a moment";
    }
}

TEST_F(Feedback, AnAffordablePurchaseOrAClickElsewhereNotesNothing) {
    m->mise = 880;
    m->money = 5000;
    frame();
    clickAt(575, 264);  // buys
    EXPECT_EQ(m->money, 3000);
    clickAt(50, 300);  // nothing there
    EXPECT_TRUE(ts.gui.notes().empty());
}

// A salve on a member whose HP is full, or a drink on one whose MP is full, would be thrown away: it stays
// in the bag and the note says so, with the refusal sound. One that can heal is used as before.
TEST_F(Feedback, AHealingItemOnAWholeMemberStaysInTheBagAndSaysSo) {
    const int c = m->mno[1];
    ASSERT_GT(c, 0);
    const auto k = std::size_t(c);
    struct Case {
        int item;
        bool whole;
    };
    for (const Case& t :
         {Case{1, true}, Case{2, true}, Case{3, true}, Case{4, true}, Case{5, true}, Case{1, false}, Case{2, false}}) {
        SCOPED_TRACE(testing::Message() << "item " << t.item << (t.whole ? " on a whole member" : " on a hurt member"));
        m->cnhp[k] = t.whole ? m->chp[k] : m->chp[k] * 0.5f;
        m->cnmp[k] = t.whole ? m->cmp[k] : m->cmp[k] * 0.5f;
        m->itemno[std::size_t(t.item)] = 3;
        m->menu = menus::kItems;
        m->selectb1 = t.item;
        frame();
        const std::size_t sounds = audio.log.size();
        clickAt(95, 500);  // the drop target of party slot 1
        EXPECT_EQ(m->itemno[std::size_t(t.item)], t.whole ? 3 : 2);
        EXPECT_EQ(noted("効果がありません"), t.whole);
        EXPECT_EQ(audio.log.size() > sounds && audio.log.back() == "refuse", t.whole);
        frames(120);
    }
}

// A draw that boosts a party member shows in the hub's party strip at once: the new maximum, not the old.
TEST_F(Feedback, AGachaBoostShowsInThePartyStripAtOnce) {
    m->mno[1] = 1;
    m->menu = menus::kHub;
    frame();
    const float before = m->chp[1] + m->chpup[1];
    m->menu = menus::kGacha;
    m->page = 0;
    m->coin = 10;
    frame();
    ts.rng.forceInts({1});  // banner 1 draws character 1
    clickAt(225, 234);
    ASSERT_EQ(m->mplas[1], 1);
    m->menu = menus::kHub;
    frame();
    EXPECT_GT(m->chp[1] + m->chpup[1], before);
    EXPECT_EQ(controlsShowing(screens::pointsText(*m, 1)), 1) << screens::pointsText(*m, 1);
}

// What the screens say beside the rules' controls, as looks (no controls): the tower floor's level before
// the challenge, the switches' lamps, the placed member's name; and the first wipe on the tower's first
// floor advises levelling up, once, under the rules' own defeat text.
TEST_F(Feedback, TheScreensSayWhatIsComingAndWhatHappened) {
    auto look = [&](platform::Gui::Look::Kind kind) -> const platform::Gui::Look* {
        for (const platform::Gui::Look& k : ts.gui.looks())
            if (k.kind == kind) return &k;
        return nullptr;
    };
    m->mno[1] = 1;
    m->clv[1] = 3;
    m->menu = menus::kHub;
    m->musicon = 0;
    frame();
    ASSERT_NE(look(platform::Gui::Look::Kind::Lamp), nullptr);
    EXPECT_TRUE(look(platform::Gui::Look::Kind::Lamp)->lit) << "the music plays";
    m->musicon = 1;
    frame();
    EXPECT_FALSE(look(platform::Gui::Look::Kind::Lamp)->lit);

    m->menu = menus::kFormation;
    m->selectb1 = 2;
    frame();
    clickAt(95 + 190, 500);  // party slot 2
    EXPECT_EQ(m->mno[2], 2);
    EXPECT_TRUE(noted(m->cs->cname[2] + "を2番目に配置しました"));

    m->menu = 0;
    m->dan = 0;
    m->danon = 0;
    maptrans(*m, 50, 0, 0);
    frame();
    const platform::Gui::Look* cap = look(platform::Gui::Look::Kind::Caption);
    ASSERT_NE(cap, nullptr);
    EXPECT_EQ(cap->text, "敵のLV 10\n味方の最高LV 3");
    EXPECT_EQ(controlsShowing(cap->text), 0);

    auto defeatShown = [&] {
        m->battleon = 1;
        m->turn = 10;
        m->battletext = "全滅しました・・・";
        frame();
        for (const platform::Control& c : ts.gui.controls())
            if (c.text == m->battletext) return c.shown;
        return std::string("(no log)");
    };
    EXPECT_NE(defeatShown().find("レベルを上げてから挑みましょう"), std::string::npos);
    clickAt(450, 355);  // closes the battle
    EXPECT_EQ(m->battleon, 0);
    maptrans(*m, 50, 0, 0);
    EXPECT_EQ(defeatShown().find("レベルを上げてから挑みましょう"), std::string::npos) << "said once";
}

}  // namespace
}  // namespace yoi
