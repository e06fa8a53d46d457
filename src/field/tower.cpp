// The tower's rules: the floor battle, the reward and going up.
#include "field/tower.h"

#include "battle/battle.h"
#include "core/ids.h"
#include "core/main.h"
#include "core/mains.h"
#include "core/music.h"
#include "field/field.h"
#include "growth/charaste.h"
#include "growth/growth.h"
#include "persistence/keys.h"
#include "platform/registry.h"
#include "platform/services.h"

namespace yoi {

namespace {

constexpr int kTowerArea = 180;  // the area number whose line-up grows with the floor and the lap
constexpr int kLastBagSlot = 100;

}  // namespace

void towerstore(main& m) {
    auto* kv = m.svc().kv;
    if (!kv) return;
    kv->setInt(keys::kTowerFloor, m.dan);
    kv->setInt(keys::kTowerState, m.danon);
    kv->setInt(keys::kTowerLap, m.danlv);
}

void towerbattle(main& m) {
    if (!m.cs) return;
    charaste& cs = *m.cs;
    if (m.ms) m.ms->battle = 1;
    enemyon(cs, kTowerArea);
    musicons(m, 3);
    m.getexp = 0;
    m.turn = 0;

    platform::World& w = m.world();
    const platform::Vec3 h = w.position(m.vorelobj);
    const float dx[4] = {0, -3, 0, 3};
    auto figure = [&](int s) {
        const int id = m.eno[std::size_t(s)];
        const platform::Obj templ = id > 0 && id < charaste::kEnemies ? cs.eobj[std::size_t(id)] : 0;
        cs.eobj[std::size_t(s)] = w.instantiate(templ, {h.x + dx[s], h.y + 0.5f, 0});
    };
    figure(1);
    if (m.eno[2] > 0) figure(2);
    if (m.eno[3] > 0) figure(3);
    m.mbattlebg[0] = w.instantiate(m.mbattlebg[1], {h.x, h.y, 0});

    m.battleon = battles::kShown;
    m.bmark = 1;
    for (int k = 1; k <= 99; ++k) m.cjoutai1[std::size_t(k)] = 0;
    for (int k = 1; k <= 69; ++k) m.ejoutai1[std::size_t(k)] = 0;
    for (int s = 1; s <= 5; ++s) {
        steup(m, m.mno[std::size_t(s)], s);
        soubisteup(m, m.mno[std::size_t(s)]);
    }
    esteup(m);
    mset(m);
}

int towerrarity(int dan, int r) {
    if (dan >= 3) return r <= 74 ? dan - 1 : r <= 96 ? dan : dan + 1;
    return r <= 49 ? 1 : r <= 79 ? 2 : 3;
}

void towerreward(main& m) {
    const int r = m.svc().rng->range(0, 99);
    const int t = towerrarity(m.dan, r);
    if (m.soubino[kLastBagSlot] == 0) {
        getitem3(m, t);
        m.danon = 2;
        towerstore(m);
    }
    // The piece that fills the last slot shows this notice in place of its own.
    if (m.soubino[kLastBagSlot] > 0) m.poptext = "装備がいっぱいです";
}

void towerup(main& m) {
    m.dan += 1;
    m.danon = 0;
    if (m.dan >= 7) {  // a stored floor past the last one wraps too
        m.dan = 0;
        m.danlv += 1;
    }
    towerstore(m);
    maptrans(m, 50 + m.dan, 0, 0);
}

void reflectTower(main& m, platform::Registry& r) {
    auto op = [&r, &m](const char* name, void (*f)(main&)) {
        r.op(name, [&m, f](const platform::Args&) {
            f(m);
            return std::string();
        });
    };
    op("main.towerbattle", towerbattle);
    op("main.towerreward", towerreward);
    op("main.towerup", towerup);
}

}  // namespace yoi
