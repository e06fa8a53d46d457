// Names of the battle state and operations for the headless driver.
#include "core/main.h"
#include "growth/charaste.h"
#include "platform/registry.h"

namespace yoi {

void main::reflectBattle(platform::Registry& r) {
    using platform::Args;
    // Battle state
    r.field("main.battleon", &battleon);
    r.field("main.battleno", &battleno);
    r.field("main.bmark", &bmark);
    r.field("main.turn", &turn);
    r.field("main.battletext", &battletext);
    r.field("main.btrigger", &btrigger);
    r.field("main.ctrigger", &ctrigger);
    r.field("main.getexp", &getexp);
    r.field("main.queno", &queno);
    r.field("main.poptext", &poptext);
    r.array("main.mactno", mactno);
    r.array("main.mact", mact);
    r.array("main.eno", eno);
    r.array("main.ehp", ehp);
    r.array("main.eatk", eatk);
    r.array("main.edef", edef);
    r.array("main.eagi", eagi);
    r.array("main.eint", eint);
    r.array("main.eluk", eluk);
    r.array("main.ehpup", ehpup);
    r.array("main.eatkup", eatkup);
    r.array("main.edefup", edefup);
    r.array("main.eagiup", eagiup);
    r.array("main.eintup", eintup);
    r.array("main.elukup", elukup);
    r.array("main.cjoutai1", cjoutai1);
    r.array("main.cjoutait", cjoutait);
    r.array("main.cjoutailv", cjoutailv);
    r.array("main.ejoutai1", ejoutai1);
    r.array("main.ejoutait", ejoutait);
    r.array("main.ejoutailv", ejoutailv);
    r.array("main.itemno", itemno);
    r.array("main.dquestct", dquestct);
    r.array("main.dquestlv", dquestlv);
    // Party values the actions read and change
    r.array("main.cnhp", cnhp);
    r.array("main.cnmp", cnmp);
    r.array("main.chp", chp);
    r.array("main.cmp", cmp);
    r.array("main.catk", catk);
    r.array("main.cdef", cdef);
    r.array("main.cagi", cagi);
    r.array("main.cint", cint);
    r.array("main.cluk", cluk);
    r.array("main.chpup", chpup);
    r.array("main.cmpup", cmpup);
    r.array("main.catkup", catkup);
    r.array("main.cdefup", cdefup);
    r.array("main.cagiup", cagiup);
    r.array("main.cintup", cintup);
    r.array("main.clukup", clukup);
    r.array("main.skillmp", skillmp);
    r.array("main.skillap", skillap);

    // Operations; the actions answer with the log they leave.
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
    r.field("charaste.elv", &t.elv);
    // Enemy tables, so that a script can stage a battle of its own
    r.array("charaste.ename", t.ename);
    r.array("charaste.ehp", t.ehp);
    r.array("charaste.eatk", t.eatk);
    r.array("charaste.edef", t.edef);
    r.array("charaste.eagi", t.eagi);
    r.array("charaste.eint", t.eint);
    r.array("charaste.eluk", t.eluk);
    r.array("charaste.esyu", t.esyu);
    r.array("charaste.ezoku", t.ezoku);
    r.array("charaste.exp", t.exp);
    r.array("charaste.espell", t.espell);
    r.array("charaste.espellname", t.espellname);
}

}  // namespace yoi
