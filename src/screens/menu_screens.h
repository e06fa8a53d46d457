#pragma once
// What the menu screens share beyond gui_steps.h: the advert screen's rules over any advert with the
// flags `n1` (loaded) and `n2` (watched to its end), and the gacha's banner captions.
#include "core/main.h"
#include "persistence/data.h"
#include "persistence/keys.h"
#include "platform/gui.h"
#include "platform/kvstore.h"
#include "platform/services.h"

namespace yoi::screens {

inline constexpr int kAdvertCoins = 100;

// The gacha's two captions for the banner on page `m.page` (none outside the banners).
void showBanner(main& m);

// One pass of the advert screen (menu 6). The coins are paid on the first pass that sees the reward
// flag, once a day: "qvdrda2" carries the day's payment across restarts.
template <class Ad>
void advertRules(main& m, Ad& ad) {
    platform::Gui& g = *m.svc().gui;
    if (ad.n2 == 1 && m.nen == 0) {
        m.nen = 1;
        m.coin += kAdvertCoins;
        // The paid flag and the coins land together: a game closed now keeps both.
        platform::KvStore& kv = *m.svc().kv;
        kv.begin();
        kv.setInt(keys::kAdvertPaid, 1);
        if (m.dat) m.dat->savedate();
        kv.commit();
    }
    if (ad.n1 == 0 && m.nen == 0) {
        ad.nStart();
        g.button(m.R(800, 236, 150, 68), "動画準備中");
    }
    if (ad.n1 == 1 && m.nen == 0 && g.button(m.R(800, 236, 150, 68), "動画を見てコイン入手", m.buttonStyle)) ad.Show();
}

}  // namespace yoi::screens
