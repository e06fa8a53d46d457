// Levels, skill points and spell card levels bought on the character screens.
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

int clvint(const main& m, int c) {
    return wrapAdd(m.clv1[std::size_t(c)], wrapMul(m.clv2[std::size_t(c)], 999999999));
}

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

int lvupprice(const main& m, int s) { return isChar(s) ? wrapMul(clvint(m, s), 5000) : 0; }

bool lvupbuy(main& m, int s) {
    if (!isChar(s)) return false;
    const int price = lvupprice(m, s);
    if (!(m.money >= float(price))) return false;
    m.money -= float(price);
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
