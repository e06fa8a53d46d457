#include "field/comap.h"

#include "core/main.h"
#include "field/mains.h"

namespace yoi {

main* mainOf(const platform::World& w, platform::Obj mainobj) {
    platform::GameObject* g = w.get(mainobj);
    return g ? g->get<main>() : nullptr;
}

bool isHeroine(const platform::GameObject& other) { return other.get<mains>() != nullptr; }

void comap::start() { mainobj = world().find("mainc"); }

void comap::onTouch(platform::GameObject& other) {
    if (!isHeroine(other)) return;
    if (main* m = mainOf(world(), mainobj)) m->maptrans(mapno, porta, portb);
}

}  // namespace yoi
