// The equipment store and the prize draw of a new piece.
#include <string>

#include "core/main.h"
#include "growth/charaste.h"
#include "platform/random.h"
#include "platform/services.h"
#include "growth/growth.h"

namespace yoi {

void getitem3(main& m, int g) {
    if (!m.cs) return;
    int count = 0;
    for (int j = 0; j < charaste::kEquip; ++j) {
        m.gget[std::size_t(j)] = 0;
        // id 0 is the empty entry, never a prize
        if (j >= 1 && m.cs->soubirea[std::size_t(j)] == g) m.gget[std::size_t(count++)] = j;
    }
    // No piece has this rarity: nothing to hand out, and no notice about a piece never given.
    if (count == 0) return;
    const int a = m.svc().rng->range(0, count - 1);
    const int e = m.gget[std::size_t(a)];
    m.poptext = "☆*" + std::to_string(g) + m.cs->soubiname[std::size_t(e)] + "を拾いました";
    for (int q = 1; q <= kSoubiSlots; ++q) {
        if (m.soubino[std::size_t(q)] == 0) {
            m.soubino[std::size_t(q)] = e;
            m.soubilv[std::size_t(q)] = 1;
            break;
        }
    }
}

void getitem2(main& m, int n) {
    if (m.soubino[kSoubiSlots] == 0) {
        int g = n;
        if (m.danjon >= 50) g = n + 4;
        else if (m.danjon >= 30) g = n + 3;
        else if (m.danjon >= 20) g = n + 2;
        else if (m.danjon >= 10) g = n + 1;
        getitem3(m, g);
    }
    if (m.soubino[kSoubiSlots] > 0) m.poptext = "装備がいっぱいです";
}

}  // namespace yoi
