// The character screens: the common part, formation, spell cards and the level-up screen.
#include <string>

#include "core/ids.h"
#include "core/main.h"
#include "core/sound.h"
#include "core/numfmt.h"
#include "growth/charaste.h"
#include "growth/growth.h"
#include "platform/services.h"
#include "screens/feedback.h"
#include "screens/gui_steps.h"
#include "screens/menu_screens.h"
#include "screens/screen.h"

namespace yoi::screens {

namespace {

constexpr int kRosterLast = 146;  // the grid offers 1..146; 147..149 are never placed from it
// Pages count from 0 with 20 cells each, so page 7 begins at 141 and shows 141 to 146.
constexpr int kRosterLastPage = 7;

// Number 0 fails here: it marks an empty party slot, so code that has passed this test can index
// the character tables with c.
bool isChar(int c) { return c >= 1 && c < charaste::kChars; }
std::size_t at(int i) { return std::size_t(i); }

// Without the tables, or with a number that is no character, this falls back to picture 0 instead
// of indexing czoku.
platform::Texture attributeIcon(const main& m, int s) {
    return pictureAt(m.ztexture, m.cs && isChar(s) ? m.cs->czoku[at(s)] : 0);
}
// The result is a reference, so the empty fallback must be static to outlive the call.
const std::string& equipName(const main& m, int e) {
    static const std::string none;
    return m.cs && e >= 0 && e < charaste::kEquip ? m.cs->soubiname[at(e)] : none;
}

// Name, boosts, species, level and the seven statistics, shared by formation and level-up.
// `shown`: as drawn, the race named as such after the boosts ("灯坂 かこ(+0)　種族:人").
std::string statusText(const main& m, int s, bool shown = false) {
    const auto k = at(s);
    // Dereferenced without a check: callers test m.cs before asking for the text.
    const charaste& t = *m.cs;
    // Each statistic is the sum of the character's own value and its raise, so catk 120 with
    // catkup 30 gives one ATK figure of 150.
    return t.cname[k] + "(+" + std::to_string(m.mplas[k]) + ")" + (shown ? "\u3000種族:" : "") + t.csyu[k] +
           "\nLV:" + fmtG(m.clv[k]) + "\n" + pointsText(m, k) + "\nATK:" + fmtN0(m.catk[k] + m.catkup[k]) +
           "\nDEF:" + fmtN0(m.cdef[k] + m.cdefup[k]) + "\nAGI:" + fmtN0(m.cagi[k] + m.cagiup[k]) +
           "\nINT:" + fmtN0(m.cint[k] + m.cintup[k]) + "\nLUK:" + fmtN0(m.cluk[k] + m.clukup[k]);
}

// Name, description, power and cost of spell card k.
std::string cardText(const main& m, int k) {
    // k is the flat card number 6 * s - 6 + n, not the card's place 1 to 6 within its character.
    const charaste& t = *m.cs;
    return t.skillname[at(k)] + "\n" + t.skillsetu[at(k)] + fmtG(m.skillap[at(k)]) + " 消費MP" + fmtG(m.skillmp[at(k)]);
}

}  // namespace

// Draws the header and the portrait grid. A click leaves its character in selectb1, which the
// formation, spell card and level-up screens read as their subject.
void characterCommon(main& m) {
    platform::Gui& g = *m.svc().gui;
    g.button(m.R(0, 22, 360, 30), m.poptext, headerStyle(m));
    // The level-up screen opens with no notice: its header says what the screen is for.
    if (m.poptext.empty() && m.menu == menus::kLevelUp) g.showAs("資金でキャラのレベルを上げられます");
    lvcatchup(m);
    for (int r = 0; r < 4; ++r)
        for (int k = 0; k < 5; ++k) {
            // Numbers run from 1 along the rows: page 2, row 1, column 3 gives 40 + 5 + 3 + 1 =
            // 49.
            const int n = 20 * m.page + 5 * r + k + 1;
            if (n < 1 || n > kRosterLast) continue;
            if (g.button(m.R(70.0f * float(k), 70.0f * float(r) + 70, 70, 70), portrait(m, n), m.buttonStyle2))
                m.selectb1 = n;
        }
    // The grid above is already drawn with the old page, so a turn shows on the next pass.
    if (m.page > 0 && g.button(m.R(0, 350, 90, 70), "<", m.buttonStyle2)) m.page -= 1;
    if (m.page < kRosterLastPage && g.button(m.R(260, 350, 90, 70), ">", m.buttonStyle2)) m.page += 1;
}

// Shows the selected character in one of three tabs chosen by page2: 0 status, 1 spell cards, 2
// equipment. With nobody selected only the tab buttons appear.
void formationScreen(main& m) {
    platform::Gui& g = *m.svc().gui;
    const int s = m.selectb1;
    if (s > 0 && isChar(s) && m.cs) {
        // The click results are dropped on purpose: formationDrop does the placing, by slot number
        // 1 to 5.
        for (int j = 0; j < 5; ++j) g.button(m.R(190.0f * float(j), 440, 190, 100), "ここに配置set");
        g.button(m.R(350, 80, 240, 290), "", m.buttonStyle);
        g.button(m.R(350, 80, 300, 290), portrait(m, s), m.buttonStyle3);
        const auto k = at(s);
        if (m.page2 == 0) {
            g.button(m.R(570, 80, 20, 20), attributeIcon(m, s), m.buttonStyle);
            // The experience still missing is ten times the level less what is held: level 12 with
            // 45 exp leaves 120 - 45 = 75.
            g.button(m.R(590, 80, 355, 290),
                     statusText(m, s) + "\nLVUPまで残" + fmtN0(m.clv[k] * 10 - m.cexp[k]) + "exp", m.buttonStyle);
            g.showAs(statusText(m, s, true) + "\nLVUPまで残" + fmtN0(m.clv[k] * 10 - m.cexp[k]) + "exp");
        } else if (m.page2 == 1) {
            std::string list;
            // Cards lie six to a character in one flat array counted from 1: character 3, card 2
            // is 18 - 6 + 2 = 14.
            for (int n = 1; n <= 6; ++n)
                list += (n == 1 ? "スペカ1:" : "\n" + std::to_string(n) + ":") + cardText(m, 6 * s - 6 + n);
            g.button(m.R(350, 80, 595, 290), list, m.buttonStyle);
        } else if (m.page2 == 2) {
            std::string list;
            // Equipment uses the same stride of six as the cards, but only the first five places
            // of each block are listed.
            for (int n = 1; n <= 5; ++n)
                list += (n == 1 ? "" : "\n") + ("装備" + std::to_string(n) + ":") +
                        equipName(m, m.csoubi[at(6 * s - 6 + n)]);
            g.button(m.R(550, 80, 395, 300), list, m.buttonStyle);
        }
    }
    if (g.button(m.R(350, 370, 115, 65), "ステータス", m.buttonStyle2)) m.page2 = 0;
    if (g.button(m.R(465, 370, 115, 65), "スペカ", m.buttonStyle2)) m.page2 = 1;
    if (g.button(m.R(580, 370, 115, 65), "装備", m.buttonStyle2)) m.page2 = 2;
}

// Puts the selected character into a party slot. Whoever stood there is overwritten, not swapped:
// moving 7 from slot 2 onto 9 in slot 4 leaves slot 2 empty and 9 out of the party.
void formationDrop(main& m, int slot) {
    const int s = m.selectb1;
    if (!isChar(s) || slot < 1 || slot > 5) return;
    // A character stands in one slot only: moving it empties the slot it came from.
    for (int j = 1; j <= 5; ++j)
        if (m.mno[at(j)] == s) m.mno[at(j)] = 0;
    // Must follow the loop above, which would otherwise empty the new slot as well. Dropping a
    // character on its own slot clears it and then writes it back.
    m.mno[at(slot)] = s;
    refreshParty(m);
    // Only the note needs the name table; the placing itself works without it.
    if (m.cs) m.svc().gui->note(m.cs->cname[at(s)] + "を" + std::to_string(slot) + "番目に配置しました");
}

// Here page2 is the card number 1 to 6, not a tab as in formation; a value left outside that range
// draws nothing.
void spellCardScreen(main& m) {
    const int s = m.selectb1, n = m.page2;
    if (!isChar(s) || n < 1 || n > 6 || !m.cs) return;
    platform::Gui& g = *m.svc().gui;
    const int k = 6 * s - 6 + n;
    g.button(m.R(350, 80, 200, 290), portrait(m, s), bustStyle(m));
    g.button(m.R(550, 80, 395, 100), "スペカ" + std::to_string(n) + cardText(m, k), m.buttonStyle);
    if (m.cspecalv[at(k)] <= kSpecaMaxLv) {
        // Without points the raise is still offered and does nothing: it shows shaded and says why.
        const bool none = !(m.csp[at(s)] > 0);
        const bool one = g.button(m.R(650, 200, 150, 70), "強化(残ＳＰ：" + fmtG(m.csp[at(s)]) + ")", m.buttonStyle2);
        // Called even when not pressed, because cannotAct also draws the shade.
        if (none) cannotAct(m, one, m.R(650, 200, 150, 70), kNoSkillPoints);
        else if (one) specaup(m, s, n);
        // Held down, it raises the card on every pass.
        const bool few = !(m.csp[at(s)] > 10);
        const bool ten =
            g.repeatButton(m.R(650, 300, 150, 70), "+10強化(自動)(残ＳＰ：" + fmtG(m.csp[at(s)]) + ")", m.buttonStyle2);
        if (few) cannotAct(m, ten, m.R(650, 300, 150, 70), kNoSkillPoints);
        else if (ten) specaup10(m, s, n);
    }
    // The level is read again after the raises, so a raise that passes the maximum shows this
    // label in the same pass.
    if (m.cspecalv[at(k)] > kSpecaMaxLv) g.button(m.R(650, 200, 150, 70), "MAXLVです", m.buttonStyle2);
    if (g.button(m.R(400, 400, 90, 70), "SPリセット", m.buttonStyle2)) spreset(m, s);
    // These two keep page2 within 1 to 6. n and k were taken at the top, so the new card appears
    // on the next pass.
    if (m.page2 > 1 && g.button(m.R(550, 200, 90, 70), "<", m.buttonStyle2)) m.page2 -= 1;
    if (m.page2 <= 5 && g.button(m.R(850, 200, 90, 70), ">", m.buttonStyle2)) m.page2 += 1;
}

void levelUpScreen(main& m) {
    const int s = m.selectb1;
    if (!isChar(s) || !m.cs) return;
    platform::Gui& g = *m.svc().gui;
    g.button(m.R(350, 80, 240, 290), "", m.buttonStyle);
    g.button(m.R(350, 80, 300, 290), portrait(m, s), m.buttonStyle3);
    g.button(m.R(530, 80, 20, 20), attributeIcon(m, s), m.buttonStyle);
    g.button(m.R(550, 80, 395, 290), statusText(m, s), m.buttonStyle);
    g.showAs(statusText(m, s, true));
    // Drawn before the purchase below, so on the pass of a click it still shows the price being
    // paid.
    g.button(m.R(350, 370, 200, 65), "LVUP費用：" + fmtN0Int(lvupprice(m, s)), m.buttonStyle2);
    if (lvupoffered(m, s) && g.button(m.R(550, 370, 100, 65), "LVUP", m.buttonStyle2)) {
        lvupbuy(m, s);
        sound(m, "levelup");
    }
    // The offer is asked for again after the purchase: if that used up the money, the dimmed
    // button takes the place at once.
    refusedAt(m, lvupoffered(m, s), m.R(550, 370, 100, 65), "LVUP", m.buttonStyle2, kNoMoney);
}

}  // namespace yoi::screens
