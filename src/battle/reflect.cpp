// Names of the battle state and operations for the headless driver.
#include "core/main.h"
#include "growth/charaste.h"
#include "platform/registry.h"
#include "battle/battle.h"
#include "battle/rules.h"
#include "growth/growth.h"
#include "core/music.h"

namespace yoi {

// The operations hold m by reference, so it has to outlive the registry's use of them.
void reflectBattle(main& m, platform::Registry& r) {
    r.op("main.mset", [&m](const platform::Args&) {
        mset(m);
        return std::string();
    });
    using platform::Args;
    // The fields are registered with the rest of the record; these are the operations.
    // The actions answer with the log they leave.
    auto none = [](auto f) {
        // f is copied into the returned function, because the wrapper's own parameter is gone by
        // the time the operation runs.
        return [f](const Args& a) {
            f(a);
            return std::string();
        };
    };
    // The log is read after f has run. battlestart empties it first, so its answer covers that
    // turn alone; eact and eact2 only append, so theirs also carries whatever text stood there
    // before.
    auto logged = [&m](auto f) {
        return [&m, f](const Args& a) {
            f(a);
            return m.battletext;
        };
    };
    using platform::anyInt;
    using platform::intIn;
    using platform::number;
    // Slots count from 1, as in the battle arrays, so 0 is outside the declared range.
    const auto member = intIn("SLOT", 1, 5);  // party slot
    const auto enemy = intIn("ENEMY", 1, 3);  // enemy slot
    const auto entry = intIn("ENTRY", 1, battle::kBlockSize);
    // A condition's code; tables keep it as 100 + code among 130 entries.
    const auto code = intIn("CODE", 1, 29);
    // This is the overload on main, which opens a whole battle. Its bool is discarded, so a
    // refused encounter answers with the same empty string as a started one.
    r.op("main.enemyon", none([&m](const Args&) { enemyon(m); }));
    r.op("main.enemyon2", none([&m](const Args&) { enemyon2(m); }));
    r.op("main.trainingon", none([&m](const Args&) { trainingon(m); }));
    r.op("main.esteup", none([&m](const Args&) { esteup(m); }));
    r.op("main.battlestart", {member}, logged([&m](const Args& a) { battlestart(m, a.i(0)); }));
    r.op("main.ebattlestart", {enemy}, logged([&m](const Args& a) { ebattlestart(m, a.i(0)); }));
    r.op("main.eact", {member, enemy}, logged([&m](const Args& a) { eact(m, a.i(0), a.i(1)); }));
    r.op("main.eact2", {member, enemy}, logged([&m](const Args& a) { eact2(m, a.i(0), a.i(1)); }));
    // Card ids run through the whole table, 0 included, and are not tied to the member in the
    // slot.
    r.op("main.spellon", {intIn("CARD", 0, charaste::kSpells - 1), member},
         logged([&m](const Args& a) { spellon(m, a.i(0), a.i(1)); }));
    r.op("main.cjoutai", {member}, none([&m](const Args& a) { cjoutai(m, a.i(0)); }));
    r.op("main.ejoutai", {enemy}, none([&m](const Args& a) { ejoutai(m, a.i(0)); }));
    r.op("main.cjoutaidame", {member}, none([&m](const Args& a) { cjoutaidame(m, a.i(0)); }));
    r.op("main.ejoutaidame", {enemy}, none([&m](const Args& a) { ejoutaidame(m, a.i(0)); }));
    r.op("main.joutaihuyo", {member, enemy, code, intIn("MODE", 1, 2), entry, number("POWER")},
         none([&m](const Args& a) { joutaihuyo(m, a.i(0), a.i(1), a.i(2), a.i(3), a.i(4), a.f(5)); }));
    // The fourth argument accepts any integer; the enemy spells pass 0 there.
    r.op("main.ejoutaihuyo", {member, enemy, code, anyInt("UNUSED"), entry},
         none([&m](const Args& a) { ejoutaihuyo(m, a.i(0), a.i(1), a.i(2), a.i(3), a.i(4)); }));
    // Only 2 selects the second action with its next spell id; 0 and 1 both cast the enemy's own
    // spell.
    r.op("main.espellon", {member, enemy, intIn("SECOND", 0, 2)},
         logged([&m](const Args& a) { espellon(m, a.i(0), a.i(1), a.i(2)); }));
    r.op("main.getitemive2", none([&m](const Args&) { getitemive2(m); }));
    r.op("main.battlewin", logged([&m](const Args&) { battlewin(m); }));
    r.op("main.battlelose", logged([&m](const Args&) { battlelose(m); }));
    r.op("main.battleclear", none([&m](const Args&) { battleclear(m); }));

    // Checked once, at registration: without tables the two operations below do not exist, and
    // setting m.cs later does not add them.
    if (!m.cs) return;
    charaste& t = *m.cs;
    // Draws and scales a line-up only, with no music, figures or background. It stays bound to the
    // tables present now, even if m.cs is pointed elsewhere later.
    r.op("charaste.enemyon", {anyInt("AREA")}, none([&t](const Args& a) { enemyon(t, a.i(0)); }));
    // The upper bound is the last index of dquestlv, since the quest number indexes it. STORY is
    // open: below 1000 the enemies are drawn at random, from 1000 on they are fixed triples.
    r.op("charaste.enemyon2", {anyInt("STORY"), intIn("QUEST", 0, int(m.dquestlv.size()) - 1)},
         none([&t](const Args& a) { enemyon2(t, a.i(0), a.i(1)); }));
}

}  // namespace yoi
