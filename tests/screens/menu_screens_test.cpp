// The menu hub, character, gacha, equipment and item screens as drawn: every control's kind, style and
// rectangle in drawing order, and the music switch of the hub.
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "support/field_fixture.h"
#include "ads/adreward.h"
#include "core/music.h"
#include "growth/growth.h"

namespace yoi {
namespace {

using platform::ControlKind;
using test::FieldScene;

// The rows below use these three kinds; describe() prints a control of some other kind as
// "texture".
constexpr ControlKind kButton = ControlKind::Button;
constexpr ControlKind kPicture = ControlKind::Picture;
constexpr ControlKind kRepeat = ControlKind::Repeat;

// One control as it should be drawn; text nullptr takes any text (the texts have their own tests).
struct Row {
    ControlKind kind;
    // Compared exactly with the control's style name, so a control of the right size in another
    // style does not match.
    const char* style;
    // Compared with the control's px rectangle, each side within 0.01.
    float x, y, w, h;
    const char* text;
};

// Used in failure messages only. The casts to int cut off fractions, so two rectangles that differ
// by less than a pixel can read the same here although same() tells them apart.
std::string describe(ControlKind kind, const std::string& style, const platform::Rect& r, const std::string& text) {
    const char* k = kind == kButton ? "button" : kind == kPicture ? "picture" : kind == kRepeat ? "repeat" : "texture";
    return std::string(k) + " " + style + " (" + std::to_string(int(r.x)) + ", " + std::to_string(int(r.y)) + ", " +
           std::to_string(int(r.w)) + ", " + std::to_string(int(r.h)) + ") \"" + text + "\"";
}

class MenuScreens : public FieldScene {
protected:
    MenuScreens() {
        ms->storyon = 1;  // held, as every menu entry leaves her; keeps her arrow pad off the list
    }

    // A row with text "" matches only a control without text, while nullptr matches whatever the
    // text is. The 0.01 tolerance absorbs float rounding in the scaled rectangles without letting
    // a shift of one pixel through.
    static bool same(const platform::Control& c, const Row& r) {
        auto near = [](float a, float b) { return std::fabs(a - b) < 0.01f; };
        return c.kind == r.kind && c.style == r.style && near(c.px.x, r.x) && near(c.px.y, r.y) && near(c.px.w, r.w) &&
               near(c.px.h, r.h) && (r.text == nullptr || c.text == r.text);
    }

