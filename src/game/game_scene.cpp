/*
 * Assembles the playable scene in two stages. First the game object and the heroine are created
 * and their components pointed at one another; then the frame hooks, the loaded content and, when
 * there is a registry, the driver names are attached. The components share state through plain
 * pointers, so they depend on each other staying alive.
 */
#include "game/game_scene.h"

#include "ads/adreward.h"
#include "battle/battle.h"
#include "battle/figures.h"
#include "core/reflect.h"
#include "core/sound.h"
#include "field/field.h"
#include "field/hero.h"
#include "game/start.h"
#include "growth/growth.h"
#include "screens/gui_pass.h"
#include "screens/fade.h"
#include "screens/sound.h"
#include "screens/styles.h"
#include "screens/title.h"
#include "core/main.h"
#include "core/mains.h"
#include "field/maps.h"
#include "growth/charaste.h"
#include "growth/content.h"
#include "persistence/data.h"
#include "platform/registry.h"
#include "platform/services.h"
#include "story/help.h"
#include "story/text.h"

namespace yoi {

// All components are added before any pointer is set, since each link needs both ends to exist.
// With a null prepareHero the heroine gets mains alone.
GameObjects wireGame(platform::World& w, void (*prepareHero)(platform::GameObject&, platform::World&)) {
    GameObjects g;
    g.mainc = w.create("mainc");
    platform::GameObject& go = *w.get(g.mainc);
    // Start order is creation order: main's start-up runs first and sets up the heroine's scale.
    auto& m = go.add<main>();
    auto& tx = go.add<text>();
    auto& dt = go.add<data>();
    auto& cs = go.add<charaste>();
    auto& ad = go.add<adreward>();

    g.hero = w.create("vorel");
    platform::GameObject& hgo = *w.get(g.hero);
    if (prepareHero) prepareHero(hgo, w);
    auto& ms = hgo.add<mains>();
    ms.mainobj = g.mainc;

    m.cs = &cs;
    m.dat = &dt;
    m.tx = &tx;
    m.ms = &ms;
    m.vorelobj = g.hero;
    // The captured reference binds to the component, not to this function's local name, so the
    // hook still works after the return.
    m.hooks.storyon = [&tx](int n) { tx.storyon(n); };
    m.hooks.queston = [&tx](int n) { tx.queston(n); };
    m.hooks.eveon = [&tx](int n) { tx.eveon(n); };
    cs.m = &m;
    dt.m = &m;
    tx.m = &m;
    ms.m = &m;
    g.m = &m;
    g.tx = &tx;
    g.dat = &dt;
    g.cs = &cs;
    g.ad = &ad;
    g.ms = &ms;
    return g;
}

void buildMainScene(platform::World& w, const GameContent& content) {
    auto& svc = w.svc;
    GameObjects g = wireGame(w, setupHeroine);
    main& m = *g.m;
    charaste& cs = *g.cs;
    data& dt = *g.dat;
    text& tx = *g.tx;
    mains& ms = *g.ms;
    adreward& ad = *g.ad;
    wireHero(ms);
    m.onStart = gameStart;
    m.onTick = gameTick;
    m.onPass = screens::guiPass;

    applyTables(*content.tables, cs, m, *svc.assets);
    setupStyles(m, content.styles);
    buildMapTemplates(*content.maps, w, m);
    buildBattleTemplates(w, cs, m);
    buildHelpTemplates(w, tx, content.help, m);
    // These point into content rather than copy it, so it must stay in place while the scene runs.
    tx.book = &content.stories;
    tx.boards = &content.boards;

    if (svc.registry) {
        // Entries hold addresses inside components, such as those reflectHero registers. Clearing
        // first keeps names from pointing into an earlier scene.
        svc.registry->clear();
        reflectAll(m, *svc.registry);
        cs.reflect(*svc.registry);
        dt.reflect(*svc.registry);
        tx.reflect(*svc.registry);
        reflectHero(ms, *svc.registry);
        ad.reflect(*svc.registry);
        // The fade came over from the title and still runs its fade-in here.
        if (auto* fade = w.findComponent<screens::FadeManager>()) fade->reflect(*svc.registry);
        screens::reflectClock(svc, *svc.registry);
    }
}

// Covers what is reached through main; the heroine's names and the other components' own are
// registered separately by buildMainScene.
void reflectAll(main& m, platform::Registry& r) {
    reflectMain(m, r);
    reflectGrowth(m, r);
    reflectBattle(m, r);
    reflectField(m, r);
    screens::reflectScreens(m, r);
}

main* findMain(platform::World& w) { return w.findComponent<main>(); }

void registerScenes(platform::World& w, const GameContent& content) {
    // The builder reads content when it runs, not here, so each run creates new objects from the
    // same loaded data.
    w.registerScene("main", [&content](platform::World& world) { buildMainScene(world, content); });
    w.registerScene(
        "title", [&content](platform::World& world) { screens::buildTitleScene(world, content.styles.buttonStyle); });
}

}  // namespace yoi
