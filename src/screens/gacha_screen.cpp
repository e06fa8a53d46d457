// The gacha.
#include <string>

#include "core/main.h"
#include "core/sound.h"
#include "growth/charaste.h"
#include "growth/growth.h"
#include "persistence/data.h"
#include "platform/services.h"
#include "screens/feedback.h"
#include "screens/gui_steps.h"
#include "screens/menu_screens.h"
#include "screens/screen.h"

namespace yoi::screens {

namespace {

constexpr int kSingleCost = 10;
constexpr int kTenCost = 100;

// A paid round of `draws` draws on the banner shown; saved at once so the coins and boosts survive.
void spin(main& m, int cost, int draws) {
    m.poptext = "";
    m.coin -= cost;
    for (int k = 0; k < draws; ++k) gatya(m, m.page);
    m.poptext += "が強化されました";
    // A boost drawn for a party member shows in the party strip at once, not at the next recomputation.
    for (int k = 1; k <= 5; ++k)
        if (const int c = m.mno[std::size_t(k)]; c > 0) ste2(m, c);
    refreshParty(m);
    sound(m, "gacha");
    if (m.dat) m.dat->savedate();
}

}  // namespace

void showBanner(main& m) {
    if (!m.cs || m.page < 0 || m.page >= kGatyaBanners) return;
    m.gtext = m.cs->gachatext[std::size_t(m.page)];
    m.gtext2 = m.cs->gachatext2[std::size_t(m.page)];
}

void gachaScreen(main& m) {
    platform::Gui& g = *m.svc().gui;
    g.button(m.R(100, 100, 250, 100), m.gtext + "のキャラが出ます。出たキャラの能力が上昇します\n" + m.gtext2, m.buttonStyle2);
    if (m.coin >= kSingleCost && g.button(m.R(150, 200, 150, 68), "コイン10枚で1回回す", m.buttonStyle2)) spin(m, kSingleCost, 1);
    refusedAt(m, m.coin >= kSingleCost, m.R(150, 200, 150, 68), "コイン10枚で1回回す", m.buttonStyle2, kNoCoins);
    if (m.coin >= kTenCost && g.button(m.R(150, 300, 150, 68), "コイン100枚で10回回す", m.buttonStyle2)) spin(m, kTenCost, 10);
    refusedAt(m, m.coin >= kTenCost, m.R(150, 300, 150, 68), "コイン100枚で10回回す", m.buttonStyle2, kNoCoins);
    if (!m.poptext.empty()) g.button(m.R(450, 100, 300, 300), m.poptext, m.buttonStyle);
    if (m.page > 0 && g.button(m.R(10, 100, 90, 70), "<", m.buttonStyle2)) {
        m.page -= 1;
        showBanner(m);
    }
    if (m.page < kGatyaBanners - 1 && g.button(m.R(350, 100, 90, 70), ">", m.buttonStyle2)) {
        m.page += 1;
        showBanner(m);
    }
}

}  // namespace yoi::screens
