// Headless pictures: Japanese text shows real glyphs, world sprites sit where the camera puts them, the
// tinted overlay of a fade darkens everything under it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <string>

#include "platform/backend.h"
#include "platform/frame.h"
#include "platform/services.h"
#include "platform/world.h"
#include "support/work_dir.h"

namespace yoi::platform {
namespace {

struct Demo : Component {
    std::function<void(Gui&)> draw;
    void onGui() override { draw(*svc().gui); }
};

GuiStyle panelStyle() {
    GuiStyle s;
    s.name = "buttonStyle";
    s.fontSize = 28;
    s.text = {1, 1, 1, 1};
    s.background = {0, 0, 0.5f, 1};
    s.border = {0, 0, 0, 0};
    return s;
}

// One frame of a demo screen, drawn headless.
Image picture(TestServices& t, std::function<void(Gui&)> draw) {
    Obj o = t.world->create("demo");
    t.world->get(o)->add<Demo>().draw = std::move(draw);
    runFrame(t.s, {}, 960, 540, 1.0f / 60.0f);
    auto backend = makeHeadlessBackend({});
    return backend->rasterize(t.s);
}

bool bright(const Color& c) { return c.r > 0.6f && c.g > 0.6f && c.b > 0.6f; }

int inkIn(const Image& img, const Rect& r) {
    int n = 0;
    for (int y = int(r.y); y < int(r.y + r.h); ++y)
        for (int x = int(r.x); x < int(r.x + r.w); ++x) n += bright(img.at(x, y));
    return n;
}

TEST(HeadlessPicture, JapaneseTextShowsItsGlyphs) {
    const std::string font = findJapaneseFont();
    ASSERT_FALSE(font.empty()) << "no Japanese font: run scripts/setup";
    ASSERT_TRUE(fontHasGlyphs(font, "宵待ちの町\n資金")) << font << " has no Japanese glyphs";

    const Rect box{100, 100, 400, 120};
    auto shot = [&](const std::string& text) {
        TestServices t;
        return picture(t, [&, text](Gui& g) { g.button(box, text, panelStyle()); });
    };
    Image a = shot("宵待ちの町\n資金money");
    Image b = shot("夜更けの橋\n硬貨coin");

    // Glyphs are white on the panel's blue; nothing is drawn outside the control.
    int inkA = inkIn(a, box), inkB = inkIn(b, box);
    EXPECT_GT(inkA, 400);
    EXPECT_GT(inkB, 400);
    EXPECT_EQ(inkIn(a, {0, 0, 960, 90}), 0);
    Color panel = a.at(int(box.x) + 2, int(box.y) + 2);
    EXPECT_NEAR(panel.b, 0.5f, 0.01f);
    EXPECT_EQ(a.at(700, 400).a, 1.0f);
    EXPECT_EQ(a.at(700, 400).r + a.at(700, 400).g + a.at(700, 400).b, 0.0f);

    // Different characters make different shapes: missing-glyph boxes would all look alike.
    int differ = 0;
    for (int y = int(box.y); y < int(box.y + box.h); ++y)
        for (int x = int(box.x); x < int(box.x + box.w); ++x) differ += bright(a.at(x, y)) != bright(b.at(x, y));
    EXPECT_GT(differ, 200);

    // The PNG file holds the same picture.
    std::string path = (support::workDir() / ("yoi_shot_" + std::to_string(getpid()) + ".png")).string();
    savePng(a, path);
    Image back = loadPng(path);
    std::filesystem::remove(path);
    EXPECT_EQ(back.width, 960);
    EXPECT_EQ(back.height, 540);
    EXPECT_EQ(back.rgba, a.rgba);
}

TEST(HeadlessPicture, SpritesFollowTheCameraAndTheFadeOverlayDarkens) {
    TestServices t;
    Texture red = t.assets.solid({1, 0, 0, 1});
    Texture black = t.assets.solid({0, 0, 0, 1});
    Obj hero = t.world->create("hero", {3, 1, 0});
    auto& sp = t.world->get(hero)->add<Sprite>();
    sp.texture = red;
    t.camera.follow = hero;  // hero at the centre of the screen
    t.camera.orthoSize = 5;  // 540 px / 10 units = 54 px a unit
    Obj marker = t.world->create("marker", {4, 1, 0});
    t.world->get(marker)->add<Sprite>().texture = red;

    float overlay = 0;
    Image img = picture(t, [&](Gui& g) {
        if (overlay > 0) {
            g.setTint({0, 0, 0, overlay});
            g.drawTexture({0, 0, 960, 540}, black);
        }
    });
    EXPECT_EQ(img.at(480, 270).r, 1.0f);       // the hero, centred
    EXPECT_EQ(img.at(480 + 54, 270).r, 1.0f);  // one unit to the right
    EXPECT_EQ(img.at(480 + 27 + 1, 270).r, 1.0f);
    EXPECT_EQ(img.at(480, 270 + 40).r, 0.0f);  // below both: background

    overlay = 0.5f;
    runFrame(t.s, {}, 960, 540, 1.0f / 60.0f);
    Image dark = makeHeadlessBackend({})->rasterize(t.s);
    EXPECT_NEAR(dark.at(480, 270).r, 0.5f, 0.01f);
}

// The text check the screen tour relies on: it names what overflows and what overlaps, and nothing else.
TEST(HeadlessPicture, TextFaultsNameOverflowAndOverlapOnly) {
    GuiStyle bare = panelStyle();
    bare.drawBackground = false;
    struct Case {
        const char* what;
        std::function<void(Gui&)> draw;
        std::size_t faults;
        const char* mentions;
    };
    const Case cases[] = {
        {"fits",
         [](Gui& g) {
             g.button({100, 100, 300, 60}, "宵待ちの町", panelStyle());
         },
         0, ""},
        {"too long for its box",
         [](Gui& g) {
             g.button({100, 100, 60, 30}, "宵待ちの町の長い長い長いお知らせです", panelStyle());
         },
         1, "does not fit"},
        {"off the bottom edge",
         [](Gui& g) {
             g.button({100, 530, 300, 60}, "一\n二\n三\n四", panelStyle());
         },
         1, "does not fit"},
        {"two bare texts on one spot",
         [&](Gui& g) {
             g.button({100, 100, 300, 60}, "宵待ち", bare);
             g.button({100, 100, 300, 60}, "夜更け", bare);
         },
         1, "overlap"},
        {"a later panel over a text: only the panel reads",
         [](Gui& g) {
             g.button({100, 100, 300, 60}, "宵待ち", panelStyle());
             g.button({100, 100, 300, 60}, "夜更け", panelStyle());
         },
         0, ""},
        {"a bar across a two-line box: the lines go round it",
         [](Gui& g) {
             g.button({0, 0, 360, 70}, "資金money:100\nコインcoin:200", panelStyle());
             g.button({0, 22, 360, 30}, "お知らせ", panelStyle());
         },
         0, ""},
    };
    for (const Case& c : cases) {
        TestServices t;
        Obj o = t.world->create("demo");
        t.world->get(o)->add<Demo>().draw = c.draw;
        runFrame(t.s, {}, 960, 540, 1.0f / 60.0f);
        std::vector<std::string> faults = makeHeadlessBackend({})->textFaults(t.s);
        ASSERT_EQ(faults.size(), c.faults) << c.what << (faults.empty() ? "" : ": " + faults[0]);
        if (!faults.empty()) {
            EXPECT_NE(faults[0].find(c.mentions), std::string::npos) << c.what << ": " << faults[0];
        }
    }
}

// Figures on one layer stand in order of their feet, whatever order they were made in; a caption is
// drawn over the world without being a control.
TEST(HeadlessPicture, FiguresStandInOrderOfTheirFeetAndCaptionsAreNoControls) {
    TestServices t;
    t.camera.orthoSize = 5;
    auto figure = [&](const char* name, Vec3 at, Color c) {
        auto& sp = t.world->get(t.world->create(name, at))->add<Sprite>();
        sp.texture = t.assets.solid(c);
        sp.size = {1, 2};
        sp.byFeet = true;
    };
    figure("in front", {0, 0, 0}, {1, 0, 0, 1});  // made first, feet lower: drawn last
    figure("behind", {0, 0.5f, 0}, {0, 0, 1, 1});
    Obj banner = t.world->create("banner");
    auto& cap = t.world->get(banner)->add<Caption>();
    cap.text = "霧沼";
    cap.at = {480, 60};
    cap.fontSize = 30;
    cap.band = {0, 0, 0, 1};
    cap.bandSize = {300, 50};
    Image img = picture(t, [](Gui&) {});
    EXPECT_EQ(img.at(480, 270).r, 1.0f);       // where both overlap, the lower one covers the other
    EXPECT_EQ(img.at(480, 270 - 80).b, 1.0f);  // above the front one the one behind shows
    EXPECT_GT(inkIn(img, {400, 40, 160, 40}), 20);
    EXPECT_TRUE(t.gui.controls().empty());
}

}  // namespace
}  // namespace yoi::platform
