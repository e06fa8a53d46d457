// Start-up sequence, frame tick and music switch of `main`.
#include <cmath>
#include <string>

#include "core/main.h"
#include "field/mains.h"
#include "growth/wrap.h"
#include "persistence/data.h"
#include "platform/services.h"

namespace yoi {

namespace {

// Slot 0 is a placeholder, so tune numbers 1 to 3 index both this table and music directly.
constexpr const char* kTunes[] = {nullptr, "audio/field.ogg", "audio/dungeon.ogg", "audio/battle.ogg"};

}  // namespace

void main::start() {
    auto& s = svc();
    // Only empty slots are filled, so a source assigned earlier is kept; without audio or assets
    // the empty slots stay 0 and musicons skips them.
    for (int m = 1; m <= 3; ++m)
        if (std::size_t(m) < music.size() && music[std::size_t(m)] == 0 && s.audio && s.assets)
            music[std::size_t(m)] = s.audio->source(s.assets->path(kTunes[m]), true);

    // 1-2: scales. The reference frame is stretched to the screen, never letter-boxed.
    const float screenW = s.gui->screenWidth();
    const float screenH = s.gui->screenHeight();
    sw = screenW / width;
    sh = screenH / height;
    if (ms) ms->sw = sw, ms->sh = sh;
    aspect = sw / sh;
    // aspect compares the two scales, not the screen's sides. Above 1.3 both scales are redone
    // against 960 by 540, while aspect keeps the value measured before.
    if (aspect > 1.3f) {
        sw = screenW / 960;
        sh = screenH / 540;
        if (ms) ms->sw = sw, ms->sh = sh;
    }

    // 3: fonts
    buttonsize = buttonsize * sw;
    buttonStyle.fontSize = buttonStyle2.fontSize = buttonStyle3.fontSize = platform::fontSizeOf(buttonsize);
    if (ms) {
        ms->buttonsize = sw * buttonsize;
        ms->buttonStyle.fontSize = platform::fontSizeOf(buttonsize);
    }

    // 4-5: switches
    musicon = s.kv->getInt("qvkkbgm", 0);
    dan = s.kv->getInt("qvdrdan1", 0);
    danon = s.kv->getInt("qvdrdan2", 0);
    danlv = s.kv->getInt("qvdrdan3", 0);
    // Needs musicon and the sources set above; a stored 0, which is also the default, means music
    // is on.
    musicons(1);

    // 6-10: the save, then everything derived from it
    if (dat) dat->loaddate();
    specalv();
    // The level is split over two integers: clv1 = 1 with clv2 = 1 gives 1 + 999999999 =
    // 1000000000.
    for (std::size_t c = 1; c <= 149; ++c) clv[c] = float(wrapAdd(clv1[c], wrapMul(clv2[c], 999999999)));
    for (int c = 1; c <= 149; ++c) {
        ste2(c);
        steup(c, 1);
        soubisteup(c);
    }
    mset();

    // 11-12: the current map and the area backdrop
    platform::World& w = world();
    // A save naming a map the scene does not have would leave the heroine nowhere.
    const bool known = mapno >= 1 && std::size_t(mapno) < mapobj.size();
    // known is tested first, so the lookup by mapno stays inside mapobj. An empty slot falls back
    // only when map 1 exists.
    if (!known || (mapobj[std::size_t(mapno)] == 0 && mapobj.size() > 1 && mapobj[1] != 0)) {
        s.log->error("main: saved map " + std::to_string(mapno) + " does not exist; starting on map 1");
        mapno = 1;
    }
    const Obj map = mapobj[std::size_t(mapno)];
    mapobj[0] = w.instantiate(map, w.position(map));
    mbattlebg[5] = w.instantiate(mbattlebg[8], w.position(mbattlebg[8]));

    // 13
    if (mapno == 1) storyl = 11;
}

// Runs one pulse while ctrigger is 1. From zero, timer climbs to 100 in ten ticks, holds through
// tick 50, drops to 40 by tick 53, and tick 54 clears everything for the next trigger.
void main::update() {
    if (ctrigger != 1) return;
    time = time + 1;
    if (time <= 10) timer = timer + 10;
    if (time > 50 && time <= 53) timer = timer - 20;
    if (time > 53) {
        timer = 0;
        ctrigger = 0;
        time = 0;
    }
}

void main::musicons(int m) {
    platform::Audio* audio = svc().audio;
    if (!audio) return;
    for (std::size_t k = 1; k <= 3 && k < music.size(); ++k)
        if (music[k]) audio->stop(music[k]);
    if (musicon == 0 && m >= 0 && std::size_t(m) < music.size() && music[std::size_t(m)])
        audio->play(music[std::size_t(m)]);
}

}  // namespace yoi
