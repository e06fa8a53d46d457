// Battle command lists: attack, defend, evade and up to four spell cards per party member.
#include "core/main.h"
#include "core/numfmt.h"
#include "growth/charaste.h"
#include "battle/battle.h"
#include "growth/growth.h"
#include "core/music.h"

namespace yoi {

void mset(main& m) {
    if (!m.cs) return;
    for (int s = 1; s <= 5; ++s) {
        const int c = m.mno[std::size_t(s)];
        if (c <= 0) continue;
        const auto block = std::size_t(10 * s);
        m.mact[block] = "攻撃    >";
        m.mact[block + 1] = "防御    >";
        m.mact[block + 2] = "回避    >";
        for (std::size_t n = 3; n <= 6; ++n) m.mact[block + n] = "";
        for (int k = 1; k <= 4; ++k) {
            const int n = (c - 1) * 6 + k;
            if (n < 1 || n >= charaste::kSpells) continue;
            if (m.cs->skillmp[std::size_t(n)] > 0)
                m.mact[block + std::size_t(2 + k)] =
                    m.cs->skillname[std::size_t(n)] + " MP" + fmtG(m.skillmp[std::size_t(n)]);
        }
        // A choice left on an entry that is now blank would cast that slot's passive from an empty button.
        const int chosen = m.mactno[std::size_t(s)];
        if (chosen < 0 || chosen > 9 || m.mact[block + std::size_t(chosen)].empty()) m.mactno[std::size_t(s)] = 0;
    }
}

}  // namespace yoi
