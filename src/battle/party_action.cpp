// Party action: one member's turn of a battle cycle.
#include "battle/rules.h"
#include "battle/tables.h"
#include "battle/battle.h"
#include "growth/growth.h"
#include "core/music.h"

namespace yoi {

using namespace battle;

namespace {

// Row of the regeneration table by character, folded once.
constexpr std::array<std::int8_t, charaste::kChars> regenRows() {
    std::array<std::int8_t, charaste::kChars> rows{};
    for (auto& r : rows) r = -1;
    for (std::size_t k = 0; k < std::size(kRegen); ++k) rows[std::size_t(kRegen[k].chara)] = std::int8_t(k);
    return rows;
}
constexpr auto kRegenRow = regenRows();

const RegenRow* regenOf(int c) {
    int k = kRegenRow[std::size_t(c)];
    return k < 0 ? nullptr : &kRegen[std::size_t(k)];
}

// Miss roll of one status entry: true when a uniform 0..99 reaches `from`.
bool rolls(main& m, int from) { return rng(m).range(0, 99) >= from; }

// The ordinary attack of member c (party slot i) on the targeted enemy.
void attack(main& m, int c, int i) {
    const int t = m.bmark;
    auto ci = std::size_t(c);
    auto ti = std::size_t(t);
    bool miss = false, sure = false;
    for (int j = 1; j <= kBlockSize; ++j) {
        auto te = std::size_t(entry(t, j));
        if (m.ejoutai1[te] == 2) {  // the enemy's one-shot dodge is used up
            m.ejoutai1[te] = 0;
            miss = true;
        }
        sure |= m.ejoutai1[te] == 115;
        switch (m.cjoutai1[std::size_t(entry(i, j))]) {
            case 111: miss |= rolls(m, 51); break;
            case 112:
            case 119:
            case 121: miss |= rolls(m, 81); break;
            case 128: miss |= rolls(m, 91); break;
            default: break;
        }
    }
    cjoutaidame(m, i);
    if (sure) miss = false;  // a target under 115 cannot be missed

    if (miss) {
        say(m.battletext, enemyName(m, t), "は攻撃を回避しました"sv);
        return;
    }
    if (!enemyUp(m, t)) return;

    refresh(m, c, i);
    cjoutai(m, i);
    if (beats(m.cs->czoku[ci], enemyAttr(m, t))) m.catkup[ci] += m.catk[ci] * 0.2f;
    say(m.battletext, m.cs->cname[ci], "の攻撃"sv);

    // Luck against luck. An enemy without luck makes the ratio infinite and every roll a critical; no luck on
    // either side makes it not a number, which never rolls below 10.
    float L = (m.cluk[ci] + m.clukup[ci]) / (m.eluk[ti] + m.elukup[ti]);
    float r = rng(m).range(1.0f, 100.0f / L);
    if (r < 10) {
        m.catkup[ci] += (m.catkup[ci] + m.catk[ci]) * 0.2f;
        say(m.battletext, " クリティカル！"sv);
    }

    float A = m.catk[ci] + m.catkup[ci];
    float D = m.edef[ti] + m.edefup[ti];
    if (D < A) {
        m.ehp[ti] -= A - D;
        say(m.battletext, enemyName(m, t), "に"sv, dmg(A - D), "ダメージ"sv);
    } else {
        m.ehp[ti] -= 1;
        say(m.battletext, enemyName(m, t), "に1ダメージ"sv);
    }

    platform::Vec3 h = heroPos(m);
    const float dx[4] = {0, -3, 0, 3};
    playEffect(m, 0, {h.x + dx[t], h.y + 0.5f});
}

}  // namespace

void battlestart(main& m, int i) {
    m.battletext = "";
    if (!partySlot(i) || !m.cs) return;
    const int c = m.mno[std::size_t(i)];
    if (c > 0 && c < charaste::kChars && memberUp(m, c)) {
        auto ci = std::size_t(c);
        if (const RegenRow* rg = regenOf(c)) {
            if (rg->hpSpell) m.cnhp[ci] += m.skillap[std::size_t(rg->hpSpell)];
            for (int k = 0; rg->mpSpell && k < rg->mpTimes; ++k) m.cnmp[ci] += m.skillap[std::size_t(rg->mpSpell)];
        }
        if (m.cnhp[ci] > m.chp[ci]) m.cnhp[ci] = m.chp[ci];
        if (m.cnmp[ci] > m.cmp[ci]) m.cnmp[ci] = m.cmp[ci];

        if (!enemyUp(m, m.bmark)) {
            m.bmark = 1;
            if (!enemyUp(m, 1)) {
                m.bmark = 2;
                if (!enemyUp(m, 2)) m.bmark = 3;
            }
        }

        bool disabled = false;
        for (int j = 1; j <= kBlockSize; ++j) {
            auto k = std::size_t(entry(i, j));
            if (m.cjoutai1[k] == 126) {
                m.mactno[std::size_t(i)] = 0;
                disabled = true;
            } else if (m.cjoutai1[k] == 127) {
                m.cjoutai1[k] = 0;
                m.mactno[std::size_t(i)] = 0;
                disabled = true;
            }
        }
        // The log says so, so that the cycle goes on with the next actor.
        if (disabled) say(m.battletext, m.cs->cname[ci], "は状態異常により行動不能"sv);

        const int cmd = m.mactno[std::size_t(i)];
        if (cmd == 1) {
            m.cdefup[ci] += m.cdef[ci] * 0.2f;
            say(m.battletext, m.cs->cname[ci], "は防御姿勢をとりました"sv);
            cjoutaidame(m, i);
        } else if (cmd == 2) {
            m.cagiup[ci] += m.cagi[ci] * 0.2f;
            say(m.battletext, m.cs->cname[ci], "は回避姿勢をとりました"sv);
            cjoutaidame(m, i);
        }

        if (enemyUp(m, m.bmark)) {
            if (cmd >= 3 && cmd <= 6) {
                int n = 6 * c - 5 + (cmd - 3);
                if (m.skillmp[std::size_t(n)] > m.cnmp[ci] + m.cmpup[ci]) {
                    say(m.battletext, "MP不足です"sv);
                    m.mactno[std::size_t(i)] = 0;
                } else {
                    spellon(m, n, i);
                }
            }
            if (m.mactno[std::size_t(i)] == 0 && !disabled) attack(m, c, i);
        }

        for (int k = 1; k <= 3; ++k) {
            int id = m.eno[std::size_t(k)];
            if (id > 0 && !enemyUp(m, k)) {
                m.getexp += m.cs->elv * float(at(m.cs->exp, id));
                m.eno[std::size_t(k)] = 0;
                if (m.cs->eobj[std::size_t(k)]) m.svc().world->destroy(m.cs->eobj[std::size_t(k)]);
                m.cs->eobj[std::size_t(k)] = 0;
            }
        }
    }
    countDown(m.cjoutai1, m.cjoutait, i);
}

}  // namespace yoi
