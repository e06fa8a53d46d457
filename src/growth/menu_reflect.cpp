// Driver names of the menu screens' and the town counters' rules.
#include <stdexcept>
#include <string>

#include "core/main.h"
#include "growth/charaste.h"
#include "growth/growth.h"
#include "platform/registry.h"

namespace yoi {

namespace {

int within(const platform::Args& a, std::size_t k, int lo, int hi, const char* op, const char* what) {
    const int v = a.i(k);
    if (v < lo || v > hi)
        throw std::runtime_error(std::string(op) + ": " + what + " " + std::to_string(v) + " is not " +
                                 std::to_string(lo) + ".." + std::to_string(hi));
    return v;
}
std::string yesNo(bool b) { return b ? "1" : "0"; }

}  // namespace

void reflectMenuRules(main& m, platform::Registry& r) {
    using platform::Args;
    constexpr int kLast = charaste::kChars - 1;
    // Any banner number is taken: one outside 0..16 draws nothing.
    r.op("main.gatya", [&m](const Args& a) { gatya(m, a.i(0)); return std::string(); });
    r.op("main.itemuse", [&m](const Args& a) {
        return yesNo(itemuse(m, a.i(0), within(a, 1, 1, 5, "main.itemuse", "party slot")));
    });
    r.op("main.clvset", [&m](const Args& a) {
        clvset(m, within(a, 0, 1, kLast, "main.clvset", "character"));
        return std::string();
    });
    r.op("main.lvcatchup", [&m](const Args&) { lvcatchup(m); return std::string(); });
    r.op("main.lvupprice", [&m](const Args& a) {
        return std::to_string(lvupprice(m, within(a, 0, 1, kLast, "main.lvupprice", "character")));
    });
    r.op("main.lvupbuy", [&m](const Args& a) { return yesNo(lvupbuy(m, within(a, 0, 1, kLast, "main.lvupbuy", "character"))); });
    r.op("main.specaup", [&m](const Args& a) {
        return yesNo(specaup(m, within(a, 0, 1, kLast, "main.specaup", "character"), within(a, 1, 1, 6, "main.specaup", "card")));
    });
    r.op("main.specaup10", [&m](const Args& a) {
        return yesNo(
            specaup10(m, within(a, 0, 1, kLast, "main.specaup10", "character"), within(a, 1, 1, 6, "main.specaup10", "card")));
    });
    r.op("main.spreset", [&m](const Args& a) {
        spreset(m, within(a, 0, 1, kLast, "main.spreset", "character"));
        return std::string();
    });
    r.op("main.soubiout", [&m](const Args& a) {
        return std::to_string(soubiout(m, within(a, 0, 1, 6 * kLast, "main.soubiout", "equip index")));
    });
    r.op("main.soubiin", [&m](const Args& a) {
        soubiin(m, within(a, 0, 1, 6 * kLast, "main.soubiin", "equip index"),
                within(a, 1, 1, kSoubiSlots, "main.soubiin", "store slot"));
        return std::string();
    });
    r.op("main.soubisute", [&m](const Args& a) {
        soubisute(m, within(a, 0, 1, kSoubiSlots, "main.soubisute", "store slot"));
        return std::string();
    });
    r.op("main.soubisort", [&m](const Args&) { soubisort(m); return std::string(); });
}

void reflectTown(main& m, platform::Registry& r) {
    using platform::Args;
    r.op("main.dangobuy", [&m](const Args& a) { return yesNo(dangobuy(m, a.i(0))); });
    r.op("main.dowsing", [&m](const Args&) { return std::to_string(dowsing(m)); });
    r.op("main.omikuji", [&m](const Args&) { return std::to_string(omikuji(m)); });
    r.op("main.kinokobuy", [&m](const Args& a) { return yesNo(kinokobuy(m, a.i(0))); });
    r.op("main.kyoukahi", [&m](const Args& a) { return std::to_string(kyoukahi(m, a.i(0))); });
    r.op("main.soubine", [&m](const Args& a) { return std::to_string(soubine(m, a.i(0))); });
    r.op("main.soubipick", [&m](const Args& a) { soubipick(m, a.i(0)); return std::string(); });
    r.op("main.kyouka", [&m](const Args&) { return yesNo(kyouka(m)); });
    r.op("main.soubisellsum", [&m](const Args&) { return std::to_string(soubisellsum(m)); });
    r.op("main.sellone", [&m](const Args&) { sellone(m); return std::string(); });
    r.op("main.sellall", [&m](const Args&) { sellall(m); return std::string(); });
}

}  // namespace yoi
