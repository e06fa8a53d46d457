// Driver names of the menu screens' and the town counters' rules.
#include <string>

#include "core/main.h"
#include "growth/charaste.h"
#include "growth/growth.h"
#include "platform/registry.h"

namespace yoi {

namespace {

std::string yesNo(bool b) { return b ? "1" : "0"; }

}  // namespace

// The operations hold a reference to m, so the record must outlive their use through the registry.
// Rules without a result answer with an empty string.
void reflectMenuRules(main& m, platform::Registry& r) {
    using platform::Args;
    using platform::intIn;
    constexpr int kLast = charaste::kChars - 1;
    const auto chara = intIn("CHARACTER", 1, kLast);
    const auto card = intIn("CARD", 1, 6);
    // Character 2 has 7 to 12, so the upper bound is the sixth index of the last character.
    const auto equip = intIn("EQUIP", 1, 6 * kLast);  // a worn piece: six per character
    const auto store = intIn("STORE", 1, kSoubiSlots);
    // Any banner number is taken: one outside 0..16 draws nothing.
    r.op("main.gatya", {platform::anyInt("BANNER")}, [&m](const Args& a) {
        // The drawn name is appended to poptext, so repeated draws add up there line by line.
        gatya(m, a.i(0));
        return std::string();
    });
    r.op("main.itemuse", {intIn("ITEM", 1, kConsumables), intIn("SLOT", 1, 5)},
         [&m](const Args& a) { return yesNo(itemuse(m, a.i(0), a.i(1))); });
    // clv is derived from clv1 and clv2 and stays stale after they change until this runs.
    r.op("main.clvset", {chara}, [&m](const Args& a) {
        clvset(m, a.i(0));
        return std::string();
    });
    // One call grants at most one level each, even when the experience would cover more.
    r.op("main.lvcatchup", [&m](const Args&) {
        lvcatchup(m);
        return std::string();
    });
    // Printed in 64 bits, so a price too large for lvupbuy still shows in full.
    r.op("main.lvupprice", {chara}, [&m](const Args& a) { return std::to_string(lvupprice(m, a.i(0))); });
    r.op("main.lvupbuy", {chara}, [&m](const Args& a) { return yesNo(lvupbuy(m, a.i(0))); });
    r.op("main.specaup", {chara, card}, [&m](const Args& a) { return yesNo(specaup(m, a.i(0), a.i(1))); });
    // Exactly ten points answer 0; eleven answer 1 and leave one.
    r.op("main.specaup10", {chara, card}, [&m](const Args& a) { return yesNo(specaup10(m, a.i(0), a.i(1))); });
    r.op("main.spreset", {chara}, [&m](const Args& a) {
        spreset(m, a.i(0));
        return std::string();
    });
    r.op("main.soubiout", {equip}, [&m](const Args& a) { return std::to_string(soubiout(m, a.i(0))); });
    r.op("main.soubiin", {equip, store}, [&m](const Args& a) {
        soubiin(m, a.i(0), a.i(1));
        return std::string();
    });
    r.op("main.soubisute", {store}, [&m](const Args& a) {
        soubisute(m, a.i(0));
        return std::string();
    });
    r.op("main.soubisort", [&m](const Args&) {
        soubisort(m);
        return std::string();
    });
}

void reflectTown(main& m, platform::Registry& r) {
    using platform::Args;
    using platform::intIn;
    const auto store = intIn("STORE", 1, kSoubiSlots);
    // Wider than what either counter sells, so dangobuy and kinokobuy also receive ids they do not
    // offer.
    const auto item = intIn("ITEM", 0, charaste::kItems - 1);
    r.op("main.dangobuy", {item}, [&m](const Args& a) { return yesNo(dangobuy(m, a.i(0))); });
    r.op("main.dowsing", [&m](const Args&) { return std::to_string(dowsing(m)); });
    r.op("main.omikuji", [&m](const Args&) { return std::to_string(omikuji(m)); });
    r.op("main.kinokobuy", {item}, [&m](const Args& a) { return yesNo(kinokobuy(m, a.i(0))); });
    r.op("main.kyoukahi", {store}, [&m](const Args& a) { return std::to_string(kyoukahi(m, a.i(0))); });
    r.op("main.soubine", {store}, [&m](const Args& a) { return std::to_string(soubine(m, a.i(0))); });
    // Takes two calls: the first picks the piece and sets its chance, the second, on another slot,
    // picks a material at least as rare.
    r.op("main.soubipick", {store}, [&m](const Args& a) {
        soubipick(m, a.i(0));
        return std::string();
    });
    // 1 means the attempt was paid for and the material used up, not that the enhancement
    // succeeded; poptext tells which.
    r.op("main.kyouka", [&m](const Args&) { return yesNo(kyouka(m)); });
    r.op("main.soubisellsum", [&m](const Args&) { return std::to_string(soubisellsum(m)); });
    r.op("main.sellone", [&m](const Args&) {
        sellone(m);
        return std::string();
    });
    // Pays the amount held in soubisell, not a fresh sum, so that field has to be set beforehand;
    // soubisellsum only returns the total.
    r.op("main.sellall", [&m](const Args&) {
        sellall(m);
        return std::string();
    });
}

}  // namespace yoi
