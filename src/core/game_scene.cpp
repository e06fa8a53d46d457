#include "core/game_scene.h"

#include "battle/figures.h"
#include "core/main.h"
#include "field/mains.h"
#include "field/maps.h"
#include "growth/charaste.h"
#include "growth/content.h"
#include "persistence/data.h"
#include "platform/registry.h"
#include "platform/services.h"
#include "story/text.h"

namespace yoi {

void buildMainScene(platform::World& w, const GameContent& content) {
    auto& svc = w.svc;
    platform::Obj mainc = w.create("mainc");
    platform::GameObject& go = *w.get(mainc);
    // Start order is creation order: main's start-up runs first and sets up the heroine's scale.
    auto& m = go.add<main>();
    auto& tx = go.add<text>();
    auto& dt = go.add<data>();
    auto& cs = go.add<charaste>();

    platform::Obj hero = w.create("vorel");
    platform::GameObject& hgo = *w.get(hero);
    setupHeroine(hgo, w);
    auto& ms = hgo.add<mains>();
    ms.mainobj = mainc;

    m.cs = &cs;
    m.dat = &dt;
    m.tx = &tx;
    m.ms = &ms;
    m.vorelobj = hero;
    cs.m = &m;
    dt.m = &m;
    tx.m = &m;
    ms.m = &m;

    applyTables(*content.tables, cs, m, *svc.assets);
    setupStyles(m, content.maps->styles);
    buildMapTemplates(*content.maps, w, m);
    buildBattleTemplates(w, cs, m);

    if (svc.registry) {
        svc.registry->clear();
        m.reflect(*svc.registry);
        cs.reflect(*svc.registry);
        dt.reflect(*svc.registry);
        tx.reflect(*svc.registry);
        ms.reflect(*svc.registry);
    }
}

main* findMain(platform::World& w) { return w.findComponent<main>(); }

void registerScenes(platform::World& w, const GameContent& content) {
    w.registerScene("main", [&content](platform::World& world) { buildMainScene(world, content); });
    // The title scene comes with its own work; until then the game opens on the game scene.
    w.registerScene("title", [&content](platform::World& world) { buildMainScene(world, content); });
}

}  // namespace yoi
