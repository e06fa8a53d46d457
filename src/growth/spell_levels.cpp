// Spell card levels: the live MP cost and power of every spell, always recomputed from the tables.
#include "core/main.h"
#include "growth/charaste.h"
#include "growth/wrap.h"
#include "growth/growth.h"

namespace yoi {

void specalv(main& m) {
    if (!m.cs) return;
    for (std::size_t s = 1; s < std::size_t(charaste::kSpells); ++s) {
        const int above1 = wrapSub(m.cspecalv[s], 1);
        const int b = m.cs->skillmp[s];
        const float p = m.cs->skillap[s];
        m.skillmp[s] = float(wrapMul(above1, b)) * 0.1f + float(b);
        if (m.cs->cskill[s] == 1) m.skillap[s] = p + p * float(above1) * 0.01f;
        else m.skillap[s] = p + p * float(above1);
    }
    // Character 2's slot-5 power is a percentage: it raises its slot-3 spell, and the raised slot-3 power
    // passes the same share on to its slot-4 spell.
    m.skillap[9] = m.skillap[9] + m.skillap[9] * m.skillap[11] * 0.01f;
    m.skillap[10] = m.skillap[10] + m.skillap[9] * m.skillap[11] * 0.01f;
}

}  // namespace yoi
