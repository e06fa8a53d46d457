// Spell card levels: the live MP cost and power of every spell, always recomputed from the tables.
#include "core/main.h"
#include "growth/charaste.h"
#include "growth/wrap.h"

namespace yoi {

void main::specalv() {
    if (!cs) return;
    for (std::size_t s = 1; s < std::size_t(charaste::kSpells); ++s) {
        const int above1 = wrapSub(cspecalv[s], 1);
        const int b = cs->skillmp[s];
        const float p = cs->skillap[s];
        skillmp[s] = float(wrapMul(above1, b)) * 0.1f + float(b);
        if (cs->cskill[s] == 1)
            skillap[s] = p + p * float(above1) * 0.01f;
        else
            skillap[s] = p + p * float(above1);
    }
    // Character 2's slot-5 power is a percentage: it raises its slot-3 spell, and the raised slot-3 power
    // passes the same share on to its slot-4 spell.
    skillap[9] = skillap[9] + skillap[9] * skillap[11] * 0.01f;
    skillap[10] = skillap[10] + skillap[9] * skillap[11] * 0.01f;
}

}  // namespace yoi
