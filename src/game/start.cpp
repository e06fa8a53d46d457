// The game scene's start-up sequence and frame tick.
#include <cmath>
#include <string>

#include "core/main.h"
#include "core/music.h"
#include "battle/battle.h"
#include "growth/growth.h"
#include "game/start.h"
#include "core/mains.h"
#include "persistence/data.h"
#include "platform/services.h"
#include "persistence/keys.h"

namespace yoi {

void gameStart(main& m) {
    auto& s = m.svc();
    for (int t = 1; t <= 3; ++t)
        if (std::size_t(t) < m.music.size() && m.music[std::size_t(t)] == 0 && s.audio && s.assets)
            m.music[std::size_t(t)] = s.audio->source(s.assets->path(kTunes[t]), true);

    // 1-2: scales. The reference frame is stretched to the screen, never letter-boxed.
    const float screenW = s.gui->screenWidth();
    const float screenH = s.gui->screenHeight();
    m.sw = screenW / m.width;
    m.sh = screenH / m.height;
    if (m.ms) m.ms->sw = m.sw, m.ms->sh = m.sh;
    m.aspect = m.sw / m.sh;
    if (m.aspect > 1.3f) {
        m.sw = screenW / 960;
        m.sh = screenH / 540;
        if (m.ms) m.ms->sw = m.sw, m.ms->sh = m.sh;
    }

    // 3: fonts
    m.buttonsize = m.buttonsize * m.sw;
    m.buttonStyle.fontSize = m.buttonStyle2.fontSize = m.buttonStyle3.fontSize = platform::fontSizeOf(m.buttonsize);
    if (m.ms) {
        m.ms->buttonsize = m.sw * m.buttonsize;
        m.ms->buttonStyle.fontSize = platform::fontSizeOf(m.buttonsize);
    }

    // 4-5: switches
    m.musicon = s.kv->getInt(keys::kMusicOff, 0);
    m.dan = s.kv->getInt(keys::kTowerFloor, 0);
    m.danon = s.kv->getInt(keys::kTowerState, 0);
    m.danlv = s.kv->getInt(keys::kTowerLap, 0);
    musicons(m, 1);

    // 6-10: the save, then everything derived from it
    if (m.dat) m.dat->loaddate();
    specalv(m);
    for (int c = 1; c <= 149; ++c) clvset(m, c);
    for (int c = 1; c <= 149; ++c) {
        ste2(m, c);
        steup(m, c, 1);
        soubisteup(m, c);
    }
    mset(m);

    // 11-12: the current map and the area backdrop
    platform::World& w = m.world();
    // A save naming a map the scene does not have would leave the heroine nowhere.
    const bool known = m.mapno >= 1 && std::size_t(m.mapno) < m.mapobj.size();
    if (!known || (m.mapobj[std::size_t(m.mapno)] == 0 && m.mapobj.size() > 1 && m.mapobj[1] != 0)) {
        s.log->error("main: saved map " + std::to_string(m.mapno) + " does not exist; starting on map 1");
        m.mapno = 1;
    }
    const Obj map = m.mapobj[std::size_t(m.mapno)];
    m.mapobj[0] = w.instantiate(map, w.position(map));
    m.mbattlebg[5] = w.instantiate(m.mbattlebg[8], w.position(m.mbattlebg[8]));

    // 13
    if (m.mapno == 1) m.storyl = 11;
}

void gameTick(main& m) {
    if (m.ctrigger != 1) return;
    m.time = m.time + 1;
    if (m.time <= 10) m.timer = m.timer + 10;
    if (m.time > 50 && m.time <= 53) m.timer = m.timer - 20;
    if (m.time > 53) {
        m.timer = 0;
        m.ctrigger = 0;
        m.time = 0;
    }
}

}  // namespace yoi
