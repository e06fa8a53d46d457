// The tower's rules: the floor battle, the reward and going up.
#include "field/tower.h"

#include "battle/battle.h"
#include "core/main.h"
#include "field/field.h"
#include "growth/growth.h"
#include "persistence/data.h"
#include "persistence/keys.h"
#include "platform/registry.h"
#include "platform/services.h"

namespace yoi {

namespace {

constexpr int kTowerArea = 180;  // the area number whose line-up grows with the floor and the lap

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
    enemyon(*m.cs, kTowerArea);
    enemyon2(m);  // opens the line-up just drawn: figures, music, clean blocks, debuffs, command lists
}

int towerrarity(int dan, int r) {
    if (dan >= 3) return r <= 74 ? dan - 1 : r <= 96 ? dan : dan + 1;
    return r <= 49 ? 1 : r <= 79 ? 2 : 3;
}

void towerreward(main& m) {
    const int r = m.svc().rng->range(0, 99);
    const int t = towerrarity(m.dan, r);
    if (m.soubino[kSoubiSlots] == 0) {
        getitem3(m, t);
        m.danon = 2;
        // The taken flag and the piece land together: a game closed now keeps both.
        platform::KvStore* kv = m.svc().kv;
        if (kv) kv->begin();
        towerstore(m);
        if (m.dat) m.dat->savedate();
        if (kv) kv->commit();
    }
    // The piece that fills the last slot shows this notice in place of its own.
    if (m.soubino[kSoubiSlots] > 0) m.poptext = "装備がいっぱいです";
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
