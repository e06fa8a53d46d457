#pragma once
// A panel over the field: a quest board or sign, a shop window or counter, the item shop, a help page. While
// one is open the keys play the panel (the arrows move its focus, Escape closes it) and the heroine stands.
#include "core/ids.h"
#include "core/main.h"

namespace yoi {

inline bool panelOpen(const main& m) {
    if (m.battleon != 0) return false;
    if (m.storyon == 1) return true;  // a help page
    if (m.storyon != 0) return false;
    if (m.menu == menus::kItemShop) return true;
    return m.menu == menus::kField && (m.dquestno >= 1 || m.mise >= 101);
}

// The open field: no menu, battle, story or panel. Nothing is focused there until a focus key is pressed.
inline bool openField(const main& m) {
    return m.menu == menus::kField && m.battleon == 0 && m.storyon == 0 && !panelOpen(m);
}

}  // namespace yoi
