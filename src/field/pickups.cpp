// Rewards of the pickups on the floors.
#include <string>

#include "core/main.h"
#include "growth/charaste.h"
#include "growth/wrap.h"
#include "field/field.h"
#include "battle/battle.h"
#include "growth/growth.h"
#include "core/music.h"

namespace yoi {

// Rolls 85 to 89, and those outside 1 to 99, match no branch: they give nothing and leave the
// notice as it was.
void getitem(main& m, int r) {
    const int d = m.danjon;
    const int map = m.mapno;
    auto pay = [&m](int amount) {
        m.money += float(amount);
        m.poptext = "資金" + std::to_string(amount) + "を拾いました";
    };
    if (r == 99) {
        m.coin += 2;
        m.poptext = "コインを拾いました";
    } else if (r >= 90 && r <= 98) {
        // With d = 3, map = 120 and r = 90 this pays 3 * (120 + 270) = 1170; the next range lacks
        // the inner factor, so r = 40 pays 3 * (120 + 40) = 480.
        pay(wrapMul(d, wrapAdd(map, wrapMul(d, r))));  // 32-bit, wrapping
    } else if (r >= 30 && r <= 54) {
        pay(wrapMul(d, wrapAdd(map, r)));
    } else if (r >= 55 && r <= 64) {
        getitem2(m, 1);
    } else if (r >= 80 && r <= 84) {
        getitem2(m, 3);
    } else if (r >= 65 && r <= 79) {
        getitem2(m, 2);
    } else if (r >= 1 && r <= 29) {
        getitem2(m, 1);
    }
}

void getitemive(main& m, int n) {
    // An index outside the counts changes nothing, not even the notice.
    if (n < 0 || std::size_t(n) >= m.itemno.size()) return;
    m.itemno[std::size_t(n)] += 1;
    m.poptext = (m.cs && std::size_t(n) < m.cs->itemname.size() ? m.cs->itemname[std::size_t(n)] : std::string()) +
                "を拾いました";
}

}  // namespace yoi
