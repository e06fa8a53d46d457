#pragma once
// What the screens share: opening and closing a menu screen with the resets every screen does.
#include "core/ids.h"
#include "core/main.h"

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

}  // namespace yoi::screens
