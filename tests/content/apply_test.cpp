// applyTables: the loaded tables reach the live components, pictures and effects are registered, and a fresh
// install starts from start.json.
#include <gtest/gtest.h>

#include "content_fixture.h"
#include "core/main.h"
#include "platform/services.h"
#include "game/game_scene.h"

namespace yoi::testing {
namespace {

struct Applied : ::testing::Test {
    platform::TestServices ts;
    main* m = nullptr;
    charaste* cs = nullptr;
    // The order matters: the shipped content must load without problems, then the scene is wired
    // in the test world, and only then are the tables applied to the live components. The
    // assertion ends the setup early, so no table is applied from content that has problems.
    void SetUp() override {
        ASSERT_EQ(problemText(shipped().problems), "");
        GameObjects g = wireGame(*ts.world);
        m = g.m;
        cs = g.cs;
        applyTables(shipped().tables, *cs, *m, ts.assets);
    }
};

TEST_F(Applied, TablesAreCopiedWithoutTouchingTheComponent) {
    const charaste& t = shipped().tables.tables;
    // The source tables are a charaste too, so assigning the whole object would replace these two
    // members along with the data.
    EXPECT_EQ(cs->m, m) << "the live component keeps its wiring";
    EXPECT_NE(cs->gameObject, nullptr);
    // The ids sample the start, the middle and the end of the range, which catches a copy loop
    // that stops short.
    for (int c : {1, 75, 149}) {
        EXPECT_EQ(cs->cname[c], t.cname[c]);
        EXPECT_EQ(cs->catk[c], t.catk[c]);
        EXPECT_EQ(cs->csyu[c], t.csyu[c]);
    }
    for (int s : {1, 11, 899}) {
        EXPECT_EQ(cs->skillname[s], t.skillname[s]);
        EXPECT_EQ(cs->skillmp[s], t.skillmp[s]);
        EXPECT_EQ(cs->skillap[s], t.skillap[s]);
        EXPECT_EQ(cs->cskill[s], t.cskill[s]);
        EXPECT_EQ(m->c_particleSystem[s], shipped().tables.particleOfSpell[s]);
    }
    for (int e : {11, 200, 352}) {
        EXPECT_EQ(cs->ename[e], t.ename[e]);
        EXPECT_EQ(cs->espell[e], t.espell[e]);
        EXPECT_EQ(cs->exp[e], t.exp[e]);
    }
    EXPECT_EQ(cs->espellname[270], t.espellname[270]);
    EXPECT_EQ(cs->itemname[182], t.itemname[182]);
    EXPECT_EQ(cs->soubirea[119], t.soubirea[119]);
    EXPECT_EQ(cs->soubisyu[1], t.soubisyu[1]);
    EXPECT_EQ(cs->gachatext[16], t.gachatext[16]);
    EXPECT_EQ(m->gtext, t.gachatext[0]) << "the gacha opens on banner 1";
}

TEST_F(Applied, PicturesAndEffectsAreRegistered) {
    const auto& in = shipped().tables;
    EXPECT_EQ(ts.assets.textureName(cs->ctexture[1]), in.portraits[1]);
    EXPECT_EQ(ts.assets.textureName(m->itemtexture[4]), in.itemIcons[4]);
    for (int a = 1; a <= 5; ++a) EXPECT_EQ(ts.assets.textureName(m->ztexture[a]), in.attributeIcons[a]) << a;
    int e = 1;
    // Attribute icons and equipment kinds share one array: attributes sit at 1 to 5 and kinds are
    // shifted by 10, so kind 3 is found at 13.
    EXPECT_EQ(ts.assets.textureName(m->ztexture[10 + cs->soubisyu[e]]), in.kindIcons[cs->soubisyu[e]]);
    EXPECT_EQ(m->itemtexture[0], 0);
    for (int p : {0, 5, 25}) EXPECT_GT(m->m_particleSystem[p], 0) << p;
    // A played effect is known to the particle system.
    EXPECT_GT(ts.particles.play(m->m_particleSystem[5], {0, 0}), 0);
}

TEST_F(Applied, EveryEnemyGetsAFigureTemplateButTheBattleSlots) {
    // Ids 1 to 3 are the battle slots, which hold no figure of their own, so their template must
    // remain 0.
    for (int e = 1; e <= 3; ++e) EXPECT_EQ(cs->eobj[e], 0) << e;
    for (int e : {11, 94, 101, 301, 352}) {
        ASSERT_NE(cs->eobj[e], 0) << e;
        // The template is checked through a copy placed in the world, because a nonzero handle
        // alone would not show that it carries the right sprite.
        platform::Obj o = ts.world->instantiate(cs->eobj[e], {1, 2, 0});
        ASSERT_NE(o, 0) << "enemy " << e << " has a template";
        auto* sp = ts.world->get(o)->get<platform::Sprite>();
        ASSERT_NE(sp, nullptr);
        EXPECT_EQ(ts.assets.textureName(sp->texture), shipped().tables.enemyFigures[e]);
        EXPECT_EQ(sp->size.x, 2.0f);
        EXPECT_EQ(sp->layer, 20);
    }
}

TEST_F(Applied, FreshInstallValues) {
    const auto& in = shipped().tables;
    // Party slots count from 1 while the list read from start.json counts from 0.
    for (int p = 1; p <= 5; ++p) EXPECT_EQ(m->mno[p], in.party[p - 1]);
    for (int p = 6; p <= 9; ++p) EXPECT_EQ(m->mno[p], 0);
    for (int c : {1, 149}) {
        EXPECT_EQ(m->clv1[c], 1);
        EXPECT_GT(m->cnhp[c], 0.0f) << "everyone starts standing";
    }
    EXPECT_EQ(m->clv1[0], 0);
    for (int s : {1, 899}) EXPECT_EQ(m->cspecalv[s], 1);
    // Each pair is an equip index and the equipment worn there, which starts at level 1.
    for (auto [idx, e] : in.worn) {
        EXPECT_EQ(m->csoubi[idx], e);
        EXPECT_EQ(m->csoubilv[idx], 1);
    }
    for (auto [id, n] : in.items) EXPECT_EQ(m->itemno[id], n);
    for (size_t q = 0; q < in.store.size(); ++q) {
        EXPECT_EQ(m->soubino[q + 1], in.store[q]);
        EXPECT_EQ(m->soubilv[q + 1], 1);
    }
    // The store is filled from slot 1 without gaps, so the slot after the last entry must be
    // empty.
    EXPECT_EQ(m->soubino[in.store.size() + 1], 0);
    EXPECT_EQ(m->money, in.startMoney);
}

}  // namespace
}  // namespace yoi::testing
