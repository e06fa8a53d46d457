// The forge's rules: bonus, prices and chance of a stored piece, picking piece and material, the
// enhancement draw, and selling one piece or the whole store.
#include <string>

#include "core/ids.h"
#include "core/main.h"
#include "core/sound.h"
#include "growth/charaste.h"
#include "growth/growth.h"
#include "growth/store.h"
#include "growth/wrap.h"
#include "platform/random.h"
#include "platform/services.h"

namespace yoi {

namespace {

constexpr int kEnhanceUnit = 1000;  // price per rarity and level
constexpr int kSellUnit = 500;
constexpr int kLowestChance = 10;

using growth::storeSlot;

int rarityOf(const main& m, int d) { return growth::rarityOf(m.cs, d); }

// Rarity times level times unit, wrapping like every price of the game.
int priceOf(const main& m, int q, int unit) {
    if (!storeSlot(q)) return 0;
    return wrapMul(wrapMul(rarityOf(m, m.soubino[std::size_t(q)]), m.soubilv[std::size_t(q)]), unit);
}

}  // namespace

int soubibonus(const charaste& cs, int d, int lv) {
    const int r = growth::rarityOf(&cs, d);
    return wrapAdd(r, wrapMul(r, wrapSub(lv, 1)));
}

int kyoukahi(const main& m, int q) { return priceOf(m, q, kEnhanceUnit); }

int soubine(const main& m, int q) { return priceOf(m, q, kSellUnit); }

int kyoukaritu(int lv) {
    const long long c = 100LL - lv;
    return c > kLowestChance ? int(c) : kLowestChance;
}

void soubipick(main& m, int q) {
    if (!storeSlot(q) || m.soubino[std::size_t(q)] <= 0) return;
    if (m.selectb3 == 0) {
        m.selectb3 = q;
        m.wr = kyoukaritu(m.soubilv[std::size_t(q)]);
        return;
    }
    if (q == m.selectb3) return;
    // the material must be at least as rare as the piece
    if (rarityOf(m, m.soubino[std::size_t(q)]) >= rarityOf(m, m.soubino[std::size_t(m.selectb3)])) m.selectb4 = q;
}

bool kyouka(main& m) {
    const int s = m.selectb3, k = m.selectb4;
    if (!storeSlot(s) || !storeSlot(k) || s == k) return false;
    const int price = kyoukahi(m, s);
    if (m.money < float(price)) return false;
    m.menu = menus::kForge;
    m.money -= float(price);
    if (m.svc().rng->range(0, 99) < m.wr) {
        m.soubilv[std::size_t(s)] += 1;
        m.poptext = "強化に成功しました！";
        sound(m, "forge_ok");
    } else {
        m.poptext = "強化に失敗しました…";
        sound(m, "forge_fail");
    }
    m.soubino[std::size_t(k)] = 0;  // the material is used up either way
    m.selectb4 = 0;
    return true;
}

int soubisellsum(const main& m) {
    int sum = 0;
    for (int q = 1; q <= kSoubiSlots; ++q)
        if (m.soubino[std::size_t(q)] > 0) sum = wrapAdd(sum, soubine(m, q));
    return sum;
}

void sellone(main& m) {
    const int s = m.selectb3;
    if (storeSlot(s)) {
        m.money += float(soubine(m, s));
        m.soubino[std::size_t(s)] = 0;
    }
    m.selectb3 = 0;
    m.menu = menus::kForge;
}

void sellall(main& m) {
    m.money += float(m.soubisell);
    for (int q = 1; q <= kSoubiSlots; ++q) m.soubino[std::size_t(q)] = 0;
    m.menu = menus::kForge;
    // A piece picked while the sale waited is sold with the rest: nothing is left to point at.
    m.selectb3 = 0;
}

}  // namespace yoi
