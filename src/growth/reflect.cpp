// Names of the growth operations and of the definition tables for the headless driver.
#include <string>

#include "core/main.h"
#include "growth/charaste.h"
#include "platform/registry.h"
#include "growth/growth.h"

namespace yoi {

// Registers the growth rules as named operations and binds the definition tables under their
// "charaste." names. Operations that take arguments declare the range of each, and every handler
// here passes them to one rule function working on the shared `main`, then returns an empty text,
// so the effect shows in the state and not in the result. The handlers hold `main` by reference,
// so it has to outlive them.
void reflectGrowth(main& m, platform::Registry& r) {
    using platform::Args;
    using platform::intIn;
    const auto chara = intIn("CHARACTER", 0, charaste::kChars - 1);
    // The rarity a pickup hands out; a dungeon floor adds up to 4 to the rarity of the roll.
    const auto rarity = platform::anyInt("RARITY");
    r.op("main.ste2", {chara}, [&m](const Args& a) {
        ste2(m, a.i(0));
        return std::string();
    });
    // Slot 0 stands for no status block: steup applies its turns-left rule for 1..5 alone, and the
    // rest of the calculation runs the same.
    r.op("main.steup", {chara, intIn("SLOT", 0, 5)}, [&m](const Args& a) {
        steup(m, a.i(0), a.i(1));
        return std::string();
    });
    r.op("main.steup2", {chara}, [&m](const Args& a) {
        steup2(m, a.i(0));
        return std::string();
    });
    // Owner and card start at 1 because ssteup computes the spell id as 6 * owner - 6 + card:
    // owner 1, card 1 is spell 1, and owner 2, card 1 is spell 7.
    r.op("main.ssteup", {chara, intIn("OWNER", 1, charaste::kChars - 1), intIn("CARD", 1, 6)}, [&m](const Args& a) {
        ssteup(m, a.i(0), a.i(1), a.i(2));
        return std::string();
    });
    r.op("main.soubisteup", {chara}, [&m](const Args& a) {
        soubisteup(m, a.i(0));
        return std::string();
    });
    r.op("main.specalv", [&m](const Args&) {
        specalv(m);
        return std::string();
    });
    // The upper bound leaves room for the 4 a dungeon floor can add, so the sum cannot overflow a
    // signed int.
    r.op("main.getitem2", {intIn("RARITY", INT_MIN, INT_MAX - 4)}, [&m](const Args& a) {
        getitem2(m, a.i(0));
        return std::string();
    });
    r.op("main.getitem3", {rarity}, [&m](const Args& a) {
        getitem3(m, a.i(0));
        return std::string();
    });
    reflectMenuRules(m, r);
    reflectTown(m, r);
}

void charaste::reflect(platform::Registry& r) {
    r.array("charaste.cname", cname);
    r.array("charaste.ctexture", ctexture);
    r.array("charaste.cbust", cbust);
    r.array("charaste.chp", chp);
    r.array("charaste.cmp", cmp);
    r.array("charaste.catk", catk);
    r.array("charaste.cdef", cdef);
    r.array("charaste.cagi", cagi);
    r.array("charaste.cint", cint);
    r.array("charaste.cluk", cluk);
    r.array("charaste.csyu", csyu);
    r.array("charaste.czoku", czoku);

    r.array("charaste.cskill", cskill);
    r.array("charaste.skillname", skillname);
    r.array("charaste.skillsetu", skillsetu);
    r.array("charaste.skillmp", skillmp);
    r.array("charaste.skillap", skillap);

    r.array("charaste.eobj", eobj);
    r.array("charaste.ename", ename);
    r.array("charaste.ehp", ehp);
    r.array("charaste.eatk", eatk);
    r.array("charaste.edef", edef);
    r.array("charaste.eagi", eagi);
    r.array("charaste.eint", eint);
    r.array("charaste.eluk", eluk);
    r.array("charaste.esyu", esyu);
    r.array("charaste.ezoku", ezoku);
    r.array("charaste.exp", exp);
    r.array("charaste.espell", espell);
    r.array("charaste.espellname", espellname);

    r.array("charaste.itemname", itemname);
    r.array("charaste.itemsetu", itemsetu);

    r.array("charaste.soubiname", soubiname);
    r.array("charaste.soubisetu", soubisetu);
    r.array("charaste.soubirea", soubirea);
    r.array("charaste.soubisyu", soubisyu);
    r.contentTables("charaste.");
    r.field("charaste.elv", &elv);  // set by each encounter: state, not content
}

}  // namespace yoi
