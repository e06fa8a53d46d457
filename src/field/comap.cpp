/*
 * Moves the heroine to the target map when she touches an exit, and gives map triggers their
 * shared lookups: whether she is the one touching, and which live `main` to act on.
 */
#include "field/comap.h"

#include "core/main.h"
#include "core/sound.h"
#include "core/mains.h"
#include "field/field.h"
#include "battle/battle.h"
#include "growth/growth.h"
#include "core/music.h"

namespace yoi {

main* mainOf(const platform::World& w, platform::Obj mainobj) {
    platform::GameObject* g = w.get(mainobj);
    return g ? g->get<main>() : nullptr;
}

bool isHeroine(const platform::GameObject& other) { return other.get<mains>() != nullptr; }

main* touchedByHeroine(const platform::GameObject& other, const platform::World& w, platform::Obj& mainobj) {
    if (!isHeroine(other)) return nullptr;
    // Searched by name only while the caller's handle is still 0; later touches reuse the stored
    // one.
    if (!mainobj) mainobj = w.find("mainc");
    return mainOf(w, mainobj);
}

void comap::start() { mainobj = world().find("mainc"); }

void comap::onTouch(platform::GameObject& other) {
    if (!isHeroine(other)) return;
    if (main* m = mainOf(world(), mainobj)) {
        sound(*m, "exit");
        maptrans(*m, mapno, porta, portb);
    }
}

}  // namespace yoi
