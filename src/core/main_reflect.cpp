// Field names of `main` for the headless driver.
#include "core/main.h"
#include "platform/registry.h"

namespace yoi {

void main::reflect(platform::Registry& r) {
    r.field("main.money", &money);
    r.field("main.coin", &coin);
    r.field("main.mapno", &mapno);
    r.field("main.danjon", &danjon);
    r.array("main.mno", mno);
    reflectGrowth(r);
    reflectBattle(r);
    reflectField(r);
    reflectScreens(r);
}

}  // namespace yoi
