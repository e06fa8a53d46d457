// The training booth's practice battle: three enemies of the dungeon areas at the leader's level, paid
// for in money. It is marked as a training battle, which pays experience (and the pool's money, less than
// the fee) but no item spoils and no quest milestones.
#include <algorithm>

#include "battle/battle.h"
#include "battle/rules.h"
#include "core/ids.h"

namespace yoi {

using namespace battle;

namespace {

constexpr int kFirstFoe = 11;  // the dungeon areas' enemies
constexpr int kLastFoe = 94;
constexpr int kTopLevel = 999999;  // keeps the fee a whole number of money
constexpr float kFeePerLevel = 100;

bool canFight(const main& m) {
    for (int s = 1; s <= 5; ++s)
        if (memberUp(m, m.mno[std::size_t(s)]) && m.mno[std::size_t(s)] > 0) return true;
    return false;
}

// The encounter growth rule: HP by half the level per level, the rest by three tenths.
void scale(main& m, const charaste& cs, int s) {
    const auto id = std::size_t(m.eno[std::size_t(s)]);
    const float lv = cs.elv;
    auto grow = [lv](int base, float share) { return float(base) * lv * share + float(base); };
    const auto i = std::size_t(s);
    m.ehp[i] = grow(cs.ehp[id], 0.5f);
    m.eatk[i] = grow(cs.eatk[id], 0.3f);
    m.edef[i] = grow(cs.edef[id], 0.3f);
    m.eagi[i] = grow(cs.eagi[id], 0.3f);
    m.eint[i] = grow(cs.eint[id], 0.3f);
    m.eluk[i] = grow(cs.eluk[id], 0.3f);
}

}  // namespace

int traininglevel(const main& m) {
    const int c = m.mno[1];
    const float lv = validChar(c) ? m.clv[std::size_t(c)] : 0.0f;
    if (!(lv >= 1.0f)) return 1;
    return lv >= float(kTopLevel) ? kTopLevel : int(lv);
}

float trainingprice(const main& m) { return kFeePerLevel * float(traininglevel(m)); }

bool trainingready(const main& m) { return m.cs && m.battleon == 0 && canFight(m) && m.money >= trainingprice(m); }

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
        scale(m, cs, s);
    }
    enemyon2(m);
    m.battleon = battles::kTraining;
    return true;
}

}  // namespace yoi
