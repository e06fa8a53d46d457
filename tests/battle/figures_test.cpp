// The battle's own pictures: the background template and the condition icons.
#include <filesystem>

#include "battle/figures.h"
#include "fixture.h"

namespace yoi::test {
namespace {

// Builds the battle templates in a test world, then checks that the background can be instantiated
// with its picture and that the file of each condition icon exists in the source content.
class Figures : public BattleTest {};

TEST_F(Figures, BackgroundTemplateAndIconsExist) {
    buildBattleTemplates(*ts.world, *cs, *m);
    platform::World& w = *ts.world;
    platform::Obj bg = w.instantiate(m->mbattlebg[1], {1, 2, 0});
    ASSERT_NE(bg, 0) << "the background is a template";
    auto* sprite = w.get(bg)->get<platform::Sprite>();
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(ts.assets.textureName(sprite->texture), "battle/background.png");

    const std::filesystem::path content = YOI_SOURCE_CONTENT;
    EXPECT_TRUE(std::filesystem::exists(content / "battle/background.png"));
    int icons = 0;
    for (std::size_t code = 0; code < m->jtexture.size(); ++code) {
        // A zero handle marks a code without an icon; such gaps are skipped here, and the count
        // below catches a missing one.
        if (!m->jtexture[code]) continue;
        ++icons;
        EXPECT_TRUE(std::filesystem::exists(content / ts.assets.textureName(m->jtexture[code]))) << code;
    }
    EXPECT_EQ(icons, 14 + 29);  // blessings 1..16 but 4 and 5, curses 100..128
    EXPECT_NE(m->jtexture[126], 0);
    EXPECT_EQ(m->jtexture[0], 0);
}

}  // namespace
}  // namespace yoi::test
