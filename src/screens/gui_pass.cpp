// The GUI pass of the game scene: one ordered table of every screen. A click takes effect at once and
// later rows of the same pass see the new state, so the order is part of the rules.
#include "screens/gui_pass.h"
#include "screens/battle_view.h"

#include <string>

#include "core/ids.h"
#include "core/main.h"
#include "core/mains.h"
#include "core/panels.h"
#include "core/sound.h"
#include "platform/hash.h"
#include "story/text.h"
#include "platform/registry.h"
#include "platform/services.h"
#include "platform/textnum.h"
#include "screens/gui_steps.h"
#include "screens/hud.h"
#include "screens/settings_screen.h"
#include "screens/sounds.h"
#include "screens/unsaved.h"

namespace yoi::screens {

namespace {

using menus::kAdvert;
using menus::kEquipChooser;
using menus::kEquipDiscard;
using menus::kEquipment;
using menus::kFormation;
using menus::kGacha;
using menus::kItems;
using menus::kLevelUp;
using menus::kSpellCards;

// The hub's entry to the settings screen, after every control of the hub.
void settingsEntry(main& m) {
    if (m.svc().gui->button(m.R(650, 100, 150, 68), kSettingsEntry, m.buttonStyle2))
        gameSettingsScreen(m.world()).open = true;
}

struct Step {
    const char* name;
    bool (*shown)(const main& m);
    void (*draw)(main& m);
    bool panel = false;  // part of a panel over the field (its controls alone take the focus while it is open)
};

constexpr int kPanelGroup = 1;

// What makes one screen another for the focus and for keys held across the change, and the place it shows.
std::uint64_t screenKey(const main& m, bool settingsOpen) {
    platform::Fnv1a h;
    // A help page turned with "<" and ">" is the same screen: the focus stays on the arrow.
    for (int v : {m.menu, m.battleon != 0 ? 1 : 0, m.storyon, m.dquestno, m.mise, settingsOpen ? 1 : 0,
                  m.tx && m.tx->eveno > 0 ? 1 : 0, m.ms ? m.ms->storyon : 0})
        h.value(v);
    return h.h;
}

std::uint64_t placeKey(const main& m) { return std::uint64_t(std::uint32_t(m.mapno)) << 32 | std::uint32_t(m.danjon); }

bool menuIs(const main& m, std::initializer_list<int> any) {
    for (int v : any)
        if (m.menu == v) return true;
    return false;
}

// Drawing order; later rows are drawn on top. The menu rows (15) all sit under "戻る\nReturn".
constexpr Step kSteps[] = {
    {"help arrows", [](const main&) { return true; }, helpArrows, true},       // 1
    {"story pager", [](const main& m) { return m.storyon > 1; }, storyPager},  // 2
    {"cut-in", [](const main& m) { return m.ctrigger > 0; }, cutIn},           // 3
    {"wallet", [](const main&) { return true; }, wallet},                      // 4
    {"party strip", [](const main&) { return true; }, partyStrip},             // 5
    {"field buttons", [](const main& m) { return m.menu == 0 && m.battleon == 0 && m.storyon == 0; },
     fieldButtons},                                                                           // 6
    {"tower", [](const main& m) { return maps::isTower(m.mapno); }, towerControls},           // 7
    {"forge counter", [](const main& m) { return m.mapno == maps::kForge; }, forgeCounter},   // 8
    {"shop window", [](const main& m) { return m.mise >= 101; }, shopWindow, true},           // 9
    {"quest board", [](const main& m) { return m.dquestno >= 1; }, questBoard, true},         // 10
    {"item shop", [](const main& m) { return m.menu == menus::kItemShop; }, itemShop, true},  // 11
    {"forge",
     [](const main& m) {
         return menuIs(m, {menus::kForge, menus::kForgeSellOne, menus::kForgeSellAll});
     },
     forgeScreens},                                                                                 // 12
    {"level-up counter", [](const main& m) { return m.mapno == maps::kLevelUp; }, levelUpCounter},  // 13
    {"menu hub", [](const main& m) { return m.menu == menus::kHub; }, menuHub},                     // 14
    {"return", [](const main& m) { return m.menu > 0; }, returnButton, true},                       // 15
    {"advert", [](const main& m) { return m.menu == kAdvert; }, advertScreen},
    {"character common",
     [](const main& m) {
         return menuIs(m, {kFormation, kSpellCards, kEquipment, kLevelUp});
     },
     characterCommon},
    {"formation", [](const main& m) { return m.menu == kFormation; }, formationScreen},
    {"spell cards", [](const main& m) { return m.menu == kSpellCards; }, spellCardScreen},
    {"equipment",
     [](const main& m) {
         return menuIs(m, {kEquipment, kEquipChooser});
     },
     equipmentScreen},
    {"items", [](const main& m) { return m.menu == kItems; }, itemScreen},
    {"gacha", [](const main& m) { return m.menu == kGacha; }, gachaScreen},
    {"level-up", [](const main& m) { return m.menu == kLevelUp; }, levelUpScreen},
    {"equipment chooser",
     [](const main& m) {
         return menuIs(m, {kEquipChooser, kEquipDiscard});
     },
     equipmentChooser},
    {"help close", [](const main& m) { return m.storyon == 1; }, helpClose, true},  // 16
    {"unsaved notice", [](const main&) { return true; }, unsavedNotice},
    {"settings entry", [](const main& m) { return m.menu == menus::kHub && m.battleon == 0; }, settingsEntry},
    {"battle", [](const main& m) { return m.battleon >= 1 && m.storyon == 0; }, battleScreen},  // 17, last
};

}  // namespace

void guiPass(main& m) {
    platform::Gui& g = *m.svc().gui;
    g.skinButton().fontSize = platform::fontSizeOf(m.buttonsize);
    battleView(m);
    // The settings screen, opened from the hub, covers the whole pass while it is up.
    SettingsScreen& settings = gameSettingsScreen(m.world());
    if (settings.open && (m.menu != menus::kHub || m.battleon != 0)) settings.open = false;
    // Another screen than the last pass's: the focus starts afresh and held keys wait to be let go. Asked
    // before the pass (a frame hook started a battle) and after it (a click opened a screen).
    g.screen(screenKey(m, settings.open), placeKey(m));
    const bool panel = panelOpen(m);
    g.confineFocus(panel ? kPanelGroup : 0);
    if (openField(m)) g.noDefaultFocus();
    if (settings.open) {
        settings.draw(
            m.svc(), [&m](float x, float y, float w, float h) { return m.R(x, y, w, h); }, m.buttonStyle,
            m.buttonStyle2);
        g.screen(screenKey(m, settings.open), placeKey(m), true);
        return;
    }
    // A row's condition is read when its turn comes, after the rows above have run.
    const unsigned asked = soundsAsked(m);
    for (const Step& s : kSteps) {
        if (!s.shown(m)) continue;
        g.focusGroup(panel && s.panel ? kPanelGroup : 0);
        s.draw(m);
    }
    g.focusGroup(0);
    g.screen(screenKey(m, settings.open), placeKey(m), true);
    if (soundsAsked(m) == asked) pressSound(m);  // a click that made no sound of its own
}

void reflectGuiCount(platform::Services& svc, platform::Registry& r) {
    int& count = r.answer("gui.found");
    // gui.count TEXT: how many controls of the last pass show exactly TEXT (\n for a line break); the
    // answer lands in gui.found.
    r.op("gui.count", {platform::text("TEXT")}, [&svc, &count](const platform::Args& a) {
        std::string want = platform::unescape(a.s(0));
        count = 0;
        for (const platform::Control& c : svc.gui->controls()) count += c.text == want ? 1 : 0;
        return std::string();
    });
}

void reflectScreens(main& m, platform::Registry& r) {
    reflectGuiCount(m.svc(), r);
    reflectSettings(m.svc(), r);
}

}  // namespace yoi::screens
