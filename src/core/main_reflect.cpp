// Field names of `main` for the headless driver.
#include "core/reflect.h"
#include "core/main.h"
#include "core/music.h"
#include "platform/registry.h"

namespace yoi {

// Gives the registry a dotted name for each listed member: field passes the member's address,
// array passes the array member itself. Those addresses point into m, and the op at the end
// captures m by reference, so m must stay alive and in place for as long as the registry uses
// them. The names are plain strings, so renaming a member in the class leaves the driver's name as
// it was until the string is edited too.
void reflectMain(main& m, platform::Registry& r) {
    // Screen and styles
    r.field("main.width", &m.width);
    r.field("main.height", &m.height);
    r.field("main.aspect", &m.aspect);
    // The scale from reference units to the screen. The place banner multiplies its centre (655,
    // 38) by sw and sh, so sw = 2 puts it at x = 1310. `mains` keeps its own copy from start-up,
    // which a later change here does not reach.
    r.field("main.sw", &m.sw);
    r.field("main.sh", &m.sh);
    // Of each style only the font size gets a name; the rest of the style is not registered here.
    r.field("main.buttonStyle.fontSize", &m.buttonStyle.fontSize);
    r.field("main.buttonStyle2.fontSize", &m.buttonStyle2.fontSize);
    r.field("main.buttonStyle3.fontSize", &m.buttonStyle3.fontSize);
    r.field("main.buttonsize", &m.buttonsize);
    r.array("main.jtexture", m.jtexture);
    r.array("main.ztexture", m.ztexture);
    r.array("main.itemtexture", m.itemtexture);

    // World objects and effects
    r.array("main.mapobj", m.mapobj);
    r.field("main.vorelobj", &m.vorelobj);
    r.array("main.mbattlebg", m.mbattlebg);
    r.array("main.m_particleSystem", m.m_particleSystem);
    r.array("main.c_particleSystem", m.c_particleSystem);

    // Party and wallet
    r.array("main.mno", m.mno);
    r.array("main.mplas", m.mplas);
    // Barriers compare this and coin with fixed limits and spend nothing: money of 5000000 meets
    // barrier 2 and 50000000 barrier 7, while coin counts for barriers 3 and 6.
    r.field("main.money", &m.money);
    r.field("main.coin", &m.coin);

    // Location and dungeon
    r.field("main.mapno", &m.mapno);
    r.field("main.danjon", &m.danjon);

    // Battle state
    r.field("main.battleon", &m.battleon);
    r.field("main.battleno", &m.battleno);
    r.field("main.bmark", &m.bmark);
    r.field("main.turn", &m.turn);
    r.field("main.battletext", &m.battletext);
    r.field("main.btrigger", &m.btrigger);
    r.field("main.ctrigger", &m.ctrigger);
    r.field("main.time", &m.time);
    r.field("main.timer", &m.timer);

    // Quests and story
    r.field("main.queno", &m.queno);
    r.array("main.questc", m.questc);
    r.array("main.dquestc", m.dquestc);
    r.array("main.dquestlv", m.dquestlv);
    // From 1 up, panelOpen counts a quest board as open, provided the field menu is showing and no
    // battle or story runs.
    r.field("main.dquestno", &m.dquestno);
    r.field("main.getexp", &m.getexp);
    r.array("main.dquestct", m.dquestct);

    // Battle commands
    r.array("main.mactno", m.mactno);
    r.array("main.mact", m.mact);

    // Character progress
    r.array("main.clv", m.clv);
    r.array("main.clv1", m.clv1);
    r.array("main.clv2", m.clv2);
    r.array("main.csp", m.csp);
    r.array("main.cexp", m.cexp);
    r.array("main.cspecalv", m.cspecalv);
    r.array("main.skillmp", m.skillmp);
    r.array("main.skillap", m.skillap);

    // Stores
    r.array("main.itemno", m.itemno);
    r.array("main.soubino", m.soubino);
    r.array("main.soubilv", m.soubilv);
    r.array("main.csoubi", m.csoubi);
    r.array("main.csoubilv", m.csoubilv);

    // Character statistics
    r.array("main.chp", m.chp);
    r.array("main.cnhp", m.cnhp);
    r.array("main.cmp", m.cmp);
    r.array("main.cnmp", m.cnmp);
    r.array("main.catk", m.catk);
    r.array("main.cdef", m.cdef);
    r.array("main.cagi", m.cagi);
    r.array("main.cint", m.cint);
    r.array("main.cluk", m.cluk);
    r.array("main.chpup", m.chpup);
    r.array("main.cmpup", m.cmpup);
    r.array("main.catkup", m.catkup);
    r.array("main.cdefup", m.cdefup);
    r.array("main.cagiup", m.cagiup);
    r.array("main.cintup", m.cintup);
    r.array("main.clukup", m.clukup);

    // Party status conditions
    r.array("main.cjoutai1", m.cjoutai1);
    r.array("main.cjoutait", m.cjoutait);
    r.array("main.cjoutailv", m.cjoutailv);

    // Enemies of the running battle
    r.array("main.eno", m.eno);
    r.array("main.ehp", m.ehp);
    r.array("main.eatk", m.eatk);
    r.array("main.edef", m.edef);
    r.array("main.eagi", m.eagi);
    r.array("main.eint", m.eint);
    r.array("main.eluk", m.eluk);
    r.array("main.ehpup", m.ehpup);
    r.array("main.eatkup", m.eatkup);
    r.array("main.edefup", m.edefup);
    r.array("main.eagiup", m.eagiup);
    r.array("main.eintup", m.eintup);
    r.array("main.elukup", m.elukup);
    r.array("main.ejoutai1", m.ejoutai1);
    r.array("main.ejoutait", m.ejoutait);
    r.array("main.ejoutailv", m.ejoutailv);

    // Screen selection
    r.field("main.menu", &m.menu);
    // Touching an `eve` trigger for a help page, a story or a counter empties this text.
    r.field("main.poptext", &m.poptext);
    r.field("main.selectb1", &m.selectb1);
    r.field("main.selectb3", &m.selectb3);
    r.field("main.selectb4", &m.selectb4);
    r.field("main.page", &m.page);
    r.field("main.page2", &m.page2);
    r.field("main.page3", &m.page3);
    r.field("main.wr", &m.wr);
    r.field("main.gtext", &m.gtext);
    r.array("main.gget", m.gget);
    r.field("main.nen", &m.nen);
    // 0 leaves the field free and 1 is a help page, which counts as an open panel; with other
    // values both panelOpen and openField are false. The heroine's `mains` has a separate member
    // of the same name.
    r.field("main.storyon", &m.storyon);
    r.field("main.storyl", &m.storyl);
    r.field("main.spage", &m.spage);
    r.field("main.s1", &m.s1);
    r.field("main.soubisell", &m.soubisell);
    r.field("main.musicon", &m.musicon);
    r.array("main.music", m.music);
    r.field("main.danjonname", &m.danjonname);
    // From 101 up it counts as an open panel on the field; `eve` stores counter numbers from 801
    // here.
    r.field("main.mise", &m.mise);
    r.field("main.dau", &m.dau);
    r.field("main.gtext2", &m.gtext2);
    // Counted from 0, as is danlv: in the tower, dan = 4 and danlv = 0 are shown as floor 5 of lap
    // 1.
    r.field("main.dan", &m.dan);
    r.field("main.danon", &m.danon);
    r.field("main.danlv", &m.danlv);
    r.field("main.levelhint", &m.levelhint);

    r.field("main.hosei", &m.hosei);
    r.array("main.btexture", m.btexture);
    r.field("main.encount", &m.encount);
    r.field("main.time2", &m.time2);
    r.array("main.st", m.st);
    r.field("main.pcount", &m.pcount);
    r.field("main.selectb2", &m.selectb2);
    r.field("main.page4", &m.page4);
    r.array("main.gatyano", m.gatyano);
    r.field("main.musicno", &m.musicno);
    r.field("main.VRLV", &m.VRLV);
    r.field("main.tes", &m.tes);

    // TRACK is the op's first argument and is read as a.i(0), so the argument list and that index
    // must change together.
    r.op("main.musicons", {platform::anyInt("TRACK")}, [&m](const platform::Args& a) {
        musicons(m, a.i(0));
        return std::string();
    });
}

}  // namespace yoi
