#pragma once
// Small shared steps of the battle rules: who is up, the attribute wheel, status entries, the heroine's
// position and particle effects. Internal to src/battle.
#include <climits>
#include <cmath>
#include <type_traits>
#include <string>
#include <string_view>

#include "core/invariant.h"
#include "core/main.h"
#include "core/numfmt.h"
#include "growth/charaste.h"
#include "platform/particles.h"
#include "platform/random.h"
#include "platform/services.h"
#include "battle/battle.h"
#include "growth/growth.h"
#include "core/music.h"

namespace yoi::battle {

inline constexpr int kBlockSize = 19;  // status entries per slot; entry 20 of a block is never used

// Status entry j (1..19) of party or enemy slot s.
inline int entry(int s, int j) { return 20 * (s - 1) + j; }

inline bool validChar(int c) { return c >= 0 && c < charaste::kChars; }
inline bool partySlot(int p) { return p >= 1 && p <= 5; }
inline bool enemySlot(int e) { return e >= 1 && e <= 3; }

inline bool memberUp(const main& m, int c) {
    return validChar(c) && m.cnhp[std::size_t(c)] + m.chpup[std::size_t(c)] > 0;
}
// Party members standing.
inline int membersUp(const main& m) {
    int q = 0;
    for (int s = 1; s <= 5; ++s) q += m.mno[std::size_t(s)] > 0 && memberUp(m, m.mno[std::size_t(s)]);
    return q;
}
inline bool enemyUp(const main& m, int e) {
    return enemySlot(e) && m.ehp[std::size_t(e)] + m.ehpup[std::size_t(e)] > 0;
}

// An id with an enemy behind it; anything else makes its slot empty.
inline bool enemyPresent(const charaste& cs, int id) {
    return id > 0 && id < charaste::kEnemies && !cs.ename[std::size_t(id)].empty();
}

// Entry i of a table. The content check proves every index the rules can reach in range; one outside is a
// programming error that stops a checked build, and reads the empty default in a release build.
template <class A>
inline auto at(const A& a, int i) -> decltype(a[0]) {
    static const std::remove_cvref_t<decltype(a[0])> none{};
    if (i >= 0 && std::size_t(i) < a.size()) return a[std::size_t(i)];
    if constexpr (kCheckedBuild)
        programmingError("index " + std::to_string(i) + " outside a table of " + std::to_string(a.size()));
    return none;
}

inline const std::string& enemyName(const main& m, int e) { return at(m.cs->ename, at(m.eno, e)); }
inline int enemyAttr(const main& m, int e) { return at(m.cs->ezoku, at(m.eno, e)); }
inline const std::string& enemyRace(const main& m, int e) { return at(m.cs->esyu, at(m.eno, e)); }

// Attribute a has the advantage over a + 2, wrapping within 1..5.
inline bool beats(int a, int d) { return a >= 1 && a <= 5 && d == (a + 1) % 5 + 1; }

using namespace std::string_view_literals;

// Appends phrases to the log without building temporaries.
template <class... T>
inline void say(std::string& log, const T&... parts) {
    (log.append(std::string_view(parts)), ...);
}

// Damage numbers in the log: thousands separators, no decimals.
inline std::string dmg(float v) { return fmtN0(v); }

inline platform::Random& rng(main& m) { return *m.svc().rng; }

inline platform::Vec3 heroPos(main& m) { return m.svc().world->position(m.vorelobj); }

// Plays effect x of the scene's list; returns the emission (0 when none).
inline int playEffect(main& m, int x, platform::Vec2 at) {
    auto* p = m.svc().particles;
    if (!p || x < 0 || std::size_t(x) >= m.m_particleSystem.size()) return 0;
    return p->play(m.m_particleSystem[std::size_t(x)], at);
}

// Statistics of enemy slot s from its id's definition and the level `cs.elv` (encounter.cpp).
void scaleSlot(const charaste& cs, main& m, int s);

// Rebuilds member c of party slot p without its conditions (the stat refresh pair).
inline void refresh(main& m, int c, int p) {
    steup(m, c, p);
    soubisteup(m, c);
}

// Places a blessing: renews the first entry holding `code`, else fills the first free entry.
// A full block takes nothing.
template <class Codes, class Turns, class Power>
inline void bless(Codes& codes, Turns& turns, Power& power, int slot, int code, float strength) {
    int freeAt = 0;
    for (int j = 1; j <= kBlockSize; ++j) {
        int k = entry(slot, j);
        if (codes[std::size_t(k)] == code) {
            power[std::size_t(k)] = strength;
            turns[std::size_t(k)] = 4;
            return;
        }
        if (freeAt == 0 && codes[std::size_t(k)] == 0) freeAt = k;
    }
    if (freeAt == 0) return;
    codes[std::size_t(freeAt)] = code;
    power[std::size_t(freeAt)] = strength;
    turns[std::size_t(freeAt)] = 4;
}

// Entry l (1..19) of a block where a curse of `code` goes: the first holding it, else the first free one.
// Returns 0 when neither exists; `renew` tells which of the two it is.
template <class Codes>
inline int curseEntry(const Codes& codes, int slot, int code, bool& renew) {
    for (int j = 1; j <= kBlockSize; ++j)
        if (codes[std::size_t(entry(slot, j))] == code) {
            renew = true;
            return j;
        }
    for (int j = 1; j <= kBlockSize; ++j)
        if (codes[std::size_t(entry(slot, j))] == 0) {
            renew = false;
            return j;
        }
    return 0;
}

// Clears the first entry of a block whose code lies in lo..hi; returns its index or 0.
template <class Codes>
inline int clearFirst(Codes& codes, int slot, int lo, int hi) {
    for (int j = 1; j <= kBlockSize; ++j) {
        int k = entry(slot, j);
        int c = codes[std::size_t(k)];
        if (c >= lo && c <= hi) {
            codes[std::size_t(k)] = 0;
            return k;
        }
    }
    return 0;
}

// Every entry of a block loses a turn; an entry left below one turn is freed.
template <class Codes, class Turns>
inline void countDown(Codes& codes, Turns& turns, int slot) {
    for (int j = 1; j <= kBlockSize; ++j) {
        int k = entry(slot, j);
        if (turns[std::size_t(k)] > INT_MIN) turns[std::size_t(k)] -= 1;  // free entries keep sinking
        if (turns[std::size_t(k)] < 1) codes[std::size_t(k)] = 0;
    }
}

// A heal never lowers the value it heals (a stored HP below zero stays where it is).
inline float healed(float hp, float to) { return to < hp ? hp : to; }

}  // namespace yoi::battle
