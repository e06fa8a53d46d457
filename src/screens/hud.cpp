// The field HUD: the wallet box, the party strip, the field buttons and "戻る\nReturn".
#include "screens/hud.h"

#include <string>

#include "battle/battle.h"
#include "core/ids.h"
#include "core/main.h"
#include "core/numfmt.h"
#include "field/field.h"
#include "core/mains.h"
#include "growth/charaste.h"
#include "persistence/data.h"
#include "platform/services.h"
#include "screens/battle_feel.h"
#include "screens/gui_steps.h"
#include "screens/screen.h"
#include "story/text.h"

namespace yoi::screens {

namespace {

bool inTable(int c) { return c >= 1 && c < charaste::kChars; }

// A style's text without its panel, for text laid over a panel drawn just before it.
platform::GuiStyle textOnly(platform::GuiStyle s) {
    s.drawBackground = false;
    return s;
}

// Where the notice is drawn on the field: inside a dungeon always; elsewhere unless a window that shows the
// notice itself is open (a shop, a quest board, the tower's controls).
bool fieldNotice(const main& m) {
    if (m.poptext.empty()) return false;
    return m.danjon > 0 || (m.mise == 0 && m.dquestno == 0 && !maps::isTower(m.mapno));
}

}  // namespace

void wallet(main& m) {
    m.svc().gui->button(m.R(0, 0, 360, 70), "資金money:" + fmtN0(m.money) + "\nコインcoin:" + fmtN0Int(m.coin),
                        m.buttonStyle);
}

void partyStrip(main& m) {
    platform::Gui& g = *m.svc().gui;
    const platform::GuiStyle pointsStyle = textOnly(m.buttonStyle);
    for (int i = 1; i <= 5; ++i) {
        const float x = 190.0f * float(i - 1);
        const int c = m.mno[std::size_t(i)];
        if (m.selectb1 > 0 && (m.menu == menus::kFormation || m.menu == menus::kItems) &&
            g.button(m.R(x, 440, 190, 100), "", m.buttonStyle3)) {
            if (m.menu == menus::kFormation) formationDrop(m, i);
            else itemDrop(m, i);
        }
        const bool shown =
            m.menu == menus::kFormation || m.menu == menus::kItems || m.menu == menus::kHub || m.battleon >= 1;
        if (!inTable(c) || !shown) continue;
        const auto k = std::size_t(c);
        const platform::Color tint = g.tint();
        if (memberHit(m, i)) g.setTint({1.0f, 0.45f, 0.4f, tint.a});
        g.button(m.R(x, 440, 50, 50), portrait(m, c), m.buttonStyle2);
        g.setTint(tint);
        g.button(m.R(x + 50, 440, 140, 50),
                 "\u3000 " + (m.cs ? m.cs->cname[k] : std::string()) + "\nLV:" + fmtN0(m.clv[k]), m.buttonStyle);
        // The points panel runs 10 units past the frame's bottom edge: its text is laid out in the part of it
        // that is on screen, so the MP line is never cut off.
        g.button(m.R(x, 490, 190, 60), "", m.buttonStyle);
        g.button(m.R(x, 490, 190, m.height - 490), pointsText(m, k), pointsStyle);
        g.button(m.R(x + 50, 440, 20, 20), pictureAt(m.ztexture, m.cs ? m.cs->czoku[k] : 0), m.buttonStyle2);
    }
}

void fieldButtons(main& m) {
    platform::Gui& g = *m.svc().gui;
    if (g.button(m.R(800, 370, 150, 70), "メニュー/セーブ\nmenu/save", m.buttonStyle2)) {
        if (m.dat) m.dat->savedate();
        m.menu = menus::kHub;
        m.selectb1 = 0;
        if (m.ms) m.ms->storyon = holds::kMenu;
        m.dquestno = 0;
        if (m.ms) m.ms->btimer = kTouchUsed;
        m.mise = 0;
    }
    if (m.storyl > 0 && g.button(m.R(800, 300, 150, 70), "ストーリーを見る", m.buttonStyle2) && m.tx)
        m.tx->storyon(m.storyl);
    if (m.danjon > 0) {
        if (g.button(m.R(0, 90, 150, 65), m.danjonname + std::to_string(m.danjon) + "Ｆ\n神社に戻る", m.buttonStyle2)) {
            m.menu = menus::kField;
            if (m.ms) m.ms->storyon = holds::kFree;
            maptrans(m, maps::kHome, 0, 0);
        }
    }
    // A pickup's notice shows on the map where it was picked up, fixed maps included; a map change clears it.
    if (fieldNotice(m) && g.button(m.R(200, 450, 300, 70), std::string(28, ' ') + "×\n\n" + m.poptext, m.buttonStyle2))
        m.poptext = "";
}

void returnButton(main& m) {
    if (!m.svc().gui->button(m.R(800, 372, 150, 68), "戻る\nReturn", m.buttonStyle2)) return;
    if (m.menu == menus::kFormation) mset(m);
    m.menu = menus::kField;
    m.page2 = 0;
    m.page3 = 0;
    if (m.ms) {
        m.ms->storyon = holds::kFree;
        m.ms->btimer = kTouchUsed;
    }
    m.poptext = "";
}

}  // namespace yoi::screens
