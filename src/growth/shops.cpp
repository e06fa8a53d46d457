// The town counters' rules: the dango stall, dowsing, the fortune stand and the mushroom item shop.
#include <iterator>
#include <string>

#include "core/main.h"
#include "growth/charaste.h"
#include "growth/growth.h"
#include "platform/random.h"
#include "platform/services.h"

namespace yoi {

namespace {

constexpr int kStrawberry = 4;
constexpr int kBerry = 5;

// Dowsing: a group drawn first, then an item of its range, so a small group's items come up more often.
constexpr ItemRange kDowsingGroups[] = {{1, 5}, {11, 107}, {150, 181}};

// Fortune slips by the drawn number 1..99: up to `hi`, the coins paid and the story told.
struct Slip {
    int hi, coins, story;
};
constexpr Slip kSlips[] = {{1, 100, 901}, {5, 20, 902}, {20, 1, 903}, {40, 0, 904}, {70, 0, 905}, {99, 0, 906}};

const std::string& nameOf(const main& m, int n) {
    static const std::string none;
    return m.cs && n >= 0 && n < charaste::kItems ? m.cs->itemname[std::size_t(n)] : none;
}

}  // namespace

bool dangobuy(main& m, int n) {
    if ((n != kStrawberry && n != kBerry) || m.money < kDangoPrice) return false;
    m.itemno[std::size_t(n)] += 1;
    m.money -= kDangoPrice;
    m.poptext = n == kStrawberry ? "ストロベリーダンゴを購入しました" : "ベリーベリーダンゴを購入しました";
    return true;
}

std::span<const ItemRange> dowsingGroups() { return kDowsingGroups; }

int dowsing(main& m) {
    if (m.money < kDowsingPrice) return 0;
    m.money -= kDowsingPrice;
    platform::Random& rng = *m.svc().rng;
    const ItemRange& g = kDowsingGroups[rng.range(1, 3) - 1];
    const int n = rng.range(g.lo, g.hi);
    m.itemno[std::size_t(n)] += 1;
    m.dau = n;
    m.poptext = nameOf(m, n) + "をもらいました";
    return n;
}

int omikuji(main& m) {
    if (m.money < kFortunePrice) return 0;
    m.money -= kFortunePrice;
    const int r = m.svc().rng->range(1, 99);
    for (const Slip& s : kSlips)
        if (r <= s.hi) {
            m.coin += s.coins;
            return s.story;
        }
    return kSlips[std::size(kSlips) - 1].story;
}

bool kinokoshop(const main& m) { return m.itemno[kMushroom] > kMushroomPrice; }

bool kinokobuy(main& m, int n) {
    if (n < 1 || n > 3 || !kinokoshop(m)) return false;
    m.itemno[kMushroom] -= kMushroomPrice;
    m.itemno[std::size_t(n)] += 1;
    return true;
}

}  // namespace yoi
