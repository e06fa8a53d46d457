// The headless driver can stage a battle and step it by name.
#include "fixture.h"
#include "platform/registry.h"
#include "battle/battle.h"
#include "game/game_scene.h"

namespace yoi::test {
namespace {

// These tests reach the battle through the registry, where operations and fields are addressed by
// name and values travel as strings. The objects must be reflected into the registry before a name
// can be used. One test checks that the operations are registered, the other stages a fight and
// plays one attack.
class Driver : public BattleTest {};

TEST_F(Driver, EveryOperationIsNamed) {
    platform::Registry& r = *ts.registry;
    reflectBattle(*m, r);
    for (const char* op : {"main.enemyon", "main.enemyon2", "charaste.enemyon", "charaste.enemyon2", "main.esteup",
                           "main.battlestart", "main.ebattlestart", "main.eact", "main.eact2", "main.spellon",
                           "main.cjoutai", "main.ejoutai", "main.cjoutaidame", "main.ejoutaidame", "main.joutaihuyo",
                           "main.ejoutaihuyo", "main.espellon", "main.getitemive2"})
        EXPECT_TRUE(r.hasOp(op)) << op;
}

TEST_F(Driver, StagesAndStepsABattle) {
    platform::Registry& r = *ts.registry;
    reflectAll(*m, r);
    m->cs->reflect(r);
    member(1, A, {.atk = 100});
    r.set("charaste.ename[104]", "影法師");
    r.set("charaste.ehp[104]", "100");
    r.set("charaste.edef[104]", "30");
    r.set("charaste.eluk[104]", "10");
    r.set("charaste.eagi[104]", "10");
    r.set("main.dquestlv[1]", "0");
    // Staging the battle draws three integers, which have to be queued before the calls below.
    ints({0, 0, 0});
    r.call("charaste.enemyon2", {{"1008", "1"}});
    r.call("main.enemyon2", {});
    EXPECT_EQ(r.get("main.battleon"), "1");
    EXPECT_EQ(r.get("main.eno[1]"), "104");
    floats({1});
    // The operation returns the battle text. The damage is 100 - 39 = 61, which leaves 150 - 61 =
    // 89 HP.
    EXPECT_EQ(r.call("main.battlestart", {{"1"}}), "C147の攻撃影法師に61ダメージ");
    EXPECT_EQ(r.get("main.ehp[1]"), "89");  // HP 150 and defence 39 at level 1
    // Leaving out the slot argument must raise an error, not act on some default slot.
    EXPECT_THROW(r.call("main.battlestart", {}), std::runtime_error);
}

}  // namespace
}  // namespace yoi::test
