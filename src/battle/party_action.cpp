// Party action: one member's turn of a battle cycle.
#include "battle/rules.h"
#include "battle/tables.h"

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
    m.cjoutaidame(i);
    if (sure) miss = false;  // a target under 115 cannot be missed

    if (miss) {
        say(m.battletext, enemyName(m, t), "は攻撃を回避しました"sv);
        return;
    }
    if (!enemyUp(m, t)) return;

    refresh(m, c, i);
    m.cjoutai(i);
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

void main::battlestart(int i) {
    battletext = "";
    if (!partySlot(i) || !cs) return;
    const int c = mno[std::size_t(i)];
    if (c > 0 && c < charaste::kChars && memberUp(*this, c)) {
        auto ci = std::size_t(c);
        if (const RegenRow* rg = regenOf(c)) {
            if (rg->hpSpell) cnhp[ci] += skillap[std::size_t(rg->hpSpell)];
            for (int k = 0; rg->mpSpell && k < rg->mpTimes; ++k) cnmp[ci] += skillap[std::size_t(rg->mpSpell)];
        }
        if (cnhp[ci] > chp[ci]) cnhp[ci] = chp[ci];
        if (cnmp[ci] > cmp[ci]) cnmp[ci] = cmp[ci];

        if (!enemyUp(*this, bmark)) {
            bmark = 1;
            if (!enemyUp(*this, 1)) {
                bmark = 2;
                if (!enemyUp(*this, 2)) bmark = 3;
            }
        }

        bool disabled = false;
        for (int j = 1; j <= kBlockSize; ++j) {
            auto k = std::size_t(entry(i, j));
            if (cjoutai1[k] == 126) {
                mactno[std::size_t(i)] = 0;
                disabled = true;
            } else if (cjoutai1[k] == 127) {
                cjoutai1[k] = 0;
                mactno[std::size_t(i)] = 0;
                disabled = true;
            }
        }
        // The log says so, so that the cycle goes on with the next actor.
        if (disabled) say(battletext, cs->cname[ci], "は状態異常により行動不能"sv);

        const int cmd = mactno[std::size_t(i)];
        if (cmd == 1) {
            cdefup[ci] += cdef[ci] * 0.2f;
            say(battletext, cs->cname[ci], "は防御姿勢をとりました"sv);
            cjoutaidame(i);
        } else if (cmd == 2) {
            cagiup[ci] += cagi[ci] * 0.2f;
            say(battletext, cs->cname[ci], "は回避姿勢をとりました"sv);
            cjoutaidame(i);
        }

        if (enemyUp(*this, bmark)) {
            if (cmd >= 3 && cmd <= 6) {
                int n = 6 * c - 5 + (cmd - 3);
                if (skillmp[std::size_t(n)] > cnmp[ci] + cmpup[ci]) {
                    say(battletext, "MP不足です"sv);
                    mactno[std::size_t(i)] = 0;
                } else {
                    spellon(n, i);
                }
            }
            if (mactno[std::size_t(i)] == 0 && !disabled) attack(*this, c, i);
        }

        for (int k = 1; k <= 3; ++k) {
            int id = eno[std::size_t(k)];
            if (id > 0 && !enemyUp(*this, k)) {
                getexp += cs->elv * float(at(cs->exp, id));
                eno[std::size_t(k)] = 0;
                if (cs->eobj[std::size_t(k)]) svc().world->destroy(cs->eobj[std::size_t(k)]);
                cs->eobj[std::size_t(k)] = 0;
            }
        }
    }
    countDown(cjoutai1, cjoutait, i);
}

}  // namespace yoi
