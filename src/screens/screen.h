#pragma once
// What the screens share: opening and closing a menu screen with the resets every screen does, and the
// pictures and labels several screens draw alike.
#include <string>

#include "core/ids.h"
#include "core/main.h"
#include "core/numfmt.h"
#include "growth/charaste.h"
#include "growth/growth.h"

namespace yoi::screens {

// The page and selection fields every screen starts from: pages 0, nothing selected.
inline void resetPages(main& m) {
    m.page = 0;
    m.page2 = 0;
    m.page3 = 0;
    m.selectb1 = 0;
    m.selectb3 = 0;
    m.selectb4 = 0;
}

// No piece and no material picked from the equipment store.
inline void clearPicks(main& m) {
    m.selectb3 = 0;
    m.selectb4 = 0;
}

// Opens menu screen `menu` with fresh pages and selection.
inline void openMenu(main& m, int menu) {
    resetPages(m);
    m.menu = menu;
}

// Entry i of a picture table; outside it, no picture.
template <class Table>
platform::Texture pictureAt(const Table& table, int i) {
    return i >= 0 && std::size_t(i) < table.size() ? table[std::size_t(i)] : 0;
}

// The portrait of character c (0..149); none without the tables or outside them.
inline platform::Texture portrait(const main& m, int c) {
    return m.cs && c >= 0 && c < charaste::kChars ? m.cs->ctexture[std::size_t(c)] : 0;
}

// The scene figure of character c (drawn for the story's and the cut-in's large boxes), or its portrait.
inline platform::Texture sceneFigure(const main& m, int c) {
    if (m.cs && c >= 0 && c < charaste::kChars && m.cs->cbust[std::size_t(c)]) return m.cs->cbust[std::size_t(c)];
    return portrait(m, c);
}

// "HP:now/max\nMP:now/max" of character k, boosts included.
// The looks of the menus, over the scene's styles (their names, so the listing, stay):
// the header strip of the character screens at one size on every screen;
inline platform::GuiStyle headerStyle(const main& m) {
    platform::GuiStyle s = m.buttonStyle;
    s.fontSize = platform::fontSizeOf(float(m.buttonStyle.fontSize) * 0.65f);
    return s;
}
// a bust standing on the screen, with no empty panel round it;
inline platform::GuiStyle bustStyle(const main& m) {
    platform::GuiStyle s = m.buttonStyle;
    s.drawBackground = false;
    return s;
}
// a rarity mark in a cell's corner, small, so the icon under it shows.
inline platform::GuiStyle cornerMarkStyle(const main& m) {
    platform::GuiStyle s = m.buttonStyle3;
    s.align = platform::Align::TopLeft;
    s.fontSize = platform::fontSizeOf(float(m.buttonStyle3.fontSize) * 0.7f);
    return s;
}

inline std::string pointsText(const main& m, std::size_t k) {
    return "HP:" + fmtN0(m.cnhp[k] + m.chpup[k]) + "/" + fmtN0(m.chp[k] + m.chpup[k]) +
           "\nMP:" + fmtN0(m.cnmp[k] + m.cmpup[k]) + "/" + fmtN0(m.cmp[k] + m.cmpup[k]);
}

// The statistics of the five party slots rebuilt from their members, conditions left out.
inline void refreshParty(main& m) {
    for (int k = 1; k <= 5; ++k) {
        steup(m, m.mno[std::size_t(k)], k);
        soubisteup(m, m.mno[std::size_t(k)]);
    }
}

}  // namespace yoi::screens
