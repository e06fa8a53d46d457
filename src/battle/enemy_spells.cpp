// Enemy spells: cast instead of an ordinary attack; like the cards, defined only by the lists their id is in.
#include "battle/rules.h"
#include "battle/tables.h"
#include "battle/battle.h"
#include "growth/growth.h"
#include "core/music.h"

namespace yoi {

using namespace battle;

namespace {

// An l of 0 means no entry to write, and the curse is dropped. The lookup uses the stored code,
// 100 + s, while ejoutaihuyo is given the bare s.
void curseMember(main& m, int p, int i, int s) {
    bool renew = false;
    int l = curseEntry(m.cjoutai1, p, 100 + s, renew);
    if (l) ejoutaihuyo(m, p, i, s, 0, l);
}

// eact2 leaves out the ejoutaidame call that eact makes on every hit, so it runs once here for the
// whole barrage.
void barrage(main& m, int i) {
    for (int p = 1; p <= 5; ++p) {
        int c = m.mno[std::size_t(p)];
        if (c > 0 && memberUp(m, c)) eact2(m, p, i);
    }
    ejoutaidame(m, i);
}

}  // namespace

void espellon(main& m, int k, int i, int u) {
    if (!enemySlot(i) || !partySlot(k) || !m.cs || !enemyPresent(*m.cs, m.eno[std::size_t(i)])) return;
    auto ei = std::size_t(i);
    const bool second = u == 2;
    const int spell = m.cs->espell[std::size_t(m.eno[ei])];
    // A second action casts the next id, so spell 12 becomes 13; the INT_MAX test avoids signed
    // overflow.
    const int sid = second ? spell + (spell < INT_MAX ? 1 : 0) : spell;
    const ESpellRule& rule = espellRule(sid);
    using enum ESpellList;

    // Drops the slot's attack bonus, debuffs included, so the power-ups below start from zero.
    // They add up if a spell is in several lists.
    m.eatkup[ei] = 0;
    say(m.battletext, (second ? ""sv : "\n"sv), at(m.cs->espellname, sid), "!"sv);
    int x = 0;
    auto setFx = [&](ESpellList list) {
        // A later list overrides the effect of an earlier one, and a negative entry keeps it; a
        // single effect is played at the end.
        if (rule.fx[list] >= 0) x = rule.fx[list];
    };
    auto powerUp = [&](float f) { m.eatkup[ei] += m.eatk[ei] * f; };

    if (rule.has(Strike30)) {
        powerUp(0.3f);
        eact(m, k, i);
        setFx(Strike30);
    }
    // Takes attack plus bonus in full, with no defence, dodge or miss roll: 100 attack after
    // Strike30's power-up costs 130 HP, if no other bonus was added.
    if (rule.has(DirectHit)) {
        int c = m.mno[std::size_t(k)];
        if (validChar(c)) {
            float amount = m.eatk[ei] + m.eatkup[ei];
            m.cnhp[std::size_t(c)] -= amount;
            say(m.battletext, m.cs->cname[std::size_t(c)], "に"sv, dmg(amount), "ダメージ"sv);
        }
        setFx(DirectHit);
    }
    if (rule.has(Strike60)) {
        powerUp(0.6f);
        eact(m, k, i);
        setFx(Strike60);
    }
    if (rule.has(SelfBless)) bless(m.ejoutai1, m.ejoutait, m.ejoutailv, i, rule.selfCode, 1.0f);
    // Codes 1 to 99 are targeted here, so curses, stored from 100 up, stay. Heal does the reverse
    // for the enemies.
    if (rule.has(DispelParty))
        for (int p = 1; p <= 5; ++p)
            if (int e = clearFirst(m.cjoutai1, p, 1, 99)) m.cjoutait[std::size_t(e)] = 0;
    if (rule.has(GroupBless))
        for (int e = 1; e <= 3; ++e) bless(m.ejoutai1, m.ejoutait, m.ejoutailv, e, rule.groupCode, 1.0f);
    // The tenth is taken from the current HP, not from a maximum: 500 asks healed for 550.
    if (rule.has(Heal)) {
        for (int e = 1; e <= 3; ++e)
            if (enemyUp(m, e))
                m.ehp[std::size_t(e)] =
                    healed(m.ehp[std::size_t(e)], m.ehp[std::size_t(e)] + m.ehp[std::size_t(e)] * 0.1f);
        for (int e = 1; e <= 3; ++e) clearFirst(m.ejoutai1, e, 100, INT_MAX);
    }
    if (rule.has(Barrage)) {
        barrage(m, i);
        setFx(Barrage);
    }
    if (rule.has(Barrage20)) {
        powerUp(0.2f);
        barrage(m, i);
        setFx(Barrage20);
    }
    if (rule.has(Barrage40)) {
        powerUp(0.4f);
        barrage(m, i);
        setFx(Barrage40);
    }
    if (rule.has(MemberCurse)) {
        curseMember(m, k, i, rule.memberCurse);
        setFx(MemberCurse);
    }
    if (rule.has(PartyCurse)) {
        for (int p = 1; p <= 5; ++p) curseMember(m, p, i, rule.partyCurse);
        setFx(PartyCurse);
    }

    // Zero means that no list chose an effect.
    if (x >= 1) {
        platform::Vec3 h = heroPos(m);
        playEffect(m, x, {h.x, h.y - 2});
    }
}

}  // namespace yoi
