// Names of the battle state and operations for the headless driver.
#include "core/main.h"
#include "growth/charaste.h"
#include "platform/registry.h"

namespace yoi {

void main::reflectBattle(platform::Registry& r) {
    using platform::Args;
    // The fields are registered with the rest of the record; these are the operations.
    // The actions answer with the log they leave.
    auto none = [](auto f) {
        return [f](const Args& a) {
            f(a);
            return std::string();
        };
    };
    auto logged = [this](auto f) {
        return [this, f](const Args& a) {
            f(a);
            return battletext;
        };
    };
    r.op("main.enemyon", none([this](const Args&) { enemyon(); }));
    r.op("main.enemyon2", none([this](const Args&) { enemyon2(); }));
    r.op("main.esteup", none([this](const Args&) { esteup(); }));
    r.op("main.battlestart", logged([this](const Args& a) { battlestart(a.i(0)); }));
    r.op("main.ebattlestart", logged([this](const Args& a) { ebattlestart(a.i(0)); }));
    r.op("main.eact", logged([this](const Args& a) { eact(a.i(0), a.i(1)); }));
    r.op("main.eact2", logged([this](const Args& a) { eact2(a.i(0), a.i(1)); }));
    r.op("main.spellon", logged([this](const Args& a) { spellon(a.i(0), a.i(1)); }));
    r.op("main.cjoutai", none([this](const Args& a) { cjoutai(a.i(0)); }));
    r.op("main.ejoutai", none([this](const Args& a) { ejoutai(a.i(0)); }));
    r.op("main.cjoutaidame", none([this](const Args& a) { cjoutaidame(a.i(0)); }));
    r.op("main.ejoutaidame", none([this](const Args& a) { ejoutaidame(a.i(0)); }));
    r.op("main.joutaihuyo",
         none([this](const Args& a) { joutaihuyo(a.i(0), a.i(1), a.i(2), a.i(3), a.i(4), a.f(5)); }));
    r.op("main.ejoutaihuyo", none([this](const Args& a) { ejoutaihuyo(a.i(0), a.i(1), a.i(2), a.i(3), a.i(4)); }));
    r.op("main.espellon", logged([this](const Args& a) { espellon(a.i(0), a.i(1), a.i(2)); }));
    r.op("main.getitemive2", none([this](const Args&) { getitemive2(); }));

    if (!cs) return;
    charaste& t = *cs;
    r.op("charaste.enemyon", none([&t](const Args& a) { t.enemyon(a.i(0)); }));
    r.op("charaste.enemyon2", none([&t](const Args& a) { t.enemyon2(a.i(0), a.i(1)); }));
}

}  // namespace yoi
