// Rewards of the pickups on the floors.
#include <string>

#include "core/main.h"
#include "growth/charaste.h"
#include "growth/wrap.h"

namespace yoi {

void main::getitem(int r) {
    const int d = danjon;
    const int m = mapno;
    auto pay = [this](int amount) {
        money += float(amount);
        poptext = "資金" + std::to_string(amount) + "を拾いました";
    };
    if (r == 99) {
        coin += 2;
        poptext = "コインを拾いました";
    } else if (r >= 90 && r <= 98) {
        pay(wrapMul(d, wrapAdd(m, wrapMul(d, r))));  // 32-bit, wrapping
    } else if (r >= 30 && r <= 54) {
        pay(wrapMul(d, wrapAdd(m, r)));
    } else if (r >= 55 && r <= 64) {
        getitem2(1);
    } else if (r >= 80 && r <= 84) {
        getitem2(3);
    } else if (r >= 65 && r <= 79) {
        getitem2(2);
    } else if (r >= 1 && r <= 29) {
        getitem2(1);
    }
}

void main::getitemive(int n) {
    if (n < 0 || std::size_t(n) >= itemno.size()) return;
    itemno[std::size_t(n)] += 1;
    poptext = (cs && std::size_t(n) < cs->itemname.size() ? cs->itemname[std::size_t(n)] : std::string()) +
              "を拾いました";
}

}  // namespace yoi
