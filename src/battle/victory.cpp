// The end of a battle: the victory's pay-out and the defeat, both leaving `turn` = 10 for the closing click.
#include <algorithm>

#include "battle/rules.h"
#include "core/ids.h"
#include "core/mains.h"
#include "core/music.h"
#include "persistence/keys.h"

namespace yoi {

using namespace battle;

void battleclear(main& m) {
    for (int k = 1; k <= 99; ++k) m.cjoutai1[std::size_t(k)] = 0;
    for (int s = 1; s <= 5; ++s) refresh(m, m.mno[std::size_t(s)], s);
}

void battlewin(main& m) {
    // Money and experience bonuses of the party's equipment; a later piece overrides an earlier one.
    int R = 0, S = 0;
    for (int s = 1; s <= 5; ++s) {
        const int c = m.mno[std::size_t(s)];
        if (c <= 0 || c >= charaste::kChars) continue;
        for (int u = 0; u <= 4; ++u) {
            switch (m.csoubi[std::size_t(6 * c - 5 + u)]) {
                case 109: R = 10; break;
                case 105: R = 5; break;
                case 110: S = 10; break;
                case 108: S = 5; break;
                default: break;
            }
        }
    }
    // Nobody standing pays out as if one did: a share of the pot is never divided by zero.
    const int Q = std::max(membersUp(m), 1);
    const float pot = m.getexp;
    const float share = pot / float(Q);
    const double G = double(pot) + double(pot) * 0.01 * double(R);
    const float E = share + 1 + share * 0.01f * float(S);
    m.battletext = "勝利しました！資金+" + fmtG15(G) + "\u3000EXP+" + fmtG(E);
    m.money += pot + pot * 0.01f * float(R);
    musicons(m, 2);

    for (int V = 1; V <= 5; ++V) {
        const int c = m.mno[std::size_t(V)];
        if (c <= 0 || c >= charaste::kChars) continue;
        const auto ci = std::size_t(c);
        if (memberUp(m, c)) m.cexp[ci] += share + share * 0.01f * float(S) + 1;
        if (lvfromexp(m, c)) {  // one level at most; the character screens catch up the rest
            m.battletext += "\n" + (m.cs ? m.cs->cname[ci] : std::string()) + "がLVUP！";
            ste2(m, c);
            steup(m, c, V);
            soubisteup(m, c);
        }
    }

    if (maps::isTower(m.mapno)) {
        m.danon = 1;
        if (m.ms) m.ms->battle = 0;
        // Stored at once: a restart before the reward is taken keeps the won floor.
        if (m.svc().kv) m.svc().kv->setInt(keys::kTowerState, 1);
    }
    getitemive2(m);
    m.turn = 10;
    m.battleno = 10;
}

void battlelose(main& m) {
    m.turn = 10;
    m.battletext = "全滅しました・・・";
    battleclear(m);
    if (maps::isTower(m.mapno) && m.ms) m.ms->battle = 0;
}

}  // namespace yoi
