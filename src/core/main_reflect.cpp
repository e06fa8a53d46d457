// Field names of `main` for the headless driver.
#include "core/main.h"
#include "platform/registry.h"

namespace yoi {

void main::reflect(platform::Registry& r) {
    // Screen and styles
    r.field("main.width", &width);
    r.field("main.height", &height);
    r.field("main.aspect", &aspect);
    r.field("main.sw", &sw);
    r.field("main.sh", &sh);
    r.field("main.buttonStyle.fontSize", &buttonStyle.fontSize);
    r.field("main.buttonStyle2.fontSize", &buttonStyle2.fontSize);
    r.field("main.buttonStyle3.fontSize", &buttonStyle3.fontSize);
    r.field("main.buttonsize", &buttonsize);
    r.array("main.jtexture", jtexture);
    r.array("main.ztexture", ztexture);
    r.array("main.itemtexture", itemtexture);

    // World objects and effects
    r.array("main.mapobj", mapobj);
    r.field("main.vorelobj", &vorelobj);
    r.array("main.mbattlebg", mbattlebg);
    r.array("main.m_particleSystem", m_particleSystem);
    r.array("main.c_particleSystem", c_particleSystem);

    // Party and wallet
    r.array("main.mno", mno);
    r.array("main.mplas", mplas);
    r.field("main.money", &money);
    r.field("main.coin", &coin);

    // Location and dungeon
    r.field("main.mapno", &mapno);
    r.field("main.danjon", &danjon);

    // Battle state
    r.field("main.battleon", &battleon);
    r.field("main.battleno", &battleno);
    r.field("main.bmark", &bmark);
    r.field("main.turn", &turn);
    r.field("main.battletext", &battletext);
    r.field("main.btrigger", &btrigger);
    r.field("main.ctrigger", &ctrigger);
    r.field("main.time", &time);
    r.field("main.timer", &timer);

    // Quests and story
    r.field("main.queno", &queno);
    r.array("main.questc", questc);
    r.array("main.dquestc", dquestc);
    r.array("main.dquestlv", dquestlv);
    r.field("main.dquestno", &dquestno);
    r.field("main.getexp", &getexp);
    r.array("main.dquestct", dquestct);

    // Battle commands
    r.array("main.mactno", mactno);
    r.array("main.mact", mact);

    // Character progress
    r.array("main.clv", clv);
    r.array("main.clv1", clv1);
    r.array("main.clv2", clv2);
    r.array("main.csp", csp);
    r.array("main.cexp", cexp);
    r.array("main.cspecalv", cspecalv);
    r.array("main.skillmp", skillmp);
    r.array("main.skillap", skillap);

    // Stores
    r.array("main.itemno", itemno);
    r.array("main.soubino", soubino);
    r.array("main.soubilv", soubilv);
    r.array("main.csoubi", csoubi);
    r.array("main.csoubilv", csoubilv);

    // Character statistics
    r.array("main.chp", chp);
    r.array("main.cnhp", cnhp);
    r.array("main.cmp", cmp);
    r.array("main.cnmp", cnmp);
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

    // Party status conditions
    r.array("main.cjoutai1", cjoutai1);
    r.array("main.cjoutait", cjoutait);
    r.array("main.cjoutailv", cjoutailv);

    // Enemies of the running battle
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
    r.array("main.ejoutai1", ejoutai1);
    r.array("main.ejoutait", ejoutait);
    r.array("main.ejoutailv", ejoutailv);

    // Screen selection
    r.field("main.menu", &menu);
    r.field("main.poptext", &poptext);
    r.field("main.selectb1", &selectb1);
    r.field("main.selectb3", &selectb3);
    r.field("main.selectb4", &selectb4);
    r.field("main.page", &page);
    r.field("main.page2", &page2);
    r.field("main.page3", &page3);
    r.field("main.wr", &wr);
    r.field("main.gtext", &gtext);
    r.array("main.gget", gget);
    r.field("main.nen", &nen);
    r.field("main.storyon", &storyon);
    r.field("main.storyl", &storyl);
    r.field("main.spage", &spage);
    r.field("main.s1", &s1);
    r.field("main.soubisell", &soubisell);
    r.field("main.musicon", &musicon);
    r.array("main.music", music);
    r.field("main.danjonname", &danjonname);
    r.field("main.mise", &mise);
    r.field("main.dau", &dau);
    r.field("main.gtext2", &gtext2);
    r.field("main.dan", &dan);
    r.field("main.danon", &danon);
    r.field("main.danlv", &danlv);

    r.op("main.musicons", [this](const platform::Args& a) {
        musicons(a.i(0));
        return std::string();
    });

    reflectGrowth(r);
    reflectBattle(r);
    reflectField(r);
    reflectScreens(r);
}

}  // namespace yoi
