// The cached drawing shows the same picture as drawing every tile and every picture on every frame: tile
// layers kept in squares (also after a tile changes and at a scale that is no whole number of pixels),
// pictures scaled once, nothing drawn under an opaque full-screen picture; and an unchanged frame is not
// drawn again; the frame's key holds every attribute of every call it draws.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

#include "platform/backend.h"
#include "platform/frame.h"
#include "platform/render/painter.h"
#include "platform/services.h"
#include "platform/world.h"

namespace yoi::platform {
namespace {

// Compares a painter that keeps scaled tiles and pictures with one that draws everything, and
// checks when a frame may be skipped. Stage builds a small world and runs it through runFrame,
// Canvas paints that world into memory, and largestDifference compares the bytes of two canvases.
// A test that changes what a control shows must call runFrame before painting, because controls
// are issued in onGui. The key tests work on hand-made call lists first, then on a whole scene.
struct Demo : Component {
    std::function<void(Gui&)> draw;
    void onGui() override {
        // Stage's constructor runs a frame before a test has set draw, and calling an empty
        // std::function throws.
        if (draw) draw(*svc().gui);
    }
};

// A map of two layers: an opaque ground and, over it, pictures with soft edges on some tiles.
struct Stage {
    TestServices t;
    Obj map = 0;
    TileLayer* over = nullptr;
    Demo* gui = nullptr;
    Stage() {
        t.assets.contentDir = YOI_SOURCE_CONTENT;
        // At 54 pixels a unit (540 pixels over 10 units) the 0.3 offset is 16.2 pixels, so the map
        // does not start on a whole pixel.
        map = t.world->create("map", {0.3f, -0.45f, 0});
        GameObject& o = *t.world->get(map);
        auto layer = [&](int z) -> TileLayer& {
            auto& l = o.add<TileLayer>();
            l.width = 30;
            l.height = 20;
            l.origin = {-15, 10};
            l.layer = z;
            l.tileTextures = {0, t.assets.solid({0.2f, 0.5f, 0.2f, 1}), t.assets.solid({0.6f, 0.6f, 0.5f, 1}),
                              t.assets.texture("tiles/fence.png"), t.assets.texture("hero/down_0.png")};
            // One entry for each cell, 30 x 20 = 600. The loops below rely on that count, and an
            // entry is an index into tileTextures, where 0 holds no texture.
            l.gids.assign(600, 0);
            return l;
        };
        TileLayer& ground = layer(0);
        // Runs of seven equal tiles: cells 0 to 6 get 1, cells 7 to 13 get 2. As 30 is no multiple
        // of 7, the pattern shifts from row to row and a misplaced tile shows.
        for (int k = 0; k < 600; ++k) ground.gids[std::size_t(k)] = 1 + (k / 7) % 2;
        over = &layer(1);
        // Every eleventh cell gets a picture, 3 and 4 in turn: cell 0 gets 3, cell 11 gets 4, cell
        // 22 gets 3. The rest stay 0.
        for (int k = 0; k < 600; k += 11) over->gids[std::size_t(k)] = 3 + (k / 11) % 2;
        Obj hero = t.world->create("hero", {0.1f, 0.2f, 0});
        auto& sp = t.world->get(hero)->add<Sprite>();
        sp.texture = t.assets.texture("hero/down_0.png");
        // About 70.2 by 91.8 pixels at 54 a unit, so the figure's picture is scaled to a size that
        // is not whole.
        sp.size = {1.3f, 1.7f};
        sp.layer = 10;
        gui = &t.world->get(t.world->create("gui"))->add<Demo>();
        t.camera.orthoSize = 5;
        runFrame(t.s, {}, 960, 540, 1.0f / 60.0f);
    }
};

class Canvas {
public:
    // The software renderer draws straight into surface_, which is what lets pixels() read the
    // result from memory.
    Canvas(int w, int h) {
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        renderer_ = SDL_CreateSoftwareRenderer(surface_);
    }
    ~Canvas() {
        // The painter works with renderer_, so it goes first. Left to member destruction it would
        // outlive both the renderer and the surface, since members are destroyed after this body.
        painter.reset();
        SDL_DestroyRenderer(renderer_);
        SDL_FreeSurface(surface_);
    }
    // The painter is made on the first call and kept, so what it caches lasts from one draw to the
    // next. The font counts only on that first call; later calls change just the caching switch.
    Painter& paint(bool caching, const std::string& font = "") {
        if (!painter) painter = std::make_unique<Painter>(renderer_, font);
        painter->setCaching(caching);
        return *painter;
    }
    std::vector<Uint8> pixels() const {
        const auto* p = static_cast<const Uint8*>(surface_->pixels);
        // Copies whole rows by pitch, so two results can be compared byte by byte only when their
        // canvases have the same size.
        return {p, p + std::size_t(surface_->pitch) * std::size_t(surface_->h)};
    }
    std::unique_ptr<Painter> painter;

private:
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
};

// The largest difference of one channel between the cached and the every-tile picture of the same frame.
int largestDifference(Stage& st, int w, int h, const std::function<void()>& change = {}) {
    Canvas cached(w, h), each(w, h);
    cached.paint(true).draw(st.t.s, 960, 540);
    if (change) {
        change();
        runFrame(st.t.s, {}, 960, 540, 1.0f / 60.0f);
        cached.paint(true).draw(st.t.s, 960, 540);
    }
    each.paint(false).draw(st.t.s, 960, 540);
    std::vector<Uint8> a = cached.pixels(), b = each.pixels();
    int worst = 0;
    // Takes the maximum over all bytes, alpha included, so a single wrong pixel is not averaged
    // away.
    for (std::size_t i = 0; i < a.size(); ++i) worst = std::max(worst, std::abs(int(a[i]) - int(b[i])));
    return worst;
}

// Soft edges scaled once and then copied may differ from filtering them on each draw by a shade.
constexpr int kShade = 4;

TEST(PainterCache, ShowsTheSamePictureAsDrawingEverything) {
    struct Case {
        const char* what;
        int w, h;
    };
    // The last size stretches the layout unevenly: 1000/960 is about 1.04, 600/540 about 1.11.
    for (const Case& c : {Case{"the layout's own size", 960, 540}, Case{"twice as large", 1920, 1080},
                          Case{"a scale of no whole tile pixels", 1000, 600}}) {
        Stage st;
        EXPECT_LE(largestDifference(st, c.w, c.h), kShade) << c.what;
    }
}

TEST(PainterCache, AChangedTileIsRedrawn) {
    Stage st;
    EXPECT_LE(largestDifference(st, 960, 540,
                                [&] {
                                    // Both adds and removes tiles: cell 6 goes from 0 to 3, cell
                                    // 33 from 4 to 0. Cells that are no multiple of 3, such as 11,
                                    // keep their tile.
                                    for (int k = 0; k < 600; k += 3) st.over->gids[std::size_t(k)] = k % 2 ? 0 : 3;
                                    // Moving the map in the same step checks that kept tiles also
                                    // land at the new offset.
                                    st.t.world->get(st.map)->position.x += 0.37f;
                                }),
              kShade);
}

TEST(PainterCache, NothingUnderAnOpaqueFullScreenPictureIsDrawn) {
    Stage st;
    const Texture cover = st.t.assets.solid({0.1f, 0.1f, 0.3f, 1});
    st.gui->draw = [cover](Gui& g) {
        g.drawTexture({0, 0, 960, 540}, cover);
        // Lies above the cover and must still be drawn; only what is beneath may be left out.
        g.drawTexture({100, 100, 200, 200}, cover);
    };
    runFrame(st.t.s, {}, 960, 540, 1.0f / 60.0f);
    EXPECT_LE(largestDifference(st, 960, 540), kShade);
    // A new canvas, so the counts below come from a painter that has drawn just this frame.
    Canvas c(960, 540);
    c.paint(true).draw(st.t.s, 960, 540);
    // Only the two pictures (of one colour, so drawn as fills): no tile, no figure under the cover.
    EXPECT_EQ(c.painter->stats().copies, 0);
    EXPECT_EQ(c.painter->stats().fills, 2);
}

TEST(PainterCache, AnUnchangedFrameIsNotDrawnAgain) {
    Stage st;
    Canvas c(960, 540);
    Painter& p = c.paint(true);
    // Nothing has been painted yet, so the first call has to draw even without force.
    EXPECT_TRUE(p.drawIfChanged(st.t.s, 960, 540, false));
    runFrame(st.t.s, {}, 960, 540, 1.0f / 60.0f);
    EXPECT_FALSE(p.drawIfChanged(st.t.s, 960, 540, false));
    EXPECT_TRUE(p.drawIfChanged(st.t.s, 960, 540, true)) << "forced";
    st.t.world->get(st.map)->position.y += 0.01f;
    runFrame(st.t.s, {}, 960, 540, 1.0f / 60.0f);
    EXPECT_TRUE(p.drawIfChanged(st.t.s, 960, 540, false)) << "the map moved";
    // No runFrame follows: the painter must notice the new tile from the layer itself at the time
    // of drawing.
    st.over->gids[5] = 4;
    EXPECT_TRUE(p.drawIfChanged(st.t.s, 960, 540, false)) << "a tile changed";
    st.gui->draw = [](Gui& g) { g.button({10, 10, 100, 40}, "x", GuiStyle{}); };
    runFrame(st.t.s, {}, 960, 540, 1.0f / 60.0f);
    EXPECT_TRUE(p.drawIfChanged(st.t.s, 960, 540, false)) << "a control appeared";
    // After a redraw the new frame becomes the one to compare with, so repeating the same button
    // is again no change.
    runFrame(st.t.s, {}, 960, 540, 1.0f / 60.0f);
    EXPECT_FALSE(p.drawIfChanged(st.t.s, 960, 540, false));
}

// Every byte of a call counts: a list differing from another in one attribute of one call has another key.
TEST(PainterKey, EveryAttributeOfACallIsInTheKey) {
    // The values set here differ from those the cases assign, so each case really alters its one
    // attribute. For example made goes from 7 to 8.
    DrawCall base;
    base.kind = DrawCall::Kind::Copy;
    base.whole = false;
    base.mode = Uint8(SDL_BLENDMODE_BLEND);
    base.r = base.g = base.b = base.a = 200;
    base.made = 7;
    base.rect = {1, 2, 3, 4};
    base.to = {5, 6, 7, 8};
    struct Case {
        const char* what;
        std::function<void(DrawCall&)> change;
    };
    const Case cases[] = {
        {"kind", [](DrawCall& c) { c.kind = DrawCall::Kind::Fill; }},
        {"whole", [](DrawCall& c) { c.whole = true; }},
        {"faded", [](DrawCall& c) { c.faded = true; }},
        {"blend mode", [](DrawCall& c) { c.mode = Uint8(SDL_BLENDMODE_ADD); }},
        {"red", [](DrawCall& c) { c.r = 1; }},
        {"green", [](DrawCall& c) { c.g = 1; }},
        {"blue", [](DrawCall& c) { c.b = 1; }},
        {"alpha", [](DrawCall& c) { c.a = 1; }},
        {"picture", [](DrawCall& c) { c.made = 8; }},
        {"source or clip x", [](DrawCall& c) { c.rect.x = 9; }},
        {"source or clip h", [](DrawCall& c) { c.rect.h = 9; }},
        {"destination x", [](DrawCall& c) { c.to.x = 5.25f; }},
        {"destination y", [](DrawCall& c) { c.to.y = 5.25f; }},
        {"destination w", [](DrawCall& c) { c.to.w = 5.25f; }},
        {"destination h", [](DrawCall& c) { c.to.h = 5.25f; }},
    };
    const SDL_Rect area{0, 0, 960, 540};
    // The altered call sits between two default ones, so the key has to cover more than the first
    // or last call of the list.
    const std::vector<DrawCall> before{DrawCall{}, base, DrawCall{}};
    for (const Case& c : cases) {
        std::vector<DrawCall> after = before;
        c.change(after[1]);
        EXPECT_NE(keyOf(before, area), keyOf(after, area)) << c.what;
    }
    // The texture's address is no part of it: the same pixels in another texture are the same picture.
    std::vector<DrawCall> moved = before;
    // The pointer does not lead to a real texture, so keyOf must not look behind it. It only has
    // to differ from the one in base.
    moved[1].tex = reinterpret_cast<SDL_Texture*>(&moved);
    EXPECT_EQ(keyOf(before, area), keyOf(moved, area));
    EXPECT_NE(keyOf(before, area), keyOf(before, SDL_Rect{0, 0, 961, 540})) << "the output";
}

// A scene with a bit of everything the painter draws: after a still frame (not drawn again), a change of
// any one thing it shows draws the frame again.
TEST(PainterKey, AChangeOfAnythingDrawnDrawsTheFrameAgain) {
    // The draw function set below captures this and reads text, look, panel and tint anew on each
    // frame, so a case changes a member and runs a frame to alter the controls. A Scene must
    // therefore stay at its address while frames run.
    struct Scene : Stage {
        Sprite* hero = nullptr;
        Caption* banner = nullptr;
        WorldText* label = nullptr;
        GuiStyle look, dimLook;
        std::string text = "ひらく";
        Rect panel{300, 300, 200, 100};
        Color tint{1, 1, 1, 1};
        Scene() {
            GameObject& h = *t.world->get(t.world->find("hero"));
            hero = h.get<Sprite>();
            label = &h.add<WorldText>();
            label->text = "かこ";
            banner = &t.world->get(t.world->create("banner"))->add<Caption>();
            banner->text = "第一章";
            banner->band = {0, 0, 0, 0.5f};
            banner->bandSize = {400, 50};
            const Texture portrait = t.assets.texture("tiles/fence.png");
            gui->draw = [this, portrait](Gui& g) {
                // Spans y 250 to 400, and the panel covers it from 300 down, leaving 50 pixels in
                // view. The case that moves the panel to 310 leaves 60.
                g.button({300, 250, 200, 150}, portrait, GuiStyle{});
                g.setTint(tint);
                g.button(panel, text, look);
                // Puts the tint back to white so that the tint case affects only the panel button
                // and not the dimmed one.
                g.setTint({1, 1, 1, 1});
                g.dimmed({600, 100, 200, 60}, "かう", dimLook);
            };
            // The frame run by Stage's constructor had no controls, captions or label yet; this
            // one includes them.
            runFrame(t.s, {}, 960, 540, 1.0f / 60.0f);
        }
    };
    struct Case {
        const char* what;
        std::function<void(Scene&)> change;
    };
    const Case cases[] = {
        {"a figure's tint", [](Scene& s) { s.hero->tint.g = 0.5f; }},
        {"a figure's fade", [](Scene& s) { s.hero->tint.a = 0.5f; }},
        {"a figure's picture", [](Scene& s) { s.hero->texture = s.t.assets.texture("tiles/fence.png"); }},
        {"a figure's size", [](Scene& s) { s.hero->size.x = 1.4f; }},
        {"a tile", [](Scene& s) { s.over->gids[0] = 4; }},
        {"a name's colour",
         [](Scene& s) {
             s.label->color = {1, 0.8f, 0.8f, 1};
         }},
        {"a banner's band", [](Scene& s) { s.banner->band.b = 0.4f; }},
        {"a banner's text", [](Scene& s) { s.banner->text = "第二章"; }},
        {"a button's text", [](Scene& s) { s.text = "とじる"; }},
        {"a button's text colour",
         [](Scene& s) {
             s.look.text = {1, 1, 0.5f, 1};
         }},
        {"a button's background", [](Scene& s) { s.look.background.r = 0.5f; }},
        {"a button's border", [](Scene& s) { s.look.border.g = 0.2f; }},
        {"a button's tint",
         [](Scene& s) {
             s.tint = {0.6f, 0.6f, 0.6f, 1};
         }},
        {"the cut of a picture under a panel", [](Scene& s) { s.panel.y = 310; }},
        {"a dimmed button's colour", [](Scene& s) { s.dimLook.background.g = 0.6f; }},
        {"a note", [](Scene& s) { s.t.gui.note("セーブしました"); }},
    };
    const std::string font = findJapaneseFont();
    for (const Case& c : cases) {
        // A new scene and painter for each case, so no earlier change can be the reason for a
        // redraw.
        Scene sc;
        Canvas canvas(960, 540);
        Painter& p = canvas.paint(true, font);
        ASSERT_TRUE(p.drawIfChanged(sc.t.s, 960, 540, false));
        runFrame(sc.t.s, {}, 960, 540, 1.0f / 60.0f);
        // Without this a painter that redraws on every call would pass all the cases. Once the
        // still frame is skipped, the redraw below can be put down to the change.
        ASSERT_FALSE(p.drawIfChanged(sc.t.s, 960, 540, false)) << c.what << ": still";
        c.change(sc);
        runFrame(sc.t.s, {}, 960, 540, 1.0f / 60.0f);
        EXPECT_TRUE(p.drawIfChanged(sc.t.s, 960, 540, false)) << c.what;
    }
}

}  // namespace
}  // namespace yoi::platform
