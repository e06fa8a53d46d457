// Encounter set-up: the line-up and level of a battle, the figures and background, the passive debuffs.
#include <cstdint>

#include "battle/rules.h"
#include "battle/tables.h"
#include "core/mains.h"
#include "battle/battle.h"
#include "growth/growth.h"
#include "core/music.h"
#include "growth/wrap.h"

namespace yoi {

using namespace battle;

namespace {

// Gives the first row whose inclusive range holds k, so table order decides if ranges overlap. On
// null, enemyon goes on with base 0 and kind None.
const AreaRow* areaOf(int k) {
    for (const auto& r : kAreas)
        if (k >= r.lo && k <= r.hi) return &r;
    return nullptr;
}

// One slot of the open pool: up to three draws until an id with a name comes up.
int poolDraw(charaste& cs, platform::Random& rng) {
    // The third draw is not checked, so an id without a name can still come out; settleLineUp then
    // empties that slot if enemyPresent refuses it.
    int id = rng.range(102, 274);
    if (cs.ename[std::size_t(id)].empty()) id = rng.range(102, 300);
    if (cs.ename[std::size_t(id)].empty()) id = rng.range(102, 300);
    return id;
}

// A slot without an enemy behind its id is empty everywhere: no id, no statistics, no figure.
void emptySlot(charaste& cs, main& m, int s) {
    auto i = std::size_t(s);
    m.eno[i] = 0;
    m.ehp[i] = m.eatk[i] = m.edef[i] = m.eagi[i] = m.eint[i] = m.eluk[i] = 0;
    cs.eobj[i] = 0;
}

// Steps shared by every set-up: the statistics of the drawn line-up, and no HP bonus left from before.
void settleLineUp(charaste& cs, main& m) {
    // scaleSlot reads cs.elv, so the level must be final before this runs. ehpup is cleared for
    // empty slots too.
    for (int s = 1; s <= 3; ++s) {
        m.ehpup[std::size_t(s)] = 0;
        if (enemyPresent(cs, m.eno[std::size_t(s)])) scaleSlot(cs, m, s);
        else emptySlot(cs, m, s);
    }
}

// Figures, background, clean status blocks, fresh party statistics, debuffs and command lists.
void openBattle(main& m) {
    // Expects eno and the scaled statistics to be in place already; it draws nothing itself.
    charaste& cs = *m.cs;
    platform::World& w = *m.svc().world;
    platform::Vec3 h = heroPos(m);
    const float dx[4] = {0, -3, 0, 3};
    for (int s = 1; s <= 3; ++s) {
        int id = m.eno[std::size_t(s)];
        if (enemyPresent(cs, id)) {
            // eobj is read at the enemy's id for the template and written at the slot number for
            // the live figure. Slot 1 stands three units left of the hero, slot 3 three units
            // right.
            cs.eobj[std::size_t(s)] = w.instantiate(cs.eobj[std::size_t(id)], {h.x + dx[s], h.y + 0.5f, 0});
        } else {
            m.eno[std::size_t(s)] = 0;
            cs.eobj[std::size_t(s)] = 0;
        }
    }
    // Index 1 holds the template and index 0 the live copy, which battleremove destroys.
    m.mbattlebg[0] = w.instantiate(m.mbattlebg[1], {h.x, h.y, 0});
    m.battleon = 1;
    m.bmark = 1;
    // Entries count from 1. Only the codes are zeroed here; companion arrays such as ejoutait and
    // ejoutailv keep their old values.
    for (int k = 1; k <= 99; ++k) m.cjoutai1[std::size_t(k)] = 0;
    for (int k = 1; k <= 69; ++k) m.ejoutai1[std::size_t(k)] = 0;
    for (int s = 1; s <= 5; ++s) refresh(m, m.mno[std::size_t(s)], s);
    esteup(m);
    mset(m);
}

}  // namespace

// The encounter growth rule: HP by half the level per level, the rest by three tenths.
void battle::scaleSlot(const charaste& cs, main& m, int s) {
    // Overwrites the slot from the table, so repeated calls do not pile up. At level 10, a base HP
    // of 100 gives 100 * 10 * 0.5 + 100 = 600, and a base attack of 20 gives 20 * 10 * 0.3 + 20 =
    // 80. The id indexes the tables directly, so callers check it first.
    auto id = std::size_t(m.eno[std::size_t(s)]);
    float lv = cs.elv;
    auto grow = [lv](int base, float share) { return float(base) * lv * share + float(base); };
    m.ehp[std::size_t(s)] = grow(cs.ehp[id], 0.5f);
    m.eatk[std::size_t(s)] = grow(cs.eatk[id], 0.3f);
    m.edef[std::size_t(s)] = grow(cs.edef[id], 0.3f);
    m.eagi[std::size_t(s)] = grow(cs.eagi[id], 0.3f);
    m.eint[std::size_t(s)] = grow(cs.eint[id], 0.3f);
    m.eluk[std::size_t(s)] = grow(cs.eluk[id], 0.3f);
}

void enemyon(charaste& cs, int k) {
    if (!cs.m) return;
    main& g = *cs.m;
    platform::Random& dice = rng(g);
    const int dj = g.danjon;

    // The halving is integer division: danjon 9 gives level 5.
    cs.elv = float(dj / 2 + 1);
    // From 50 on, the highest party level replaces that start value: danjon 50 with a best member
    // at 60 gives 60 * 0.8 + 25 = 73.
    if (dj > 49) {
        cs.elv = at(g.clv, g.mno[1]);
        for (int s = 2; s <= 5; ++s)
            if (at(g.clv, g.mno[std::size_t(s)]) > cs.elv) cs.elv = at(g.clv, g.mno[std::size_t(s)]);
        cs.elv = cs.elv * 0.8f + float(dj / 2);
    }

    const AreaRow* row = areaOf(k);
    int b = row ? row->base : 0;
    AreaLevel kind = row ? row->kind : AreaLevel::None;
    switch (kind) {
        case AreaLevel::QuestLv:
            if (g.queno == 1014) cs.elv += float(g.dquestlv[12]);
            if (g.queno == 1015) cs.elv += float(g.dquestlv[13]);
            break;
        case AreaLevel::Plus80:
        case AreaLevel::OpenPool:
            // perDanjon counts only when add is not zero; the 80 below is added either way. row
            // cannot be null here, since a missing row has kind None.
            if (row->add != 0) cs.elv += float(wrapAdd(row->add, wrapMul(row->perDanjon, dj)));
            cs.elv += 80;
            break;
        case AreaLevel::None:
            if (k > 239) cs.elv += 80;
            break;
        case AreaLevel::Tower: break;
    }
    // The two steps add up: danjon 12 moves the base by 4 and danjon 35 by 8, matching the four
    // ids the draw below chooses from.
    if (k <= 239 && !(k >= 225 && k <= 228)) {
        if (dj >= 10) b += 4;
        if (dj >= 30) b += 4;
    }

    // Slots are drawn independently, so the same enemy can appear twice. The later draws replace
    // these rather than skip them, so removing this one would shift the random sequence.
    for (int s = 1; s <= 3; ++s) g.eno[std::size_t(s)] = b + dice.range(0, 3);
    if (k >= 240 && k <= 243)
        for (int s = 1; s <= 3; ++s) g.eno[std::size_t(s)] = b + dice.range(0, 2);
    if (kind == AreaLevel::OpenPool || kind == AreaLevel::Tower)
        for (int s = 1; s <= 3; ++s) g.eno[std::size_t(s)] = poolDraw(cs, dice);
    // Replaces whatever level was built up above, and has to come before settleLineUp, which
    // scales by it.
    if (kind == AreaLevel::Tower) cs.elv = float(towerlevel(g));

    settleLineUp(cs, g);

    // Comes on top of the normal growth, so it must follow settleLineUp, which would overwrite it.
    // With level 120, danlv 2 and base HP 100, the slot goes from 6100 to 6100 + 120 * 100 * 2 =
    // 30100.
    if (kind == AreaLevel::Tower)
        for (int s = 1; s <= 3; ++s) {
            int id = g.eno[std::size_t(s)];
            if (id == 0) continue;
            g.ehp[std::size_t(s)] += cs.elv * float(cs.ehp[std::size_t(id)]) * float(g.danlv);
            g.eint[std::size_t(s)] += cs.elv * float(cs.eint[std::size_t(id)]) * float(g.danlv);
        }
}

int towerlevel(const main& g) {
    // For dan 1 and danlv 2 this is 1 * 2 * 50 + 1 * 1 * 10 + 10 = 120.
    return wrapAdd(wrapAdd(wrapMul(wrapMul(g.dan, g.danlv), 50), wrapMul(wrapMul(g.dan, g.dan), 10)), 10);
}

// k chooses the enemies and p the entry of dquestlv that sets their level; this only fills the
// line-up and opens no battle.
void enemyon2(charaste& cs, int k, int p) {
    if (!cs.m) return;
    main& g = *cs.m;
    platform::Random& dice = rng(g);
    const int lv = at(g.dquestlv, p);

    cs.elv = float(wrapAdd(lv, 1));
    // Only the first matching row counts, because of the break.
    for (const auto& r : kQuestLevels)
        if (p >= r.lo && p <= r.hi) {
            cs.elv += float(wrapAdd(r.add, wrapMul(r.perLevel, lv)));
            break;
        }

    for (int s = 1; s <= 3; ++s) {
        g.eno[std::size_t(s)] = dice.range(0, 3);
        if (k >= 1000) {
            // Each k owns three consecutive ids: 1000 gives 80, 81, 82 and 1001 gives 83, 84, 85.
            // The long long keeps 3 * k from overflowing before the range check.
            long long id = 3LL * k - 2920 + (s - 1);
            g.eno[std::size_t(s)] = id < charaste::kEnemies ? int(id) : 0;  // beyond the tables: no enemy
        }
    }
    settleLineUp(cs, g);
}

bool enemyon(main& m) {
    // Refuses before any state changes, so a false return leaves music, line-up and scene as they
    // were.
    if (m.danjon <= 0 || m.mapno < 100 || !m.cs) return false;
    musicons(m, 3);
    enemyon(*m.cs, m.mapno);
    m.getexp = 0;
    m.turn = 0;
    openBattle(m);
    return true;
}

// Unlike enemyon, this draws no line-up: it opens the battle with the eno and statistics already
// in m, so the charaste overload has to run first.
void enemyon2(main& m) {
    if (!m.cs) return;
    musicons(m, 3);
    if (m.ms) m.ms->battle = 1;
    for (int s = 1; s <= 3; ++s) m.ehpup[std::size_t(s)] = 0;
    m.getexp = 0;
    m.turn = 0;
    openBattle(m);
}

// Rebuilds the bonuses from zero, so calling it each cycle does not stack the debuffs. It also
// wipes bonuses added since, which is why battlecommit runs ejoutai after it.
void esteup(main& m) {
    for (int e = 1; e <= 3; ++e) {
        auto i = std::size_t(e);
        m.eatkup[i] = m.edefup[i] = m.eagiup[i] = m.eintup[i] = m.elukup[i] = 0;
    }
    if (!m.cs) return;

    // A debuff of fraction f lowers a bonus part by the slot's base value times f plus the card's power.
    // Every slot is treated alike, whether or not it holds an enemy.
    struct Stat {
        std::array<float, 4>* base;
        std::array<float, 4>* bonus;
    };
    const Stat stats[5] = {
        {&m.eatk, &m.eatkup}, {&m.edef, &m.edefup}, {&m.eagi, &m.eagiup}, {&m.eint, &m.eintup}, {&m.eluk, &m.elukup}};
    // With base 200, f 0.03 and P 5 the bonus drops by 11. Nothing stops it from going below zero.
    auto lower = [&](const Stat& st, int e, float f, float P) {
        (*st.bonus)[std::size_t(e)] -= (*st.base)[std::size_t(e)] * f + P;
    };
    auto allFive = [&](int e, float f, float P) {
        for (const auto& st : stats) lower(st, e, f, P);
    };

    for (int j = 1; j <= 5; ++j) {
        int c = m.mno[std::size_t(j)];
        if (c <= 0 || c >= charaste::kChars) continue;
        for (int k = 1; k <= 5; ++k) {
            // Ids run in blocks of six per character, of which the first five are looked at:
            // character 2 covers 7 to 11. Whether the member is still standing is not asked, so a
            // fallen one keeps debuffing.
            int n = (c - 1) * 6 + k;
            const std::uint16_t d = cardRule(n).debuffs;
            if (d == 0) continue;
            const float P = m.skillap[std::size_t(n)];
            for (int e = 1; e <= 3; ++e) {
                const std::string& race = enemyRace(m, e);
                const int attr = enemyAttr(m, e);
                // The flags are tested independently and add up: a card with both kDebSpiritsFolk
                // and kDebNotDivine takes 0.05 of the base plus twice P from a 妖精.
                if ((d & kDebSpiritsFolk) && (race == "妖精" || race == "妖怪")) allFive(e, 0.03f, P);
                if ((d & kDebNotDivine) && race != "神") allFive(e, 0.02f, P);
                if ((d & kDebNotAttr4) && attr != 4) allFive(e, 0.02f, P);
                if ((d & kDebAttr4) && attr == 4) allFive(e, 0.03f, P);
                if (d & kDebAllFive) allFive(e, 0.01f, P);
                if (d & kDebAtk) lower(stats[0], e, 0.01f, P);
                if (d & kDebDef) lower(stats[1], e, 0.01f, P);
                if (d & kDebAgi) lower(stats[2], e, 0.01f, P);
                if (d & kDebInt) lower(stats[3], e, 0.01f, P);
                if (d & kDebLuk) lower(stats[4], e, 0.01f, P);
            }
        }
    }
}

}  // namespace yoi
