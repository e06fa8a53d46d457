#include "field/itemdrop.h"

#include "core/main.h"
#include "core/sound.h"
#include "field/comap.h"
#include "platform/services.h"
#include "field/field.h"
#include "battle/battle.h"
#include "growth/growth.h"
#include "core/music.h"

namespace yoi {

void itemdrop::start() {
    platform::Random& rng = *svc().rng;
    itemno = rng.range(1, 99);
    // A pickup that does not appear still draws the rest; it goes at the end.
    const bool appears = itemno < 61;
    itemno = rng.range(1, 99);
    if (itemno2 >= 1) {
        mainobj = world().find("mainc");
        const main* m = mainOf(world(), mainobj);
        int danjon = m ? m->danjon : 0;
        int mapno = m ? m->mapno : 0;
        // From floor 99 on the range is empty: take the best roll without drawing.
        int c = danjon >= 99 ? 99 : rng.range(danjon + 1, 99);
        if (c >= 60) {
            itemno2 = itemno2 + 1;
            if (c >= 80) {
                itemno2 = itemno2 + 1;
                if (mapno >= 201 && mapno <= 204) itemno2 = 12;
            }
        }
    }
    if (!appears) world().destroy(thisobject);
}

void itemdrop::onTouch(platform::GameObject& other) {
    main* m = touchedByHeroine(other, world(), mainobj);
    if (!m) return;
    platform::World& w = world();
    const platform::Obj self = thisobject;
    if (itemno2 >= 0) sound(*m, "pickup");
    if (itemno2 == 0) {
        getitem(*m, itemno);
        w.destroy(self);
    } else if (itemno2 > 0) {
        getitemive(*m, itemno2);
        w.destroy(self);
    }
}

}  // namespace yoi
