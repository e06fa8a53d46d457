// The training booth's practice battle: three practice dolls at the leader's level, paid for in money.
// The dolls are weak for their level on purpose: enemy values grow three times as fast per level as a
// character's, so any other foe at the leader's level outgrows the party.
// It is marked as a training battle, which pays experience (and the pool's money, less than
// the fee) but no item spoils and no quest milestones.
#include <algorithm>

#include "battle/battle.h"
#include "battle/rules.h"
#include "core/ids.h"

namespace yoi {

using namespace battle;

namespace {

constexpr int kFirstFoe = 95;  // the practice dolls
constexpr int kLastFoe = 99;
constexpr int kTopLevel = 999999;  // keeps the fee a whole number of money
// A won battle's pool (four experience a doll and level, three dolls) is shared by the party: 1.2
// member-levels at any level, since a level takes ten times the level. At 4,000 a level, less the pool's
// money, a member-level costs some 3,300 times the level: two thirds of the level-up counter's 5,000 times
// the level, cheaper for the battle it takes but no bargain (at 100 a level it was 70 times cheaper).
constexpr float kFeePerLevel = 4000;

}  // namespace

int traininglevel(const main& m) {
    const int c = m.mno[1];
    const float lv = validChar(c) ? m.clv[std::size_t(c)] : 0.0f;
    if (!(lv >= 1.0f)) return 1;
    return lv >= float(kTopLevel) ? kTopLevel : int(lv);
}

float trainingprice(const main& m) { return kFeePerLevel * float(traininglevel(m)); }

bool trainingready(const main& m) { return m.cs && m.battleon == 0 && membersUp(m) > 0 && m.money >= trainingprice(m); }

bool trainingon(main& m) {
    if (!trainingready(m)) return false;
    charaste& cs = *m.cs;
    int foes[kLastFoe - kFirstFoe + 1];
    int n = 0;
    for (int id = kFirstFoe; id <= kLastFoe; ++id)
        if (enemyPresent(cs, id)) foes[n++] = id;
    if (n == 0) return false;  // no enemy to practise on: nothing is charged

    m.money -= trainingprice(m);
    cs.elv = float(traininglevel(m));
    platform::Random& dice = rng(m);
    for (int s = 1; s <= 3; ++s) {
        m.eno[std::size_t(s)] = foes[dice.range(0, n - 1)];
        scaleSlot(cs, m, s);
    }
    enemyon2(m);
    m.battleon = battles::kTraining;
    return true;
}

}  // namespace yoi
