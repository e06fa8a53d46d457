// The order of a battle's steps, shared by the battle screen and the simulator: the commit of a cycle's
// commands, one actor per step of the log, the end of the cycle, and removing what the set-up placed.
#include "battle/battle.h"
#include "battle/rules.h"
#include "core/mains.h"

namespace yoi {

using namespace battle;

namespace {

// Reads that stay inside their arrays whatever a slot number holds: outside it reads as empty.
int memberAt(const main& m, int slot) {
    return slot >= 0 && std::size_t(slot) < m.mno.size() ? m.mno[std::size_t(slot)] : 0;
}
int enemyAt(const main& m, int slot) {
    return slot >= 0 && std::size_t(slot) < m.eno.size() ? m.eno[std::size_t(slot)] : 0;
}

bool alive(const main& m, int c) { return c > 0 && c < charaste::kChars && memberUp(m, c); }

// Four times over: past an empty slot, then past a fallen member. Stops on the first slot at or after
// `battleno` whose member can act, or beyond slot 5.
void skipParty(main& m) {
    for (int n = 0; n < 4 && m.battleno <= 5; ++n) {
        if (memberAt(m, m.battleno) == 0) ++m.battleno;
        const int c = memberAt(m, m.battleno);
        if (c > 0 && !alive(m, c)) ++m.battleno;
    }
}

BattleStep endOfCycle(main& m, void (*afterWin)(main&)) {
    if (membersUp(m) == 0) {
        battlelose(m);
        return BattleStep::Lost;
    }
    m.battleno = 0;
    m.turn = 0;
    for (int k = 1; k <= 3; ++k)
        if (m.eno[std::size_t(k)] != 0) return BattleStep::Commands;  // enemies left: the next command phase
    battlewin(m);
    if (afterWin) afterWin(m);
    battleclear(m);
    return BattleStep::Won;
}

}  // namespace

void battlecommit(main& m) {
    for (int k = 1; k <= 5; ++k) refresh(m, m.mno[std::size_t(k)], k);
    esteup(m);
    for (int k = 1; k <= 3; ++k)
        if (m.eno[std::size_t(k)] > 0) ejoutai(m, k);
    m.btrigger = 1;
    m.battleno = 1;
    skipParty(m);
    battlestart(m, m.battleno);  // beyond slot 5 (nobody can act) it does nothing
    m.turn = 1;
}

BattleStep battlestep(main& m, void (*afterWin)(main&)) {
    ++m.battleno;
    skipParty(m);
    if (const int c = memberAt(m, m.battleno); c > 0 && alive(m, c)) battlestart(m, m.battleno);
    if (m.battleno >= 6) {
        for (int n = 0; n < 3; ++n)
            if (m.battleno <= 8 && enemyAt(m, m.battleno - 5) == 0) ++m.battleno;
        if (enemyAt(m, m.battleno - 5) > 0) ebattlestart(m, m.battleno - 5);
    }
    if (m.battletext.empty()) m.battleno = 9;  // nothing happened: the rest of the cycle is dropped
    else if (m.battleno < 9) return BattleStep::Acting;
    return endOfCycle(m, afterWin);
}

void battleremove(main& m) {
    platform::World& w = m.world();
    m.battleon = 0;
    w.destroy(m.mbattlebg[0]);
    m.mbattlebg[0] = 0;
    for (int k = 1; k <= 3; ++k) {
        if (m.eno[std::size_t(k)] > 0) m.eno[std::size_t(k)] = 0;
        if (!m.cs) continue;
        // Whatever figure is still out goes with the battle; a template is never an instance of it.
        platform::Obj& fig = m.cs->eobj[std::size_t(k)];
        const platform::GameObject* o = w.get(fig);
        if (o && o->isTemplate) continue;
        if (o) w.destroy(fig);
        fig = 0;
    }
    if (m.ms) m.ms->battle = 0;
}

}  // namespace yoi
