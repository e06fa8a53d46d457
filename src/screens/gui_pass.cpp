// The GUI pass of the game scene: every screen in its drawing order, the wallet box, the party strip, the
// field buttons and "戻る\nReturn".
#include <cmath>
#include <stdexcept>
#include <string>

#include "core/main.h"
#include "core/numfmt.h"
#include "field/mains.h"
#include "growth/charaste.h"
#include "persistence/data.h"
#include "platform/registry.h"
#include "platform/services.h"
#include "screens/gui_steps.h"
#include "story/text.h"

namespace yoi {

namespace {

bool inTable(int c) { return c >= 1 && c < charaste::kChars; }

}  // namespace

void main::onGui() {
    svc().gui->skinButton().fontSize = platform::fontSizeOf(buttonsize);
    screens::helpArrows(*this);                                             // 1
    if (storyon > 1) screens::storyPager(*this);                            // 2
    if (ctrigger > 0) screens::cutIn(*this);                                // 3
    guiWallet();                                                            // 4
    guiPartyStrip();                                                        // 5
    if (menu == 0 && battleon == 0 && storyon == 0) guiFieldButtons();      // 6
    if (mapno >= 50 && mapno <= 60) screens::towerControls(*this);          // 7
    if (mapno == 15) screens::forgeCounter(*this);                          // 8
    if (mise >= 101) screens::shopWindow(*this);                            // 9
    if (dquestno >= 1) screens::questBoard(*this);                          // 10
    if (menu == 40) screens::itemShop(*this);                               // 11
    if (menu == 15 || menu == 16 || menu == 17) screens::forgeScreens(*this);  // 12
    if (mapno == 23) screens::levelUpCounter(*this);                        // 13
    if (menu == 10) screens::menuHub(*this);                                // 14
    if (menu > 0) {                                                         // 15
        guiReturn();
        if (menu == 6) screens::advertScreen(*this);
        if (menu == 1 || menu == 2 || menu == 3 || menu == 9) screens::characterCommon(*this);
        if (menu == 1) screens::formationScreen(*this);
        if (menu == 2) screens::spellCardScreen(*this);
        if (menu == 3 || menu == 30) screens::equipmentScreen(*this);
        if (menu == 4) screens::itemScreen(*this);
        if (menu == 5) screens::gachaScreen(*this);
        if (menu == 9) screens::levelUpScreen(*this);
        if (menu == 30 || menu == 31) screens::equipmentChooser(*this);
    }
    if (storyon == 1) screens::helpClose(*this);                            // 16
    if (battleon >= 1 && storyon == 0) screens::battleScreen(*this);        // 17, nothing after it
}

void main::guiWallet() {
    svc().gui->button(R(0, 0, 360, 70), "資金money:" + fmtN0(money) + "\nコインcoin:" + fmtN0Int(coin), buttonStyle);
}

void main::guiPartyStrip() {
    platform::Gui& g = *svc().gui;
    for (int i = 1; i <= 5; ++i) {
        const float x = 190.0f * float(i - 1);
        const int c = mno[std::size_t(i)];
        if (selectb1 > 0 && (menu == 1 || menu == 4) && g.button(R(x, 440, 190, 100), "", buttonStyle3)) {
            if (menu == 1) screens::formationDrop(*this, i);
            else screens::itemDrop(*this, i);
        }
        if (!inTable(c) || !(menu == 1 || menu == 4 || menu == 10 || battleon >= 1)) continue;
        const auto k = std::size_t(c);
        g.button(R(x, 440, 50, 50), cs ? cs->ctexture[k] : 0, buttonStyle2);
        g.button(R(x + 50, 440, 140, 50), "\u3000 " + (cs ? cs->cname[k] : std::string()) + "\nLV:" + fmtN0(clv[k]),
                 buttonStyle);
        g.button(R(x, 490, 190, 60),
                 "HP:" + fmtN0(cnhp[k] + chpup[k]) + "/" + fmtN0(chp[k] + chpup[k]) + "\nMP:" + fmtN0(cnmp[k] + cmpup[k]) +
                     "/" + fmtN0(cmp[k] + cmpup[k]),
                 buttonStyle);
        const int z = cs ? cs->czoku[k] : 0;
        g.button(R(x + 50, 440, 20, 20), z >= 0 && std::size_t(z) < ztexture.size() ? ztexture[std::size_t(z)] : 0,
                 buttonStyle2);
    }
}

void main::guiFieldButtons() {
    platform::Gui& g = *svc().gui;
    if (g.button(R(800, 370, 150, 70), "メニュー/セーブ\nmenu/save", buttonStyle2)) {
        if (dat) dat->savedate();
        menu = 10;
        selectb1 = 0;
        if (ms) ms->storyon = 1;
        dquestno = 0;
        if (ms) ms->btimer = 10000;
        mise = 0;
    }
    if (storyl > 0 && g.button(R(800, 300, 150, 70), "ストーリーを見る", buttonStyle2) && tx) tx->storyon(storyl);
    if (danjon > 0) {
        if (g.button(R(0, 90, 150, 65), danjonname + std::to_string(danjon) + "Ｆ\n神社に戻る", buttonStyle2)) {
            menu = 0;
            if (ms) ms->storyon = 0;
            maptrans(1, 0, 0);
        }
        if (!poptext.empty() &&
            g.button(R(200, 450, 300, 70), std::string(28, ' ') + "×\n\n" + poptext, buttonStyle2))
            poptext = "";
    }
}

void main::guiReturn() {
    if (!svc().gui->button(R(800, 372, 150, 68), "戻る\nReturn", buttonStyle2)) return;
    if (menu == 1) mset();
    menu = 0;
    page2 = 0;
    page3 = 0;
    if (ms) {
        ms->storyon = 0;
        ms->btimer = 10000;
    }
    poptext = "";
}

namespace {
int gControls = 0;

std::string unescape(const std::string& s) {
    std::string out;
    for (std::size_t k = 0; k < s.size(); ++k) {
        if (s[k] == '\\' && k + 1 < s.size()) {
            char n = s[++k];
            out += n == 'n' ? '\n' : n;
        } else out += s[k];
    }
    return out;
}
}  // namespace

void main::reflectScreens(platform::Registry& r) {
    r.field("gui.found", &gControls);
    // gui.count TEXT: how many controls of the last pass show exactly TEXT (\n for a line break); the
    // answer lands in gui.found.
    r.op("gui.count", [this](const platform::Args& a) {
        std::string want = unescape(a.s(0));
        gControls = 0;
        for (const platform::Control& c : svc().gui->controls()) gControls += c.text == want ? 1 : 0;
        return std::string();
    });
}

}  // namespace yoi
