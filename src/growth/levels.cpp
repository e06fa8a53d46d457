// Levels, skill points and spell card levels bought on the character screens.
#include <cstdint>

#include "core/main.h"
#include "growth/charaste.h"
#include "growth/growth.h"
#include "growth/wrap.h"

namespace yoi {

namespace {

bool isChar(int c) { return c >= 1 && c < charaste::kChars; }
// Spell card n (1..6) of character s, 0 when either is out of range.
int card(int s, int n) { return isChar(s) && n >= 1 && n <= 6 ? 6 * s - 6 + n : 0; }

}  // namespace

int clvint(const main& m, int c) { return wrapAdd(m.clv1[std::size_t(c)], wrapMul(m.clv2[std::size_t(c)], 999999999)); }

void clvset(main& m, int c) {
    if (isChar(c)) m.clv[std::size_t(c)] = float(clvint(m, c));
}

bool lvfromexp(main& m, int c) {
    if (!isChar(c)) return false;
    const auto k = std::size_t(c);
    const float need = float(wrapMul(10, m.clv1[k]));
    if (m.cexp[k] < need) return false;
    m.cexp[k] -= need;
    m.clv1[k] = wrapAdd(m.clv1[k], 1);
    clvset(m, c);
    m.csp[k] += 1;
    return true;
}

void lvcatchup(main& m) {
    for (int p = 1; p <= 5; ++p) lvfromexp(m, m.mno[std::size_t(p)]);
}

std::int64_t lvupprice(const main& m, int s) {
    if (!isChar(s)) return 0;
    // The level and the price in 64 bits: a wrapped price would pay the player for a level.
    const std::int64_t level = std::int64_t(m.clv1[std::size_t(s)]) + std::int64_t(m.clv2[std::size_t(s)]) * 999999999;
    constexpr std::int64_t kPerLevel = 5000;
    if (level > INT64_MAX / kPerLevel) return INT64_MAX;
    if (level < INT64_MIN / kPerLevel) return INT64_MIN;
    return level * kPerLevel;
}

bool lvupoffered(const main& m, int s) {
    const std::int64_t price = lvupprice(m, s);
    return isChar(s) && price >= 0 && price <= INT32_MAX && m.money >= float(price);
}

bool lvupbuy(main& m, int s) {
    if (!lvupoffered(m, s)) return false;
    m.money -= float(lvupprice(m, s));
    m.clv1[std::size_t(s)] = wrapAdd(m.clv1[std::size_t(s)], 1);
    clvset(m, s);
    ste2(m, s);
    steup(m, s, 1);
    soubisteup(m, s);
    return true;
}

bool specaup(main& m, int s, int n) {
    const int k = card(s, n);
    if (k == 0 || m.cspecalv[std::size_t(k)] > kSpecaMaxLv || !(m.csp[std::size_t(s)] > 0)) return false;
    m.csp[std::size_t(s)] -= 1;
    m.cspecalv[std::size_t(k)] += 1;
    specalv(m);
    return true;
}

bool specaup10(main& m, int s, int n) {
    const int k = card(s, n);
    // More than ten points, not ten or more: exactly ten are spent one at a time.
    if (k == 0 || m.cspecalv[std::size_t(k)] > kSpecaMaxLv || !(m.csp[std::size_t(s)] > 10)) return false;
    m.csp[std::size_t(s)] -= 10;
    m.cspecalv[std::size_t(k)] += 10;
    specalv(m);
    return true;
}

void spreset(main& m, int s) {
    if (!isChar(s)) return;
    m.csp[std::size_t(s)] = m.clv[std::size_t(s)] - 1;
    for (int n = 1; n <= 6; ++n) m.cspecalv[std::size_t(card(s, n))] = 1;
    specalv(m);
}

}  // namespace yoi
