// Enemy spells: cast instead of an ordinary attack; like the cards, defined only by the lists their id is in.
#include "battle/rules.h"
#include "battle/tables.h"

namespace yoi {

using namespace battle;

namespace {

void curseMember(main& m, int p, int i, int s) {
    bool renew = false;
    int l = curseEntry(m.cjoutai1, p, 100 + s, renew);
    if (l) m.ejoutaihuyo(p, i, s, 0, l);
}

void barrage(main& m, int i) {
    for (int p = 1; p <= 5; ++p) {
        int c = m.mno[std::size_t(p)];
        if (c > 0 && memberUp(m, c)) m.eact2(p, i);
    }
    m.ejoutaidame(i);
}

}  // namespace

void main::espellon(int k, int i, int u) {
    if (!enemySlot(i) || !partySlot(k) || !cs || !enemyPresent(*cs, eno[std::size_t(i)])) return;
    auto ei = std::size_t(i);
    const bool second = u == 2;
    const int spell = cs->espell[std::size_t(eno[ei])];
    const int sid = second ? spell + (spell < INT_MAX ? 1 : 0) : spell;
    const ESpellRule& rule = espellRule(sid);
    const std::uint16_t L = rule.lists;

    eatkup[ei] = 0;
    say(battletext, (second ? ""sv : "\n"sv), at(cs->espellname, sid), "!"sv);
    int x = 0;
    auto setFx = [&](int list) {
        if (rule.fx[std::size_t(list)] >= 0) x = rule.fx[std::size_t(list)];
    };
    auto powerUp = [&](float f) { eatkup[ei] += eatk[ei] * f; };

    if (L & kEsStrike30) {
        powerUp(0.3f);
        eact(k, i);
        setFx(0);
    }
    if (L & kEsDirect) {
        int c = mno[std::size_t(k)];
        if (validChar(c)) {
            float amount = eatk[ei] + eatkup[ei];
            cnhp[std::size_t(c)] -= amount;
            say(battletext, cs->cname[std::size_t(c)], "に"sv, dmg(amount), "ダメージ"sv);
        }
        setFx(1);
    }
    if (L & kEsStrike60) {
        powerUp(0.6f);
        eact(k, i);
        setFx(2);
    }
    if (L & kEsSelfBless) bless(ejoutai1, ejoutait, ejoutailv, i, rule.selfCode, 1.0f);
    if (L & kEsDispel)
        for (int p = 1; p <= 5; ++p)
            if (int e = clearFirst(cjoutai1, p, 1, 99)) cjoutait[std::size_t(e)] = 0;
    if (L & kEsGroupBless)
        for (int e = 1; e <= 3; ++e) bless(ejoutai1, ejoutait, ejoutailv, e, rule.groupCode, 1.0f);
    if (L & kEsHeal) {
        for (int e = 1; e <= 3; ++e)
            if (enemyUp(*this, e)) ehp[std::size_t(e)] = healed(ehp[std::size_t(e)], ehp[std::size_t(e)] + ehp[std::size_t(e)] * 0.1f);
        for (int e = 1; e <= 3; ++e) clearFirst(ejoutai1, e, 100, INT_MAX);
    }
    if (L & kEsBarrage) {
        barrage(*this, i);
        setFx(7);
    }
    if (L & kEsBarrage20) {
        powerUp(0.2f);
        barrage(*this, i);
        setFx(8);
    }
    if (L & kEsBarrage40) {
        powerUp(0.4f);
        barrage(*this, i);
        setFx(9);
    }
    if (L & kEsMemberCurse) {
        curseMember(*this, k, i, rule.memberCurse);
        setFx(10);
    }
    if (L & kEsPartyCurse) {
        for (int p = 1; p <= 5; ++p) curseMember(*this, p, i, rule.partyCurse);
        setFx(11);
    }

    if (x >= 1) {
        platform::Vec3 h = heroPos(*this);
        playEffect(*this, x, {h.x, h.y - 2});
    }
}

}  // namespace yoi
