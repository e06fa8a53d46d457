// The battle screen: the command phase, the action phase stepped one actor per click on the log, the end
// of the cycle, and the spell card cut-in.
#include <string>

#include "battle/battle.h"
#include "core/ids.h"
#include "core/main.h"
#include "core/mains.h"
#include "field/field.h"
#include "growth/charaste.h"
#include "growth/growth.h"
#include "platform/services.h"
#include "screens/battle_feel.h"
#include "screens/gui_steps.h"
#include "screens/screen.h"
#include "screens/sounds.h"

namespace yoi::screens {

namespace {

constexpr const char* kDefeat = "全滅しました・・・";

int memberAt(const main& m, int slot) {
    return slot >= 0 && std::size_t(slot) < m.mno.size() ? m.mno[std::size_t(slot)] : 0;
}

bool alive(const main& m, int c) {
    return c > 0 && c < charaste::kChars && m.cnhp[std::size_t(c)] + m.chpup[std::size_t(c)] > 0;
}

// Nine icons a row, two rows a block: entries 1..9 on top, 10..18 below.
void statusIcons(main& m) {
    platform::Gui& g = *m.svc().gui;
    auto row = [&](const auto& codes, int first, float x0, float y) {
        for (int k = 0; k <= 8; ++k) {
            const int code = codes[std::size_t(first + k)];
            if (code != 0) g.button(m.R(x0 + 20.0f * float(k), y, 20, 20), pictureAt(m.jtexture, code), m.buttonStyle2);
        }
    };
    for (int k = 1; k <= 3; ++k) {
        if (m.eno[std::size_t(k)] <= 0) continue;
        const float x = 150.0f + 270.0f * float(k - 1);
        row(m.ejoutai1, 20 * (k - 1) + 1, x, 150);
        row(m.ejoutai1, 20 * (k - 1) + 10, x, 170);
    }
    for (int j = 1; j <= 5; ++j) {
        if (m.mno[std::size_t(j)] <= 0) continue;
        const float x = 190.0f * float(j - 1);
        row(m.cjoutai1, 20 * (j - 1) + 1, x, 420);
        row(m.cjoutai1, 20 * (j - 1) + 10, x, 440);
    }
}

// The caption of party slot l's current command ("" past its list).
const std::string& command(const main& m, int l) {
    static const std::string none;
    const int choice = m.mactno[std::size_t(l)];
    return choice >= 0 && choice <= 9 ? m.mact[std::size_t(10 * l + choice)] : none;
}

// Up and down step through the members' commands and "行動決定".
constexpr int kCommandChain = 1;

// The command before `choice` in slot l's list, wrapping from the first to the last.
int lastCommand(const main& m, int l, int choice) {
    if (choice > 0 && choice <= 10) return choice - 1;
    int last = 0;
    for (int k = 0; k < 10; ++k) {
        const std::size_t i = std::size_t(10 * l + k);
        if (i >= m.mact.size() || m.mact[i].empty()) break;
        last = k;
    }
    return last;
}

// The auto-battle switch's state beside the log: a caption and a lamp, lit while it plays (no control).
void autoLamp(main& m, platform::Gui& g) {
    g.caption(m.R(655, 302, 70, 26), "オート", m.buttonStyle);
    g.lamp(m.R(730, 308, 14, 14), g.autoBattle());
}

void commandPhase(main& m) {
    platform::Gui& g = *m.svc().gui;
    const charaste* cs = m.cs;
    for (int k = 1; k <= 3; ++k) {
        const float x = 150.0f + 270.0f * float(k - 1);
        const float X = 200.0f + 250.0f * float(k - 1);
        if (const int id = m.eno[std::size_t(k)]; id > 0 && cs && id < charaste::kEnemies) {
            g.button(m.R(x + 20, 130, 50, 20), cs->esyu[std::size_t(id)], m.buttonStyle3);
            g.button(m.R(x, 130, 20, 20), pictureAt(m.ztexture, cs->ezoku[std::size_t(id)]), m.buttonStyle2);
        }
        if (k == m.bmark) {
            // Over a defeated enemy's empty slot the marker stays where the rules keep it but is not shown.
            const platform::Color tint = g.tint();
            if (m.eno[std::size_t(k)] <= 0) g.setTint({tint.r, tint.g, tint.b, 0});
            g.button(m.R(X, 80, 100, 50), "▽標的", m.buttonStyle2);
            g.setTint(tint);
        }
        // Also over an empty slot: the attack's own target correction decides what happens.
        const bool aim = g.button(m.R(X, 180, 250, 120), "", m.buttonStyle3);
        if (m.eno[std::size_t(k)] <= 0) g.quiet();  // no hover frame where no enemy stands
        if (aim) m.bmark = k;
    }
    for (int l = 1; l <= 5; ++l) {
        if (!alive(m, m.mno[std::size_t(l)])) continue;
        const bool next = g.button(m.R(190.0f * float(l - 1), 370, 150, 50), command(m, l), m.buttonStyle2);
        g.cycler();
        g.chain(kCommandChain);
        int& choice = m.mactno[std::size_t(l)];
        if (next) {
            choice = choice >= 0 && choice <= 9 ? choice + 1 : 0;
            if (command(m, l).empty()) choice = 0;  // wraps at the end of the list
        } else if (g.pressedBack()) {
            choice = lastCommand(m, l, choice);
        }
    }
    const bool commitNow = g.button(m.R(400, 300, 150, 70), "行動決定", m.buttonStyle2);
    g.focusHere();  // Enter alone commits the round with the commands shown
    g.chain(kCommandChain);
    g.autoStep();  // so does the auto-battle switch
    autoLamp(m, g);
    if (commitNow) {
        const BattleStepSound step(m);
        battlecommit(m);
        step.play(m);
    }
}

constexpr const char* kLevelHint = "レベルを上げてから挑みましょう";

// A wall a fresh party meets: the tower's first floor, and the dungeon floors where the foes grow stronger.
bool atWall(const main& m) { return (maps::isTower(m.mapno) && m.dan == 0) || m.danjon == 10 || m.danjon == 30; }

// The battle closes: home after a defeat, the background and any figure left removed, the heroine free.
void closeBattle(main& m) {
    m.battleon = 0;
    if (m.levelhint == 1) m.levelhint = 2;
    if (m.battletext == kDefeat) maptrans(m, maps::kHome, 0, 0);
    battleremove(m);
}

// A victory on the two garden maps leads on to the old battlefield.
void leaveGarden(main& m) {
    if (m.mapno == maps::kMoonGarden || m.mapno == maps::kStardustHill) maptrans(m, maps::kOldBattlefield, 0, 0);
}

void actionPhase(main& m) {
    platform::Gui& g = *m.svc().gui;
    const bool clicked = g.button(m.R(250, 300, 400, 110), m.battletext, m.buttonStyle2);
    // The first wipe at a wall says what to do about it, under the rules' own words.
    const bool defeat = m.turn == 10 && m.battletext == kDefeat;
    if (defeat && m.levelhint == 0 && atWall(m)) m.levelhint = 1;
    g.showAs(logAsDrawn(m.battletext, fighterNames(m)) +
             (defeat && m.levelhint == 1 ? std::string("\n") + kLevelHint : ""));
    g.focusHere();                  // Enter steps the log
    if (m.turn <= 9) g.autoStep();  // the switch stops at the result: the player closes the battle
    autoLamp(m, g);
    if (!clicked) return;
    m.timer = 0;
    m.ctrigger = 0;
    m.time = 0;
    if (m.turn == 10) closeBattle(m);
    else if (m.turn <= 9) {
        const BattleStepSound step(m);
        battlestep(m, leaveGarden);
        step.play(m);
    }
}

}  // namespace

void cutIn(main& m) {
    // A picture button like every other, drawn first: where it lies over the log it takes the click and
    // nothing happens; the uncovered part of the log ends the cut-in.
    m.svc().gui->button(m.R(float(m.timer) - 150.0f, 150, 500, 500), sceneFigure(m, memberAt(m, m.battleno)),
                        m.buttonStyle3);
}

void battleScreen(main& m) {
    battleFeel(m);
    // The icons come first; their clicks are ignored, so over an enemy's hit area they swallow the click.
    statusIcons(m);
    if (m.turn == 0) commandPhase(m);
    if (m.turn >= 1) actionPhase(m);  // also in the pass that committed the commands
}

}  // namespace yoi::screens
