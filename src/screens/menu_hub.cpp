// The menu hub and the advert screen.
#include <algorithm>
#include <string>

#include "ads/adreward.h"
#include "core/ids.h"
#include "core/main.h"
#include "core/music.h"
#include "growth/charaste.h"
#include "growth/growth.h"
#include "persistence/keys.h"
#include "platform/services.h"
#include "screens/gui_steps.h"
#include "screens/menu_screens.h"

namespace yoi::screens {

namespace {

// Maps where the party cannot be changed (the formation entry is hidden there).
bool formationHidden(int map) {
    static constexpr int kListed[] = {32, 34, 36, 37, 41, 43, 44};
    return std::find(std::begin(kListed), std::end(kListed), map) != std::end(kListed) || (map >= 260 && map <= 267) ||
           (map >= 276 && map <= 283);
}

// Without the advert component (a bare record in a test) no advert ever loads.
struct NoAdvert {
    int n1 = 0;
    int n2 = 0;
    void nStart() {}
    void Show() {}
};

void setMusic(main& m, int on) {
    m.musicon = on;
    musicons(m, 1);
    // Kept across starts: the game scene and the title read it when they start.
    m.svc().kv->setInt(keys::kMusicOff, on);
}

}  // namespace

void menuHub(main& m) {
    if (m.battleon != 0) return;
    platform::Gui& g = *m.svc().gui;
    if (!formationHidden(m.mapno) && g.button(m.R(800, 100, 150, 68), "編成\nChara formation", m.buttonStyle2)) {
        m.menu = menus::kFormation;
        m.page = 0;
        specalv(m);
        for (int c = 1; c < charaste::kChars; ++c) {
            ste2(m, c);
            steup(m, c, 1);
            soubisteup(m, c);
        }
        m.poptext = "５人まで戦闘に使用できます\nChoose 5 chara for battle";
    }
    if (g.button(m.R(800, 168, 150, 68), "スペカ強化\nSpell card LVUP", m.buttonStyle2)) {
        m.menu = menus::kSpellCards;
        m.page2 = 1;
        m.selectb1 = 1;
        m.poptext = "LVUP時に得られるＳＰでスペカを強化できます";
    }
    if (g.button(m.R(650, 236, 150, 68), "装備\nEquipment", m.buttonStyle2)) {
        m.menu = menus::kEquipment;
        m.page2 = 1;
        m.selectb1 = 1;
        m.poptext = "入手した装備品を装備できます";
    }
    if (g.button(m.R(800, 236, 150, 68), "アイテム\nItem", m.buttonStyle2)) {
        m.menu = menus::kItems;
        m.page = 0;
        m.poptext = "";
    }
    if (g.button(m.R(650, 168, 150, 68), "ガチャ\nGacha", m.buttonStyle2)) {
        m.menu = menus::kGacha;
        m.page = 0;
        showBanner(m);
    }
    if (g.button(m.R(650, 304, 150, 68), "動画見てコイン入手", m.buttonStyle2)) m.menu = menus::kAdvert;
    // One rectangle, one label at a time; the click is taken by the first, so the second only shows.
    if (m.musicon == 0 && g.button(m.R(800, 304, 150, 68), "MUSIC OFF", m.buttonStyle2)) setMusic(m, 1);
    if (m.musicon == 1 && g.button(m.R(800, 304, 150, 68), "MUSIC ON", m.buttonStyle2)) setMusic(m, 0);
    // The label names the action; the lamp in its corner shows the state (lit: the music plays).
    g.lamp(m.R(930, 309, 14, 14), m.musicon == 0);
    g.button(m.R(650, 380, 150, 60), "セーブされました\nhas been saved", m.buttonStyle);
}

void advertScreen(main& m) {
    if (adreward* ad = adrewardOf(m)) {
        advertRules(m, *ad);
    } else {
        NoAdvert none;
        advertRules(m, none);
    }
}

}  // namespace yoi::screens
