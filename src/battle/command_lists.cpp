// Battle command lists: attack, defend, evade and up to four spell cards per party member.
#include "core/main.h"
#include "core/numfmt.h"
#include "growth/charaste.h"

namespace yoi {

void main::mset() {
    if (!cs) return;
    for (int s = 1; s <= 5; ++s) {
        const int c = mno[std::size_t(s)];
        if (c <= 0) continue;
        const auto block = std::size_t(10 * s);
        mact[block] = "攻撃    >";
        mact[block + 1] = "防御    >";
        mact[block + 2] = "回避    >";
        for (std::size_t n = 3; n <= 6; ++n) mact[block + n] = "";
        for (int k = 1; k <= 4; ++k) {
            const int n = (c - 1) * 6 + k;
            if (n < 1 || n >= charaste::kSpells) continue;
            if (cs->skillmp[std::size_t(n)] > 0)
                mact[block + std::size_t(2 + k)] =
                    cs->skillname[std::size_t(n)] + " MP" + fmtG(skillmp[std::size_t(n)]);
        }
        // A choice left on an entry that is now blank would cast that slot's passive from an empty button.
        const int chosen = mactno[std::size_t(s)];
        if (chosen < 0 || chosen > 9 || mact[block + std::size_t(chosen)].empty()) mactno[std::size_t(s)] = 0;
    }
}

}  // namespace yoi
