// The forge counter of map 15 and the forge screens: enhancing a stored piece with a material, selling
// the picked piece or the whole store after a confirmation.
#include <string>

#include "core/ids.h"
#include "core/main.h"
#include "core/mains.h"
#include "core/numfmt.h"
#include "growth/charaste.h"
#include "growth/growth.h"
#include "persistence/data.h"
#include "platform/services.h"
#include "screens/feedback.h"
#include "screens/gui_steps.h"
#include "screens/screen.h"
#include "story/text.h"

namespace yoi::screens {

namespace {

constexpr int kForgeTalk = 1002;
constexpr int kLastPage = 6;  // pages 5 and 6 reach past the store's 100 slots and stay empty

std::size_t at(int i) { return std::size_t(i); }
// A slot outside the store, or a piece number outside the tables, gives 0, so the result can index
// the equipment tables unchecked.
int equipOf(const main& m, int q) {
    const int d = q >= 0 && at(q) < m.soubino.size() ? m.soubino[at(q)] : 0;
    return d >= 0 && d < charaste::kEquip ? d : 0;
}
int levelOf(const main& m, int q) { return q >= 0 && at(q) < m.soubilv.size() ? m.soubilv[at(q)] : 0; }

// "name (+shown level )\ndescription bonus％ＵＰ" of piece d at level lv, the plus showing `plus`.
std::string pieceText(const main& m, int d, int plus, int lv) {
    // plus and lv come separately because the shown plus is one less than the level: a level 4
    // piece passes 3 and 4, and its preview after enhancement 4 and 5.
    const charaste& t = *m.cs;
    return t.soubiname[at(d)] + " (+" + fmtInt(plus) + " )\n" + t.soubisetu[at(d)] + fmtInt(soubibonus(t, d, lv)) +
           "％ＵＰ";
}

platform::Texture kindIcon(const main& m, int d) { return pictureAt(m.ztexture, m.cs->soubisyu[at(d)] + 10); }

// selectb3 is the piece to enhance and selectb4 the material. Pieces and levels are read once at
// the top, so the panels show the state before a click in this pass.
void enhancePanels(main& m, platform::Gui& g) {
    const int s = m.selectb3, k = m.selectb4;
    const int d = equipOf(m, s), e = equipOf(m, k);
    const int ls = levelOf(m, s), lk = levelOf(m, k);
    if (s > 0) g.button(m.R(450, 100, 395, 80), pieceText(m, d, ls - 1, ls), m.buttonStyle);
    // Without a material there is no preview, price or enhancement, only the panel of the picked
    // piece.
    if (k <= 0) return;
    g.button(m.R(450, 190, 395, 80), "強化に使用する素材\n" + pieceText(m, e, lk - 1, lk), m.buttonStyle);
    g.button(m.R(450, 280, 395, 80), "強化後\n" + pieceText(m, d, ls, ls + 1), m.buttonStyle);
    const int price = kyoukahi(m, s);
    const std::string head = "強化費用：" + fmtInt(price) + "\n強化成功確率：" + fmtInt(m.wr) + "%\n";
    // The order of the tests matters: the button exists only when the price can be paid, kyouka
    // runs only on a click, and the save follows only when kyouka returns true.
    if (m.money >= float(price) && g.button(m.R(450, 380, 250, 100), head + "強化する", m.buttonStyle2) && kyouka(m) &&
        m.dat)
        m.dat->savedate();
    // read after the enhancement: the same pass shows the shortfall it may have left
    if (m.money < float(price)) {
        const bool pressed = g.button(m.R(450, 380, 250, 100), head + "強化費用不足です", m.buttonStyle2);
        cannotAct(m, pressed, m.R(450, 380, 250, 100), kNoMoney);
    }
}

void storeGrid(main& m, platform::Gui& g) {
    for (int r = 0; r < 4; ++r)
        for (int j = 0; j < 5; ++j) {
            const int q = 20 * m.page3 + 5 * r + j + 1;
            if (q < 1 || at(q) >= m.soubino.size() || m.soubino[at(q)] <= 0) continue;
            const int d = equipOf(m, q);
            const platform::Rect cell = m.R(70.0f * float(j), 70.0f * float(r) + 70, 70, 70);
            // The grid does not set the picks itself; soubipick handles the click, and the marks
            // below read selectb3 and selectb4 afterwards.
            if (g.button(cell, kindIcon(m, d), m.buttonStyle2)) soubipick(m, q);
            g.button(cell, "☆*" + fmtInt(m.cs->soubirea[at(d)]), cornerMarkStyle(m));
            if (q == m.selectb3) g.button(cell, "選択中");
            if (q == m.selectb4) g.button(cell, "素材に\nする");
        }
}

}  // namespace

// Offers talk and the forge only on the field with no story running.
void forgeCounter(main& m) {
    if (m.storyon != 0 || m.menu != menus::kField) return;
    platform::Gui& g = *m.svc().gui;
    if (g.button(m.R(650, 304, 150, 68), "話す", m.buttonStyle2) && m.tx) m.tx->storyon(kForgeTalk);
    if (g.button(m.R(650, 372, 150, 68), "装備強化/売却", m.buttonStyle2)) {
        m.menu = menus::kForge;
        if (m.ms) m.ms->storyon = holds::kMenu;
        // selectb3 is shared with the equipment chooser, so a pick left from there must not open
        // the forge with a piece already chosen.
        clearPicks(m);
    }
}

// Runs for the forge menu and both of its sale confirmations. The panels come before the grid, so
// a piece picked in this pass appears in them on the next one.
void forgeScreens(main& m) {
    if (!m.cs) return;
    platform::Gui& g = *m.svc().gui;
    enhancePanels(m, g);
    // The notice is its own close button: a click empties the text and it is gone on the next
    // pass.
    if (!m.poptext.empty() && g.button(m.R(300, 450, 300, 100), m.poptext, m.buttonStyle2)) m.poptext = "";
    storeGrid(m, g);

    // Also the way out of a sale confirmation, since it sets the menu back to the plain forge.
    if (g.button(m.R(650, 480, 150, 70), "キャンセル", m.buttonStyle2)) {
        clearPicks(m);
        m.menu = menus::kForge;
    }
    if (m.page3 > 0 && g.button(m.R(0, 350, 90, 70), "<", m.buttonStyle2)) m.page3 -= 1;
    if (m.page3 < kLastPage && g.button(m.R(260, 350, 90, 70), ">", m.buttonStyle2)) m.page3 += 1;
    if (g.button(m.R(0, 450, 90, 70), "装備レアソート", m.buttonStyle2)) {
        // Picks are slot numbers, and sorting moves pieces between slots; kept picks could then
        // name other pieces for sale or as material.
        clearPicks(m);
        soubisort(m);
    }
    // Selling one needs a picked piece and no material, selling all needs no pick at all, so these
    // two buttons never share their place.
    if (m.selectb3 > 0 && m.selectb4 == 0 && g.button(m.R(150, 450, 90, 70), "選択中装備を売る", m.buttonStyle2))
        m.menu = menus::kForgeSellOne;
    if (m.selectb3 == 0 && m.selectb4 == 0 && g.button(m.R(150, 450, 90, 70), "未装備品全売却", m.buttonStyle2)) {
        m.menu = menus::kForgeSellAll;
        // The sum is taken once, when the question is asked, and the confirming button shows this
        // stored amount.
        m.soubisell = soubisellsum(m);
    }
    // The material is tested again because one can be picked after the question; the offer then
    // hides.
    if (m.menu == menus::kForgeSellOne && m.selectb4 == 0 &&
        g.button(m.R(250, 450, 150, 70), fmtInt(soubine(m, m.selectb3)) + "で売れます\n＞売る", m.buttonStyle2)) {
        sellone(m);
        // Ends the pass after the sale, so the sell-all question below is not reached with the
        // state the sale left.
        return;
    }
    if (m.menu == menus::kForgeSellAll && m.selectb4 == 0 &&
        g.button(m.R(250, 450, 150, 70), fmtInt(m.soubisell) + "で売れます\n＞売る", m.buttonStyle2))
        sellall(m);
}

}  // namespace yoi::screens
