// The tower controls: the way home, the notice, and the one button that challenges, rewards or goes up.
#include <algorithm>
#include <string>

#include "battle/battle.h"
#include "core/ids.h"
#include "core/main.h"
#include "core/mains.h"
#include "core/numfmt.h"
#include "field/field.h"
#include "field/tower.h"
#include "growth/wrap.h"
#include "platform/services.h"
#include "screens/gui_steps.h"

namespace yoi::screens {

namespace {

float bestLevel(const main& m) {
    float best = 0;
    for (int k = 1; k <= 5; ++k)
        if (const int c = m.mno[std::size_t(k)]; c > 0 && std::size_t(c) < m.clv.size())
            best = std::max(best, m.clv[std::size_t(c)]);
    return best;
}

}  // namespace

void towerControls(main& m) {
    if (m.storyon != 0 || m.menu != menus::kField) return;
    platform::Gui& g = *m.svc().gui;
    if (m.battleon == 0) {
        if (g.button(m.R(0, 90, 150, 65), m.danjonname + std::to_string(m.danjon) + "Ｆ\n神社に戻る", m.buttonStyle2)) {
            m.menu = menus::kField;
            if (m.ms) m.ms->storyon = holds::kFree;
            maptrans(m, maps::kHome, 0, 0);
            if (m.ms) m.ms->battle = 0;
        }
        if (!m.poptext.empty() &&
            g.button(m.R(200, 450, 300, 70), std::string(28, ' ') + "×\n\n" + m.poptext, m.buttonStyle2))
            m.poptext = "";
        if (m.danon == 0) {
            const bool go = g.button(m.R(600, 100, 150, 68),
                                     "挑戦する\n（現在" + std::to_string(wrapAdd(m.dan, 1)) + "層、" +
                                         std::to_string(wrapAdd(m.danlv, 1)) + "週目)",
                                     m.buttonStyle2);
            // What waits on the floor, before the player commits: its level beside the party's best.
            platform::GuiStyle forecast = m.buttonStyle;
            forecast.align = platform::Align::Center;
            g.caption(m.R(600, 170, 150, 50),
                      "敵のLV " + fmtN0Int(towerlevel(m)) + "\n味方の最高LV " + fmtN0(bestLevel(m)), forecast);
            if (go) towerbattle(m);
        }
    }
    // Also under a battle: the reward is already offered beneath the victory text.
    if (m.danon == 1 && g.button(m.R(600, 100, 150, 68), "報酬をもらう", m.buttonStyle2)) towerreward(m);
    if (m.danon == 2 && g.button(m.R(600, 100, 150, 68), "次の階層へ", m.buttonStyle2)) towerup(m);
}

}  // namespace yoi::screens