    // The rows appear in the last pass in this order (other controls may lie between them).
    void expectDrawn(const std::vector<Row>& rows) {
        // This is the list of the latest pass, so a frame has to run between changing the state
        // and calling this.
        const std::vector<platform::Control>& cs = ts.gui.controls();
        // The cursor is shared by all rows and only moves forward. With controls A, B, C the rows
        // A, C pass, while C, A fail because the search for A starts after C.
        std::size_t at = 0;
        for (const Row& r : rows) {
            while (at < cs.size() && !same(cs[at], r)) ++at;
            // The cursor has run off the end, so later rows could not be found either. Only the
            // first missing row is reported, along with the whole pass to show what was there
            // instead.
            if (at == cs.size()) {
                std::string pass;
                for (const platform::Control& c : cs) pass += "\n  " + describe(c.kind, c.style, c.px, c.text);
                ADD_FAILURE() << "not drawn (or out of order): "
                              << describe(r.kind, r.style, {r.x, r.y, r.w, r.h}, r.text ? r.text : "*")
                              << "\npass:" << pass;
                return;
            }
            // A matched control is used up, so two equal rows need two equal controls in the pass.
            ++at;
        }
    }
    // The index k picks a source from main's music array, the same index that names the tune in
    // the music test below.
    bool playing(int k) const { return ts.audio->playing(m->music[std::size_t(k)]); }
};

// The strip's drop targets of step 5, then "戻る\nReturn" that opens step 15.
std::vector<Row> dropTargetsAndReturn() {
    std::vector<Row> rows;
    // Five targets side by side, 190 wide: x is 0, 190, 380, 570 and 760, so the strip ends at
    // 950.
    for (int j = 0; j < 5; ++j) rows.push_back({kButton, "buttonStyle3", 190.0f * float(j), 440, 190, 100, ""});
    rows.push_back({kButton, "buttonStyle2", 800, 372, 150, 68, "戻る\nReturn"});
    return rows;
}

// The left list is taken by value and extended, so shared lists such as tabs and selected stay
// unchanged. A bare brace list cannot be an operand of +, which is why the cases spell out
// std::vector<Row>{...}.
std::vector<Row> operator+(std::vector<Row> a, const std::vector<Row>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Each case puts main into one menu state, runs a single frame and looks for its rows in that
// pass. Controls that a case does not list are ignored, so a case proves presence and order, not
// that nothing else was drawn.
TEST_F(MenuScreens, EveryControlInItsPlaceAndStyle) {
    const Row ret{kButton, "buttonStyle2", 800, 372, 150, 68, "戻る\nReturn"};
    // The text is left open because this line's content depends on the state; only its place and
    // style matter here.
    const Row notice{kButton, "buttonStyle", 0, 22, 360, 30, nullptr};
    // The roster page is a grid of 70-pixel cells, five across and four down, starting at (0, 70).
    // The portrait number is page * 20 + row * 5 + column + 1, so this cell on page 0 is c001.
    const Row firstCell{kPicture, "buttonStyle2", 0, 70, 70, 70, "portraits/c001.png"};
    // Column 4, row 3 of page 0: 3 * 5 + 4 + 1 = 20. On page 7 the same rule gives c141 for the
    // first cell and c146 for the one below it.
    const Row lastCell{kPicture, "buttonStyle2", 280, 280, 70, 70, "portraits/c020.png"};
    const Row rosterNext{kButton, "buttonStyle2", 260, 350, 90, 70, ">"};
    std::vector<Row> placing;
    // The same five rectangles as the drop targets, but in another style and later in the pass.
    // Both sets are expected while a character is selected in the formation.
    for (int j = 0; j < 5; ++j) placing.push_back({kButton, "skin", 190.0f * float(j), 440, 190, 100, "ここに配置set"});
    // Three tabs, each 115 wide and touching the next: 350, 465, 580. They are expected with and
    // without a selected character.
    const std::vector<Row> tabs = {
        {kButton, "buttonStyle2", 350, 370, 115, 65, "ステータス"},
        {kButton, "buttonStyle2", 465, 370, 115, 65, "スペカ"},
        {kButton, "buttonStyle2", 580, 370, 115, 65, "装備"},
    };
    // The portrait is that of character 2, so this list fits only the cases that set selectb1 to
    // 2.
    const std::vector<Row> selected = {
        {kButton, "buttonStyle", 350, 80, 240, 290, ""},
        {kPicture, "buttonStyle3", 350, 80, 300, 290, "portraits/c002.png"},
    };

    struct Case {
        const char* what;
        // Runs after the loop has reset the page and selection fields, and before the frame. It
        // has to set whatever else its rows depend on, since other fields keep what earlier cases
        // wrote.
        std::function<void(main&)> setUp;
        // In drawing order, because expectDrawn never looks back.
        std::vector<Row> rows;
    };
    // The paging arrows show the ends of each range. Spell card page 2 has both "<" and ">", page
    // 6 only "<"; equipment slot 1 has only ">", slot 5 only "<". The discard case chooses piece
    // 21 on store page 1 and expects it in the first cell, so a store page holds 20. On item page
    // 1, item 41 is in the first cell and item 52, eleven further on, lies one row of ten down and
    // one column right, at (70, 145).
    const Case cases[] = {
        {"menu hub",
         [](main& g) { g.menu = 10; },
         {
             {kButton, "buttonStyle2", 800, 100, 150, 68, "編成\nChara formation"},
             {kButton, "buttonStyle2", 800, 168, 150, 68, "スペカ強化\nSpell card LVUP"},
             {kButton, "buttonStyle2", 650, 236, 150, 68, "装備\nEquipment"},
             {kButton, "buttonStyle2", 800, 236, 150, 68, "アイテム\nItem"},
             {kButton, "buttonStyle2", 650, 168, 150, 68, "ガチャ\nGacha"},
             {kButton, "buttonStyle2", 650, 304, 150, 68, "動画見てコイン入手"},
             {kButton, "buttonStyle2", 800, 304, 150, 68, "MUSIC OFF"},
             {kButton, "buttonStyle", 650, 380, 150, 60, "セーブされました\nhas been saved"},
             ret,
         }},
        {"formation, status tab", [](main& g) { g.menu = 1, g.selectb1 = 2, g.page2 = 0; },
         dropTargetsAndReturn() + std::vector<Row>{notice, firstCell, lastCell, rosterNext} + placing + selected +
             std::vector<Row>{
                 {kPicture, "buttonStyle", 570, 80, 20, 20, "icons/attr1.png"},
                 {kButton, "buttonStyle", 590, 80, 355, 290, nullptr},
             } +
             tabs},
        {"formation, spell card tab", [](main& g) { g.menu = 1, g.selectb1 = 2, g.page2 = 1; },
         selected + std::vector<Row>{{kButton, "buttonStyle", 350, 80, 595, 290, nullptr}} + tabs},
        {"formation, equipment tab, roster page 7",
         [](main& g) { g.menu = 1, g.selectb1 = 2, g.page2 = 2, g.page = 7; },
         std::vector<Row>{
             {kPicture, "buttonStyle2", 0, 70, 70, 70, "portraits/c141.png"},
             {kPicture, "buttonStyle2", 0, 140, 70, 70, "portraits/c146.png"},
             {kButton, "buttonStyle2", 0, 350, 90, 70, "<"},
         } + selected +
             std::vector<Row>{{kButton, "buttonStyle", 550, 80, 395, 300, nullptr}} + tabs},
        {"formation, nothing selected", [](main& g) { g.menu = 1, g.selectb1 = 0; },
         std::vector<Row>{ret, notice, firstCell, rosterNext} + tabs},
        {"spell cards", [](main& g) { g.menu = 2, g.selectb1 = 1, g.page2 = 2, g.csp[1] = 3; },
         std::vector<Row>{ret,
                          notice,
                          firstCell,
                          rosterNext,
                          {kPicture, "buttonStyle", 350, 80, 200, 290, "portraits/c001.png"},
                          {kButton, "buttonStyle", 550, 80, 395, 100, nullptr},
                          {kButton, "buttonStyle2", 650, 200, 150, 70, "強化(残ＳＰ：3)"},
                          {kRepeat, "buttonStyle2", 650, 300, 150, 70, "+10強化(自動)(残ＳＰ：3)"},
                          {kButton, "buttonStyle2", 400, 400, 90, 70, "SPリセット"},
                          {kButton, "buttonStyle2", 550, 200, 90, 70, "<"},
                          {kButton, "buttonStyle2", 850, 200, 90, 70, ">"}}},
        {"spell cards, card 6 past the last level",
         [](main& g) { g.menu = 2, g.selectb1 = 1, g.page2 = 6, g.cspecalv[6] = 10000000; },
         {{kButton, "buttonStyle2", 650, 200, 150, 70, "MAXLVです"},
          {kButton, "buttonStyle2", 400, 400, 90, 70, "SPリセット"},
          {kButton, "buttonStyle2", 550, 200, 90, 70, "<"}}},
        {"level-up", [](main& g) { g.menu = 9, g.selectb1 = 1, g.money = 5000; },
         std::vector<Row>{
             ret,
             notice,
             firstCell,
             rosterNext,
             {kButton, "buttonStyle", 350, 80, 240, 290, ""},
             {kPicture, "buttonStyle3", 350, 80, 300, 290, "portraits/c001.png"},
             {kPicture, "buttonStyle", 530, 80, 20, 20, "icons/attr5.png"},
             {kButton, "buttonStyle", 550, 80, 395, 290, nullptr},
             {kButton, "buttonStyle2", 350, 370, 200, 65, "LVUP費用：5,000"},
             {kButton, "buttonStyle2", 550, 370, 100, 65, "LVUP"}}},
        {"equipment, a worn piece", [](main& g) { g.menu = 3, g.selectb1 = 1, g.page2 = 1, g.csoubi[1] = 7; },
         std::vector<Row>{
             ret,
             notice,
             firstCell,
             rosterNext,
             {kPicture, "buttonStyle", 350, 80, 200, 290, "portraits/c001.png"},
             {kButton, "buttonStyle", 550, 80, 395, 100, nullptr},
             {kButton, "buttonStyle2", 650, 300, 150, 70, "外す"},
             {kButton, "buttonStyle2", 850, 300, 90, 70, ">"}}},
        {"equipment, the store full",
         [](main& g) { g.menu = 3, g.selectb1 = 1, g.page2 = 5, g.csoubi[5] = 7, g.soubino[100] = 1; },
         {{kButton, "buttonStyle2", 650, 200, 150, 70, "装備がいっぱいです"},
          {kButton, "buttonStyle2", 550, 300, 90, 70, "<"}}},
        {"equipment, an empty slot",
         [](main& g) { g.menu = 3, g.selectb1 = 1, g.page2 = 2, g.csoubi[2] = 0, g.selectb3 = 0; },
         {{kButton, "buttonStyle2", 650, 300, 150, 70, "装備"},
          {kButton, "buttonStyle2", 550, 300, 90, 70, "<"},
          {kButton, "buttonStyle2", 850, 300, 90, 70, ">"}}},
        {"chooser, a piece chosen for an empty slot",
         [](main& g) { g.menu = 30, g.selectb1 = 1, g.page2 = 2, g.csoubi[2] = 0, g.soubino[1] = 5, g.selectb3 = 1; },
         {ret,
          {kButton, "buttonStyle2", 650, 300, 150, 70, "装備する"},
          {kPicture, "buttonStyle2", 0, 70, 70, 70, nullptr},
          {kButton, "buttonStyle3", 0, 70, 70, 70, "☆*3"},
          {kButton, "skin", 0, 70, 70, 70, "選択中"},
          {kButton, "buttonStyle2", 650, 380, 150, 70, "キャンセル"},
          {kButton, "buttonStyle2", 260, 350, 90, 70, ">"},
          {kButton, "buttonStyle2", 0, 450, 90, 70, "装備レアソート"},
          {kButton, "buttonStyle2", 150, 450, 90, 70, "選択中装備を捨てる"},
          {kButton, "buttonStyle", 550, 180, 395, 100, nullptr}}},
        {"chooser, discard confirmation on store page 2",
         [](main& g) { g.menu = 31, g.page3 = 1, g.soubino[21] = 5, g.selectb3 = 21; },
         {ret,
          {kButton, "buttonStyle3", 0, 70, 70, 70, "☆*3"},
          {kButton, "skin", 0, 70, 70, 70, "選択中"},
          {kButton, "buttonStyle2", 650, 380, 150, 70, "キャンセル"},
          {kButton, "buttonStyle2", 0, 350, 90, 70, "<"},
          {kButton, "buttonStyle2", 260, 350, 90, 70, ">"},
          {kButton, "buttonStyle2", 0, 450, 90, 70, "装備レアソート"},
          {kButton, "buttonStyle2", 150, 450, 90, 70, "選択中装備を捨てる"},
          {kButton, "buttonStyle2", 250, 450, 150, 70, "本当に捨ててもいいですか？\n＞捨てる"},
          {kButton, "buttonStyle", 550, 180, 395, 100, nullptr}}},
        {"items, page 2", [](main& g) { g.menu = 4, g.page = 1, g.selectb1 = 2, g.itemno[41] = 1, g.itemno[52] = 1; },
         dropTargetsAndReturn() +
             std::vector<Row>{{kPicture, "buttonStyle2", 0, 70, 70, 70, nullptr},
                              {kPicture, "buttonStyle2", 70, 145, 70, 70, nullptr},
                              {kButton, "buttonStyle", 10, 370, 400, 70, nullptr},
                              {kButton, "buttonStyle", 250, 400, 150, 40, "↓使用キャラを選んでください"},
                              {kButton, "buttonStyle2", 420, 370, 90, 70, "<"},
                              {kButton, "buttonStyle2", 520, 370, 90, 70, ">"}}},
        {"gacha, banner 2 with a result",
         [](main& g) { g.menu = 5, g.page = 1, g.coin = 100, g.poptext = "結果"; },
         {ret,
          {kButton, "buttonStyle2", 100, 100, 250, 100, nullptr},
          {kButton, "buttonStyle2", 150, 200, 150, 68, "コイン10枚で1回回す"},
          {kButton, "buttonStyle2", 150, 300, 150, 68, "コイン100枚で10回回す"},
          {kButton, "buttonStyle", 450, 100, 300, 300, "結果"},
          {kButton, "buttonStyle2", 10, 100, 90, 70, "<"},
          {kButton, "buttonStyle2", 350, 100, 90, 70, ">"}}},
        {"advert, none loaded yet",
         [](main& g) { g.menu = 6, g.nen = 0; },
         {ret, {kButton, "skin", 800, 236, 150, 68, "動画準備中"}}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        // Only these fields and poptext are put back. Values such as csoubi, soubino, csp and
        // money last into the following cases: soubino[100] stays set after the full store case,
        // for example. A new case, or a change of order, must allow for that.
        m->page = m->page2 = m->page3 = m->selectb1 = m->selectb3 = 0;
        m->poptext = "";
        k.setUp(*m);
        frame();
        expectDrawn(k.rows);
        // A frame with no menu open lies between two cases, so each one goes into its menu from 0
        // and not straight from the previous menu.
        m->menu = 0;
        frame();
    }
}

// The counterpart of the last case above: the same rectangle in menu 6, but with n1 set the button
// has another style and another text.
TEST_F(MenuScreens, AnAdvertOnceLoadedIsOfferedInTheInformationStyle) {
    adreward* ad = adrewardOf(*m);
    ASSERT_NE(ad, nullptr);
    // Set by hand in place of a finished load, so the test needs no advert service.
    ad->n1 = 1;
    m->menu = 6;
    frame();
    expectDrawn({{kButton, "buttonStyle", 800, 236, 150, 68, "動画を見てコイン入手"}});
    // The offer takes the place of the waiting label; the two must not be drawn together.
    EXPECT_EQ(controlsShowing("動画準備中"), 0);
}

// The button's label names what a click will do, so "MUSIC OFF" is shown while musicon is 0 and
// the music plays, and "MUSIC ON" while it is 1.
TEST_F(MenuScreens, MusicSwitchStopsEveryTuneAndRestartsFieldMusicOne) {
    m->menu = 10;
    m->musicon = 0;
    m->mapno = 121;  // a dungeon floor with its own tune
    // Starts tune 2, so that the restart at the end can be told apart from simply resuming what
    // was playing.
    musicons(*m, 2);
    // Without this check the "stopped" expectations below could pass because nothing had ever
    // started.
    ASSERT_TRUE(playing(2));
    frame();
    ASSERT_TRUE(clickText("MUSIC OFF"));
    EXPECT_EQ(m->musicon, 1);
    // All three tunes are checked, not just the one that was playing.
    for (int t = 1; t <= 3; ++t) EXPECT_FALSE(playing(t)) << "tune " << t;
    EXPECT_EQ(controlsShowing("MUSIC ON"), 1) << "the other label in the same pass";
    ASSERT_TRUE(clickText("MUSIC ON"));
    EXPECT_EQ(m->musicon, 0);
    // Tune 2 was playing before the switch, yet tune 1 comes back, and the checks below make sure
    // that it plays without the other two.
    EXPECT_TRUE(playing(1)) << "field music 1 whatever the map";
    EXPECT_FALSE(playing(2));
    EXPECT_FALSE(playing(3));
}

}  // namespace
}  // namespace yoi
