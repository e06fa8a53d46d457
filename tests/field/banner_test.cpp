// The place banner: what it says where, how it fades, and that it is no control of the GUI pass.
#include <utility>

#include "core/ids.h"
#include "field/comap.h"
#include "support/field_fixture.h"
#include "field/field.h"

namespace yoi {
namespace {

using test::FieldScene;

// Each test moves the heroine with maptrans, lets frames pass and then looks at the caption in the
// world. The caption is looked up anew at each use instead of being kept across frames.
class Banner : public FieldScene {
protected:
    // Returns the first caption among the live objects, or null when there is none. A second
    // caption in the scene could therefore be taken for the banner.
    const platform::Caption* caption() const {
        for (platform::GameObject* o : ts.world->liveObjects())
            if (auto* c = o->get<platform::Caption>()) return c;
        return nullptr;
    }
};

TEST_F(Banner, NamesThePlaceTheFloorOrTheTowerLap) {
    struct Case {
        const char* what;
        int to, danjonBefore, dan, danlv;
        const char* text;
    };
    // The numbers shown are one above those set beforehand: danjon 11 reads as 12F, dan 2 as the
    // third level, and danlv 1 as the second lap.
    const Case cases[] = {
        {"a fixed map", 14, 0, 0, 0, "霧沼"},
        {"a dungeon floor", 121, 11, 0, 0, "紅葉谷の風穴　12F"},
        {"the tower", 50, 0, 2, 1, "天告げ塔　3層（2週目）"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        m->danjon = k.danjonBefore;
        m->dan = k.dan;
        m->danlv = k.danlv;
        maptrans(*m, k.to, 0, 0);
        frames(2);
        const platform::Caption* c = caption();
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->text, k.text);
        for (const auto& ctl : ts.gui.controls()) EXPECT_NE(ctl.text, k.text) << "the banner is no control";
    }
}

TEST_F(Banner, FadesInHoldsAndIsGoneAfterAboutTwoSeconds) {
    maptrans(*m, 6, 0, 0);
    frame();
    ASSERT_NE(caption(), nullptr);
    EXPECT_LT(caption()->color.a, 0.5f);
    frames(60);
    EXPECT_FLOAT_EQ(caption()->color.a, 1.0f);
    EXPECT_TRUE(caption()->enabled);
    // It sits right of the wallet and above every field button.
    EXPECT_GE(caption()->at.x - caption()->bandSize.x / 2, 360.0f);
    // The sums treat at as the middle of the band, so half its size is taken off for the left edge
    // and added for the bottom edge.
    EXPECT_LE(caption()->at.y + caption()->bandSize.y / 2, 90.0f);
    frames(80);
    // After 141 frames the caption is switched off but not destroyed, so it can still be looked up
    // here.
    EXPECT_FALSE(caption()->enabled);
}

TEST_F(Banner, HidesWhileABattleOrAMenuIsShown) {
    maptrans(*m, 6, 0, 0);
    frames(40);
    ASSERT_TRUE(caption()->enabled);
    // Either condition alone must hide the banner, so each pair sets one and leaves the other at
    // rest.
    for (auto [battle, menu] : {std::pair{battles::kShown, menus::kField}, std::pair{battles::kNone, menus::kHub}}) {
        m->battleon = battle;
        m->menu = menu;
        frame();
        EXPECT_FALSE(caption()->enabled) << "battle " << battle << ", menu " << menu;
    }
    m->battleon = battles::kNone;
    m->menu = menus::kField;
    frame();
    // Only 43 frames have passed since the move, well inside the banner's time, so it must come
    // back once nothing covers it.
    EXPECT_TRUE(caption()->enabled);
}

}  // namespace
}  // namespace yoi
