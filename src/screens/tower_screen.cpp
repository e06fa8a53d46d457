// The tower controls: the way home, the notice, and the one button that challenges, rewards or goes up.
#include <string>

#include "core/ids.h"
#include "core/main.h"
#include "core/mains.h"
#include "field/field.h"
#include "field/tower.h"
#include "growth/wrap.h"
#include "platform/services.h"
#include "screens/gui_steps.h"

namespace yoi::screens {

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
        if (!m.poptext.empty() && g.button(m.R(200, 450, 300, 70), std::string(28, ' ') + "×\n\n" + m.poptext, m.buttonStyle2))
            m.poptext = "";
        if (m.danon == 0 &&
            g.button(m.R(600, 100, 150, 68),
                     "挑戦する\n（現在" + std::to_string(wrapAdd(m.dan, 1)) + "層、" + std::to_string(wrapAdd(m.danlv, 1)) + "週目)",
                     m.buttonStyle2))
            towerbattle(m);
    }
    // Also under a battle: the reward is already offered beneath the victory text.
    if (m.danon == 1 && g.button(m.R(600, 100, 150, 68), "報酬をもらう", m.buttonStyle2)) towerreward(m);
    if (m.danon == 2 && g.button(m.R(600, 100, 150, 68), "次の階層へ", m.buttonStyle2)) towerup(m);
}

}  // namespace yoi::screens
