// Enemy turn: target pick, spell chance, the ordinary attack and the barrage hit.
#include "battle/rules.h"
#include "battle/tables.h"
#include "battle/battle.h"
#include "growth/growth.h"
#include "core/music.h"

namespace yoi {

using namespace battle;

namespace {

// A uniform slot, moved off empty slots and members below zero (a member at exactly zero stays picked).
int pickTarget(main& m) {
    int a = rng(m).range(1, 5);
    for (int j = 1; j <= 5; ++j) {
        if (m.mno[std::size_t(a)] == 0) a = j;
        int c = m.mno[std::size_t(a)];
        if (c > 0 && validChar(c) && m.cnhp[std::size_t(c)] + m.chpup[std::size_t(c)] < 0) a = j;
    }
    return a;
}

bool targetable(const main& m, int a) {
    int c = m.mno[std::size_t(a)];
    return c > 0 && memberUp(m, c);
}

// The enemy-attack effect, played at the left and moved over the member that was hit.
void hitEffect(main& m, int a) {
    platform::Vec3 h = heroPos(m);
    const float x[6] = {0, -4.5f, -1.5f, 0, 1.5f, 4.5f};
    int em = playEffect(m, 5, {h.x - 4.5f, h.y - 2});
    if (em) m.svc().particles->move(em, {h.x + x[a], h.y - 2});
}

// One action of enemy slot i on party slot a; `second` extends the log instead of replacing it.
void act(main& m, int i, int a, bool second) {
    const int spell = m.cs->espell[std::size_t(m.eno[std::size_t(i)])];
    auto line = [&] {
        if (!second) m.battletext.clear();
        say(m.battletext, enemyName(m, i), "の攻撃"sv);
    };
    if (rng(m).range(1, 99) >= 70) {
        if (spell > 0) {
            line();
            espellon(m, a, i, second ? 2 : 0);
        }
        if (spell != 0) return;  // a negative spell number loses the action
    }
    line();
    eact(m, a, i);
    hitEffect(m, a);
}

// The hit shared by the ordinary attack and the barrages.
void strike(main& m, int k, int i, bool ordinary) {
    const int c = m.mno[std::size_t(k)];
    if (!validChar(c)) return;
    auto ci = std::size_t(c);
    auto ei = std::size_t(i);

    // Agility against agility, capped at five; a ratio that is not a number counts as the cap.
    float R = (m.cagi[ci] + m.cagiup[ci]) / (m.eagi[ei] + m.eagiup[ei]);
    if (!(R < 5)) R = 5;
    float U = 100 / R;
    float r = rng(m).range(1.0f, U);

    bool miss = false;
    for (int j = 1; j <= kBlockSize; ++j) {
        auto me = std::size_t(entry(k, j));
        if (m.cjoutai1[me] == 2) {  // the member's one-shot dodge is used up
            m.cjoutai1[me] = 0;
            miss = true;
        }
        switch (m.ejoutai1[std::size_t(entry(i, j))]) {
            case 111:
            case 119:
            case 121: miss |= rng(m).range(0, 99) >= 51; break;
            case 112: miss |= rng(m).range(0, 99) >= 81; break;
            case 128:
                if (ordinary) miss |= rng(m).range(0, 99) >= 91;
                break;
            default: break;
        }
    }
    if (ordinary) ejoutaidame(m, i);

    if (miss || r < 10) {
        say(m.battletext, m.cs->cname[ci], "は攻撃を回避しました"sv);
        return;
    }
    if (beats(enemyAttr(m, i), m.cs->czoku[ci])) {
        refresh(m, c, k);
        cjoutai(m, k);
        m.eatkup[ei] += m.eatk[ei] * 0.2f;
    }
    float A = m.eatk[ei] + m.eatkup[ei];
    float D = m.cdef[ci] + m.cdefup[ci];
    if (D < A) {
        m.cnhp[ci] -= A - D;
        say(m.battletext, m.cs->cname[ci], "に"sv, dmg(A - D), "ダメージ"sv);
    } else {
        m.cnhp[ci] -= 1;
        say(m.battletext, m.cs->cname[ci], "に1ダメージ"sv);
    }
}

}  // namespace

void ebattlestart(main& m, int i) {
    if (!enemySlot(i) || !m.cs || !enemyPresent(*m.cs, m.eno[std::size_t(i)])) return;  // an empty slot never acts
    int a = pickTarget(m);

    bool disabled = false;
    for (int j = 1; j <= kBlockSize; ++j) {
        auto k = std::size_t(entry(i, j));
        if (m.ejoutai1[k] == 126 || m.ejoutai1[k] == 127) {
            m.ejoutai1[k] = 0;
            disabled = true;
        }
    }
    if (disabled) {
        m.battletext.clear();
        say(m.battletext, enemyName(m, i), "の攻撃状態異常により行動不能"sv);
    }

    if (!disabled && targetable(m, a)) act(m, i, a, false);

    if (actsTwice(m.eno[std::size_t(i)])) {
        int b = pickTarget(m);
        if (targetable(m, b)) act(m, i, b, true);
    }
    countDown(m.ejoutai1, m.ejoutait, i);
}

void eact(main& m, int k, int i) {
    if (!partySlot(k) || !enemySlot(i) || !m.cs) return;
    strike(m, k, i, true);
}

void eact2(main& m, int k, int i) {
    if (!partySlot(k) || !enemySlot(i) || !m.cs) return;
    strike(m, k, i, false);
}

}  // namespace yoi
