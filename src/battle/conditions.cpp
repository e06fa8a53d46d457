// Status conditions: what each code does to the statistics, damage over time, and the curse rolls.
#include <array>
#include <climits>
#include <cstdint>

#include "battle/rules.h"
#include "battle/tables.h"
#include "battle/battle.h"
#include "growth/growth.h"
#include "core/music.h"

namespace yoi {

using namespace battle;

namespace {

enum Stat : std::uint8_t { HP, MP, ATK, DEF, AGI, INT, LUK };
enum Src : std::uint8_t {
    Base,     // the statistic's base value (an enemy's HP base is its current HP)
    CurHp,    // the member's stored current HP
    Turns,    // the entry's turns left
    BaseNoL,  // base value, without the entry's strength
};

struct Eff {
    Stat stat;
    bool raise;
    float f;
    Src src = Base;
};
struct Effects {
    int n = 0;
    std::array<Eff, 6> e{};
};

constexpr Effects fx(std::initializer_list<Eff> l) {
    Effects out;
    for (const Eff& x : l) out.e[std::size_t(out.n++)] = x;
    return out;
}

constexpr Eff up(Stat s, float f, Src src = Base) { return {s, true, f, src}; }
constexpr Eff down(Stat s, float f, Src src = Base) { return {s, false, f, src}; }

constexpr int kCodes = 130;

// The most an enemy's resistance counts against curse x (code 100 + x) placed by `joutaihuyo`: a curse
// with a cap lands at least one time in `most`; the others have no floor.
struct ResistCap {
    int lo, hi;  // curses x = lo..hi
    float most;
};
constexpr ResistCap kResistCaps[] = {
    {1, 15, 4},   // 101..115: all-round weakening, the miss curses, armour break with damage over time, slow
    {20, 20, 2},  // 120: the mark that spell cards 207 and 208 strike harder
    {22, 22, 2},  // 122: the mark of spell cards 225, 255 and 285
    {23, 23, 2},  // 123: deep weakening of every statistic
    {28, 28, 2},  // 128: luck drained, ordinary attacks miss 9 %
};

constexpr std::array<Effects, kCodes> partyEffects() {
    std::array<Effects, kCodes> t{};
    t[1] = fx({up(HP, 0.1f, CurHp), up(DEF, 0.1f)});
    t[3] = fx({up(DEF, 0.05f), up(AGI, 0.05f), up(LUK, 0.05f)});
    t[6] = fx({up(ATK, 0.1f)});
    t[7] = fx({up(DEF, 0.1f)});
    t[8] = fx({up(AGI, 0.1f)});
    t[9] = fx({up(INT, 0.1f)});
    t[10] = fx({up(LUK, 0.1f)});
    t[11] = fx({up(ATK, 0.05f, CurHp), up(DEF, 0.05f), up(LUK, 0.05f)});
    t[12] = fx({up(MP, 0.05f, CurHp), up(ATK, 0.05f), up(LUK, 0.05f)});
    t[13] = fx({up(ATK, 0.2f), down(DEF, 0.2f, BaseNoL)});
    t[14] = fx({up(ATK, 0.02f, Turns)});
    t[101] = fx({down(HP, 0.1f), down(ATK, 0.1f), down(DEF, 0.1f), down(AGI, 0.1f), down(INT, 0.1f), down(LUK, 0.1f)});
    t[112] = fx({down(AGI, 0.1f)});
    t[113] = fx({down(DEF, 0.1f)});
    t[114] = fx({down(AGI, 0.2f)});
    t[116] = fx({down(ATK, 0.1f)});
    t[123] = fx({down(HP, 0.2f), down(ATK, 0.2f), down(DEF, 0.2f), down(AGI, 0.2f), down(INT, 0.2f), down(LUK, 0.2f)});
    t[124] = fx({down(ATK, 0.1f), down(AGI, 0.1f)});
    t[125] = fx({down(AGI, 0.1f)});
    t[128] = fx({down(LUK, 0.3f)});
    return t;
}

constexpr std::array<Effects, kCodes> enemyEffects() {
    std::array<Effects, kCodes> t{};
    t[1] = fx({up(HP, 0.1f), up(DEF, 0.1f)});
    t[3] = fx({up(HP, 0.1f), up(DEF, 0.1f), up(AGI, 0.1f)});
    t[6] = fx({up(ATK, 0.1f)});
    t[7] = fx({up(DEF, 0.1f)});
    t[8] = fx({up(AGI, 0.1f)});
    t[9] = fx({up(INT, 0.1f)});
    t[10] = fx({up(LUK, 0.1f)});
    t[11] = fx({up(ATK, 0.1f), up(AGI, 0.1f), up(LUK, 0.1f)});
    t[12] = fx({up(ATK, 0.1f), up(INT, 0.1f), up(LUK, 0.1f)});
    t[13] = fx({up(ATK, 0.2f), down(DEF, 0.2f)});
    t[101] = fx({down(HP, 0.1f), down(ATK, 0.1f), down(DEF, 0.1f), down(AGI, 0.1f), down(INT, 0.1f), down(LUK, 0.1f)});
    t[112] = fx({down(AGI, 0.1f)});
    t[113] = fx({down(DEF, 0.1f)});
    t[114] = fx({down(AGI, 0.2f)});
    t[116] = fx({down(ATK, 0.1f)});
    t[123] = fx({down(ATK, 0.1f), down(DEF, 0.1f), down(AGI, 0.1f), down(INT, 0.1f), down(LUK, 0.1f)});
    t[124] = fx({down(DEF, 0.1f), down(AGI, 0.1f)});
    t[125] = fx({down(AGI, 0.1f)});
    t[128] = fx({down(LUK, 0.3f)});
    return t;
}

constexpr auto kParty = partyEffects();
constexpr auto kEnemy = enemyEffects();

const Effects& effectsOf(const std::array<Effects, kCodes>& t, int code) {
    static const Effects none{};
    return code >= 0 && code < kCodes ? t[std::size_t(code)] : none;
}

void apply(const Effects& fx, float* const bonus[7], const float* const base[7], float curHp, int turns, float L) {
    for (int k = 0; k < fx.n; ++k) {
        const Eff& e = fx.e[std::size_t(k)];
        float v = 0;
        switch (e.src) {
            case Base: v = *base[e.stat] * e.f + L; break;
            case CurHp: v = curHp * e.f + L; break;
            case Turns: v = float(turns) * e.f + L; break;
            case BaseNoL: v = *base[e.stat] * e.f; break;
        }
        if (e.raise) *bonus[e.stat] += v;
        else *bonus[e.stat] -= v;
    }
}

// What one tick of a code leaves of the HP (1 for codes without damage over time).
constexpr std::array<float, kCodes> dotKeeps() {
    std::array<float, kCodes> t{};
    for (auto& v : t) v = 1;
    t[113] = t[116] = t[125] = 1.0f - 0.1f;
    t[118] = 1.0f - 0.2f;
    t[117] = 1.0f - 0.99f;
    return t;
}
constexpr auto kDotKeeps = dotKeeps();

// One tick over a block. A tick never raises HP, also when the stored HP is below zero.
template <class Codes>
void tick(float& hp, const Codes& codes, int slot) {
    for (int j = 1; j <= kBlockSize; ++j) {
        int code = codes[std::size_t(entry(slot, j))];
        if (code <= 0 || code >= kCodes || kDotKeeps[std::size_t(code)] == 1) continue;
        float next = hp * kDotKeeps[std::size_t(code)];
        if (next < hp) hp = next;
    }
}

}  // namespace

void cjoutai(main& m, int p) {
    if (!partySlot(p)) return;
    const int c = m.mno[std::size_t(p)];
    if (!validChar(c)) return;
    auto i = std::size_t(c);
    if (c == 78)  // this character shakes off every curse before it acts
        for (int j = 1; j <= kBlockSize; ++j)
            if (m.cjoutai1[std::size_t(entry(p, j))] > 100) m.cjoutai1[std::size_t(entry(p, j))] = 0;
    float* const bonus[7] = {&m.chpup[i],  &m.cmpup[i],  &m.catkup[i], &m.cdefup[i],
                             &m.cagiup[i], &m.cintup[i], &m.clukup[i]};
    const float* const base[7] = {&m.chp[i], &m.cmp[i], &m.catk[i], &m.cdef[i], &m.cagi[i], &m.cint[i], &m.cluk[i]};
    for (int j = 1; j <= kBlockSize; ++j) {
        auto k = std::size_t(entry(p, j));
        if (m.cjoutai1[k] == 0) continue;
        const Effects& fx = effectsOf(kParty, m.cjoutai1[k]);
        if (fx.n) apply(fx, bonus, base, m.cnhp[i], m.cjoutait[k], m.cjoutailv[k]);
    }
}

void ejoutai(main& m, int e) {
    if (!enemySlot(e) || !m.cs || !enemyPresent(*m.cs, m.eno[std::size_t(e)])) return;
    auto i = std::size_t(e);
    float* const bonus[7] = {&m.ehpup[i],  nullptr,      &m.eatkup[i], &m.edefup[i],
                             &m.eagiup[i], &m.eintup[i], &m.elukup[i]};
    const float* const base[7] = {&m.ehp[i], nullptr, &m.eatk[i], &m.edef[i], &m.eagi[i], &m.eint[i], &m.eluk[i]};
    for (int j = 1; j <= kBlockSize; ++j) {
        auto k = std::size_t(entry(e, j));
        if (m.ejoutai1[k] == 0) continue;
        const Effects& fx = effectsOf(kEnemy, m.ejoutai1[k]);
        if (fx.n) apply(fx, bonus, base, m.ehp[i], m.ejoutait[k], m.ejoutailv[k]);
    }
}

void cjoutaidame(main& m, int p) {
    if (!partySlot(p)) return;
    const int c = m.mno[std::size_t(p)];
    if (!validChar(c)) return;
    tick(m.cnhp[std::size_t(c)], m.cjoutai1, p);
}

void ejoutaidame(main& m, int e) {
    if (!enemySlot(e)) return;
    tick(m.ehp[std::size_t(e)], m.ejoutai1, e);
}

void joutaihuyo(main& m, int p, int e, int x, int b, int l, float h) {
    if (!partySlot(p) || !enemySlot(e) || l < 1 || l > kBlockSize) return;
    const int c = m.mno[std::size_t(p)];
    if (!validChar(c)) return;
    // Resistance: the target's intelligence (and the card's power) against the caster's.
    float a =
        (m.eint[std::size_t(e)] + m.eintup[std::size_t(e)] + h) / (m.cint[std::size_t(c)] + m.cintup[std::size_t(c)]);
    for (const ResistCap& cap : kResistCaps)
        if (x >= cap.lo && x <= cap.hi && a >= cap.most) a = cap.most;
    float r = rng(m).range(0.0f, a * 100.0f);
    if (!(r < 100)) return;  // also when the ratio is not a number
    auto k = std::size_t(entry(e, l));
    m.ejoutailv[k] = h;
    if (m.ejoutait[k] < 0) m.ejoutait[k] = 0;
    if (m.ejoutait[k] <= INT_MAX - 4) m.ejoutait[k] += 4;
    if (b == 2) m.ejoutai1[k] = 100 + x;
}

void ejoutaihuyo(main& m, int p, int e, int x, int, int l) {
    if (!partySlot(p) || !enemySlot(e) || l < 1 || l > kBlockSize) return;
    const int c = m.mno[std::size_t(p)];
    if (!validChar(c)) return;
    float ratio =
        (m.cint[std::size_t(c)] + m.cintup[std::size_t(c)]) / (m.eint[std::size_t(e)] + m.eintup[std::size_t(e)]);
    float r = rng(m).range(0.0f, ratio * 100.0f);
    if (!(r < 50)) return;
    auto k = std::size_t(entry(p, l));
    m.cjoutailv[k] = 1;
    m.cjoutait[k] = 4;
    m.cjoutai1[k] = 100 + x;
}

}  // namespace yoi
