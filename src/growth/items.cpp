// Using a consumable on a party member.
#include <algorithm>

#include "core/main.h"
#include "growth/charaste.h"
#include "growth/growth.h"

namespace yoi {

bool itemuse(main& m, int n, int p) {
    if (n < 1 || n > kConsumables || p < 1 || p > 5) return false;
    if (m.itemno[std::size_t(n)] < 1) return false;  // none left: a second click must not go below 0
    const int c = m.mno[std::size_t(p)];
    if (c < 1 || c >= charaste::kChars) return false;  // an empty slot keeps the item
    const auto k = std::size_t(c);
    const bool alive = m.cnhp[k] + m.chpup[k] > 0;
    // The salve and the strawberry dumpling heal only a member who is up; used on a fallen one they
    // would be thrown away.
    if ((n == 1 || n == 4) && !alive) return false;
    // Healing a member who is already whole would only throw the item away.
    const bool heals = n == 1 || n == 3 || n == 4;
    if (heals ? !(m.cnhp[k] < m.chp[k]) : !(m.cnmp[k] < m.cmp[k])) return false;
    m.itemno[std::size_t(n)] -= 1;
    switch (n) {
        case 1:
        case 3: m.cnhp[k] = std::min(m.cnhp[k] + m.chp[k] * 0.1f, m.chp[k]); break;
        case 4: m.cnhp[k] = std::min(m.cnhp[k] + m.chp[k] * 0.05f, m.chp[k]); break;
        case 2: m.cnmp[k] = std::min(m.cnmp[k] + m.cmp[k] * 0.1f, m.cmp[k]); break;
        case 5: m.cnmp[k] = std::min(m.cnmp[k] + m.cmp[k] * 0.05f, m.cmp[k]); break;
    }
    return true;
}

}  // namespace yoi
