// The equipment screen and chooser, and the item screen.
#include <string>

#include "core/ids.h"
#include "core/main.h"
#include "growth/charaste.h"
#include "growth/growth.h"
#include "growth/wrap.h"
#include "platform/services.h"
#include "screens/feedback.h"
#include "screens/gui_steps.h"
#include "screens/screen.h"

namespace yoi::screens {

namespace {

constexpr int kItemsShown = 240;  // 6 pages of 40
constexpr int kItemLastPage = 5;
constexpr int kStoreLastPage = 4;  // 5 pages of 20 store slots

std::size_t at(int i) { return std::size_t(i); }
bool isChar(int c) { return c >= 1 && c < charaste::kChars; }
// Unlike characters, 0 is a valid index here; it is also the number an empty equipment slot holds.
bool isEquip(int e) { return e >= 0 && e < charaste::kEquip; }

// "name (+level)\ndescription N％ＵＰ" of piece e at enhancement level lv.
std::string pieceText(const main& m, int e, int lv) {
    // An unknown piece number is shown as entry 0 rather than read past the tables. The caller
    // must have checked m.cs.
    if (!isEquip(e)) e = 0;
    const charaste& t = *m.cs;
    // The plus shown is one below the stored level, while the bonus is worked out from the stored
    // level itself: level 3 reads (+2).
    return t.soubiname[at(e)] + " (+" + std::to_string(wrapSub(lv, 1)) + ")\n" + t.soubisetu[at(e)] +
           std::to_string(soubibonus(t, e, lv)) + "％ＵＰ";
}

}  // namespace

// Shows place page2 (1 to 5) of the selected character. selectb3 carries the store slot picked in
// the chooser and decides whether an empty place offers choosing or fitting.
void equipmentScreen(main& m) {
    const int s = m.selectb1, n = m.page2;
    if (!isChar(s) || n < 1 || n > 5 || !m.cs) return;
    platform::Gui& g = *m.svc().gui;
    const auto k = at(6 * s - 6 + n);
    // A snapshot for the text and the two offers on an empty place; the removal part below reads
    // csoubi again, so it sees a piece fitted in this pass.
    const int d = m.csoubi[k];
    g.button(m.R(350, 80, 200, 290), portrait(m, s), bustStyle(m));
    g.button(m.R(550, 80, 395, 100), "装備" + std::to_string(n) + pieceText(m, d, m.csoubilv[k]), m.buttonStyle);
    if (d == 0 && m.selectb3 == 0 && g.button(m.R(650, 300, 150, 70), "装備", m.buttonStyle2))
        m.menu = menus::kEquipChooser;
    if (d == 0 && m.selectb3 > 0 && g.button(m.R(650, 300, 150, 70), "装備する", m.buttonStyle2)) {
        soubiin(m, int(k), m.selectb3);
        // A pick left standing would make the next empty place offer to fit from a store slot
        // whose content may have changed.
        m.selectb3 = 0;
        m.menu = menus::kEquipment;
    }
    if (m.csoubi[k] != 0) {
        // The last store slot stands for the whole store: while it is occupied, taking a piece off
        // is not offered and the full notice shows instead.
        if (m.soubino[kSoubiSlots] == 0 && g.button(m.R(650, 300, 150, 70), "外す", m.buttonStyle2)) {
            soubiout(m, int(k));
            m.menu = menus::kEquipChooser;  // straight on to a replacement
        }
        if (m.soubino[kSoubiSlots] != 0) g.button(m.R(650, 200, 150, 70), "装備がいっぱいです", m.buttonStyle2);
    }
    if (m.page2 > 1 && g.button(m.R(550, 300, 90, 70), "<", m.buttonStyle2)) m.page2 -= 1;
    if (m.page2 <= 4 && g.button(m.R(850, 300, 90, 70), ">", m.buttonStyle2)) m.page2 += 1;
}

// Draws the store as a grid and keeps the picked slot number in selectb3, where equipmentScreen
// finds it.
void equipmentChooser(main& m) {
    if (!m.cs) return;
    platform::Gui& g = *m.svc().gui;
    for (int r = 0; r < 4; ++r)
        for (int j = 0; j < 5; ++j) {
            // Store slots count from 1: page 3, row 2, column 1 is 60 + 10 + 1 + 1 = 72.
            const int q = 20 * m.page3 + 5 * r + j + 1;
            if (q < 1 || q > kSoubiSlots || m.soubino[at(q)] <= 0) continue;
            const int e = isEquip(m.soubino[at(q)]) ? m.soubino[at(q)] : 0;
            const platform::Rect cell = m.R(70.0f * float(j), 70.0f * float(r) + 70, 70, 70);
            // Equipment pictures start at 10 in the texture list, so a soubisyu of 3 draws picture
            // 13.
            if (g.button(cell, pictureAt(m.ztexture, m.cs->soubisyu[at(e)] + 10), m.buttonStyle2)) m.selectb3 = q;
            // This mark covers the same cell as the picture, so both buttons set the pick and it
            // does not matter which takes the click.
            if (g.button(cell, "☆*" + std::to_string(m.cs->soubirea[at(e)]), cornerMarkStyle(m))) m.selectb3 = q;
            if (q == m.selectb3) g.button(cell, "選択中");
        }
    if (g.button(m.R(650, 380, 150, 70), "キャンセル", m.buttonStyle2)) {
        m.menu = menus::kEquipment;
        // Without a pick, equipmentScreen offers the chooser again instead of fitting.
        m.selectb3 = 0;
    }
    if (m.page3 > 0 && g.button(m.R(0, 350, 90, 70), "<", m.buttonStyle2)) m.page3 -= 1;
    if (m.page3 < kStoreLastPage && g.button(m.R(260, 350, 90, 70), ">", m.buttonStyle2)) m.page3 += 1;
    // The selection keeps its slot number, which may now hold another piece.
    if (g.button(m.R(0, 450, 90, 70), "装備レアソート", m.buttonStyle2)) soubisort(m);
    // Only asks: the menu change brings up the confirming button below in this same pass, and that
    // one discards.
    if (m.selectb3 > 0 && g.button(m.R(150, 450, 90, 70), "選択中装備を捨てる", m.buttonStyle2))
        m.menu = menus::kEquipDiscard;
    if (m.menu == menus::kEquipDiscard &&
        g.button(m.R(250, 450, 150, 70), "本当に捨ててもいいですか？\n＞捨てる", m.buttonStyle2)) {
        soubisute(m, m.selectb3);
        m.menu = menus::kEquipChooser;
    }
    // The upper bound protects the store arrays. An empty slot shows the text of entry 0.
    if (m.selectb3 > 0 && m.selectb3 <= kSoubiSlots)
        g.button(m.R(550, 180, 395, 100), pieceText(m, m.soubino[at(m.selectb3)], m.soubilv[at(m.selectb3)]),
                 m.buttonStyle);
}

void itemScreen(main& m) {
    if (!m.cs) return;
    platform::Gui& g = *m.svc().gui;
    for (int r = 0; r < 4; ++r)
        for (int j = 0; j < 10; ++j) {
            // Forty cells to a page, counted from 1: page 1, row 2, column 3 is 40 + 20 + 3 + 1 =
            // 64.
            const int n = 40 * m.page + 10 * r + j + 1;
            if (n < 1 || n > kItemsShown || m.itemno[at(n)] <= 0) continue;
            if (g.button(m.R(70.0f * float(j), 75.0f * float(r) + 70, 70, 70), m.itemtexture[at(n)], m.buttonStyle2))
                m.selectb1 = n;
        }
    const int n = m.selectb1;
    // The count is not tested, so the text stays when the last of an item is used and then shows
    // 0.
    if (n > 0 && n < charaste::kItems) {
        g.button(m.R(10, 370, 400, 70),
                 m.cs->itemname[at(n)] + "\n" + m.cs->itemsetu[at(n)] + "\n所持数:" + std::to_string(m.itemno[at(n)]),
                 m.buttonStyle);
        // Drawn in two lines, the count beside the name, so the description keeps a readable size.
        g.showAs(m.cs->itemname[at(n)] + "（所持数:" + std::to_string(m.itemno[at(n)]) + "）\n" +
                 m.cs->itemsetu[at(n)]);
        // Only items 1 to 9 ask for a character to be chosen.
        if (n <= 9) g.button(m.R(250, 400, 150, 40), "↓使用キャラを選んでください", m.buttonStyle);
    }
    if (m.page > 0 && g.button(m.R(420, 370, 90, 70), "<", m.buttonStyle2)) m.page -= 1;
    if (m.page < kItemLastPage && g.button(m.R(520, 370, 90, 70), ">", m.buttonStyle2)) m.page += 1;
}

// The selection stays, so each further click uses the same item again.
void itemDrop(main& m, int slot) {
    const int n = m.selectb1;
    // A slot outside 1 to 5 becomes 0, which isChar rejects below, so a drop beside the party
    // gives no refusal.
    const int c = slot >= 1 && slot <= 5 ? m.mno[at(slot)] : 0;
    // A consumable that cannot help the member it is dropped on stays in the bag, and the player hears why.
    if (!itemuse(m, n, slot) && isChar(c) && n >= 1 && n <= kConsumables && m.itemno[at(n)] > 0) refuse(m, kNoEffect);
}

}  // namespace yoi::screens
