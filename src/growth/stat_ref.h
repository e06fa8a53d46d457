#pragma once
// The seven statistics as member pointers, so the rule tables can name a statistic by number, and the
// small helpers those tables share.
#include <array>
#include <bit>
#include <cstdint>
#include <span>
#include <string>
#include <utility>

#include "core/main.h"
#include "growth/charaste.h"
#include "growth/races.h"

namespace yoi::growth {

enum Stat : int { HP, MP, ATK, DEF, AGI, INT, LUK, kStatCount, kAllStats = kStatCount };

using StatArray = std::array<float, 150>;
using DefArray = std::array<int, charaste::kChars>;

// Base and bonus parts of `main`, and the definition values of `charaste`, in statistic order.
inline constexpr StatArray main::*kBase[kStatCount] = {&main::chp,  &main::cmp,  &main::catk, &main::cdef,
                                                       &main::cagi, &main::cint, &main::cluk};
inline constexpr StatArray main::*kBonus[kStatCount] = {&main::chpup,  &main::cmpup,  &main::catkup, &main::cdefup,
                                                        &main::cagiup, &main::cintup, &main::clukup};
inline constexpr DefArray charaste::*kDef[kStatCount] = {&charaste::chp,  &charaste::cmp,  &charaste::catk,
                                                         &charaste::cdef, &charaste::cagi, &charaste::cint,
                                                         &charaste::cluk};

// One row of a rule table: a statistic (or all of them), an optional share, and the ids it lists.
struct StatRow {
    int stat;
    float share;
    std::span<const int> ids;
};

// Id -> bit set of the rows listing it, built at compile time. Ids outside the table do not compile.
template <std::size_t Size, std::size_t Rows>
constexpr std::array<std::uint16_t, Size> rowIndex(const std::array<StatRow, Rows>& rows) {
    static_assert(Rows <= 16);
    std::array<std::uint16_t, Size> m{};
    for (std::size_t r = 0; r < Rows; ++r)
        for (int id : rows[r].ids) m[std::size_t(id)] = std::uint16_t(m[std::size_t(id)] | (1u << r));
    return m;
}

// Calls f(row) for every row of `mask`, in table order.
template <class F>
inline void forRows(std::uint16_t mask, F&& f) {
    while (mask) {
        f(std::countr_zero(mask));
        mask = std::uint16_t(mask & (mask - 1));
    }
}

inline bool inRange(int i, std::size_t n) { return i >= 0 && std::size_t(i) < n; }

}  // namespace yoi::growth
