// What the field shows: past a map's edge the place's surroundings in whole tiles, never the edge's own
// row or column drawn again; in a battle every enemy figure inside its own click area.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/driver.h"
#include "app/session.h"
#include "field/maps_data.h"
#include "game/game_content.h"
#include "game/game_scene.h"
#include "platform/backend.h"

namespace yoi::app {
namespace {

struct Game {
    std::ostringstream out;
    GameContent content;
    std::unique_ptr<Session> session;
    std::unique_ptr<Driver> driver;
    Game(int w, int h) {
        SessionConfig c;
        c.contentDir = YOI_SOURCE_CONTENT;
        c.screen.width = w;
        c.screen.height = h;
        c.hasSeed = true;
        session = std::make_unique<Session>(c);
        session->log.toStderr = false;
        EXPECT_TRUE(loadGameContent(YOI_SOURCE_CONTENT, content).empty());
        registerScenes(*session->world, content);
        driver = std::make_unique<Driver>(*session, out);
        driver->line("scene main");
    }
    std::string run(const std::string& line) {
        out.str("");
        driver->line(line);
        return out.str();
    }
};

// The share of pixels two bands of the picture have in common, leaving out the controls (they lie on
// top of the world) and the heroine in the middle.
struct Bands {
    const platform::Image& img;
    std::vector<platform::Rect> skip;
    bool skipped(int x, int y) const {
        for (const platform::Rect& r : skip)
            if (float(x) >= r.x && float(x) < r.x + r.w && float(y) >= r.y && float(y) < r.y + r.h) return true;
        return false;
    }
    bool same(int x0, int y0, int x1, int y1) const {
        const std::size_t a = (std::size_t(y0) * std::size_t(img.width) + std::size_t(x0)) * 4;
        const std::size_t b = (std::size_t(y1) * std::size_t(img.width) + std::size_t(x1)) * 4;
        for (int k = 0; k < 3; ++k)
            if (std::abs(int(img.rgba[a + std::size_t(k)]) - int(img.rgba[b + std::size_t(k)])) > 1) return false;
        return true;
    }
    // The band of `tile` pixels just past the edge at `edge` against the band just inside it: `across` is
    // true for a left or right edge (columns), `outward` the direction away from the map; along the edge
    // only the map's own stretch [from, to) counts (beyond it both bands show the surroundings).
    double shared(int edge, int tile, bool across, int outward, int from, int to) const {
        long same_ = 0, all = 0;
        const int len = std::min(to, across ? img.height : img.width);
        for (int k = 0; k < tile; ++k) {
            const int out = edge + outward * (k + (outward > 0 ? 0 : 1)), in = out - outward * tile;
            const int lim = across ? img.width : img.height;
            if (out < 0 || out >= lim || in < 0 || in >= lim) continue;
            for (int t = std::max(0, from); t < len; ++t) {
                const int xo = across ? out : t, yo = across ? t : out, xi = across ? in : t, yi = across ? t : in;
                if (skipped(xo, yo) || skipped(xi, yi)) continue;
                ++all;
                same_ += same(xo, yo, xi, yi);
            }
        }
        return all ? double(same_) / double(all) : 0.0;
    }
};

TEST(FieldView, CornersOfEveryFixedMapShowNoEdgeRepeated) {
    Game g(960, 540);
    MapsContent maps;
    std::vector<Problem> problems;
    loadMaps(YOI_SOURCE_CONTENT, maps, problems);
    ASSERT_TRUE(problems.empty());
    const float ppu = 54;  // 540 pixels show 10 world units
    for (int n = 1; n <= 45; ++n) {
        const auto& md = maps.maps[std::size_t(n)];
        ASSERT_TRUE(md) << n;
        const float w = float(md->width), h = float(md->height);
        for (int corner = 0; corner < 4; ++corner) {
            const float sx = corner % 2 ? 1.0f : -1.0f, sy = corner / 2 ? 1.0f : -1.0f;
            const float hx = sx * (w / 2 - 1.5f), hy = sy * (h / 2 - 1.5f);
            g.run("call main.maptrans " + std::to_string(n) + " " + std::to_string(hx) + " " + std::to_string(hy));
            g.run("set mains.storyon 1");  // no pad over the view
            g.run("frames 1");
            platform::Image img = g.session->backend->rasterize(g.session->s);
            Bands b{img, {}};
            for (const auto& c : g.session->gui.controls()) b.skip.push_back(c.px);
            b.skip.push_back({380, 0, 560, 80});     // the place's name fading in
            b.skip.push_back({430, 180, 100, 130});  // the heroine
            // the map's side edge and its top or bottom edge on the screen
            const int ex = int(std::lround(480 + (sx * w / 2 - hx) * ppu));
            const int ey = int(std::lround(270 - (sy * h / 2 - hy) * ppu));
            const int left = int(std::lround(480 + (-w / 2 - hx) * ppu)),
                      right = int(std::lround(480 + (w / 2 - hx) * ppu));
            const int top = int(std::lround(270 - (h / 2 - hy) * ppu)),
                      bottom = int(std::lround(270 - (-h / 2 - hy) * ppu));
            const double side = b.shared(ex, int(ppu), true, int(sx), top, bottom);
            const double end = b.shared(ey, int(ppu), false, int(-sy), left, right);
            EXPECT_LT(side, 0.85) << "map " << n << " corner " << corner
                                  << ": the column past the edge repeats the edge (" << int(side * 100) << " % alike)";
            EXPECT_LT(end, 0.85) << "map " << n << " corner " << corner << ": the row past the edge repeats the edge ("
                                 << int(end * 100) << " % alike)";
        }
        g.run("set mains.storyon 0");
    }
}

// Every enemy figure stands in the click area that aims at it (X = 200 + 250 (k - 1), y 180, 250 x 120),
// its centre within 40 reference units of the area's, at the reference size, twice it and wide screens;
// a click on the figure aims at that enemy.
TEST(FieldView, BattleFiguresStandInTheirClickAreas) {
    struct Size {
        int w, h;
    };
    for (Size z : {Size{960, 540}, Size{1920, 1080}, Size{2880, 1080}, Size{1280, 720}, Size{2560, 1080}}) {
        SCOPED_TRACE(testing::Message() << z.w << "x" << z.h);
        Game g(z.w, z.h);
        g.run("call main.maptrans 3 0 0");
        g.run("rng int 0 0 0");
        g.run("call charaste.enemyon2 1008 1");
        g.run("call main.enemyon2");
        g.run("frames 2");
        std::istringstream lines(g.run("figures"));
        std::string word, kind;
        int enemies = 0;
        for (std::string line; std::getline(lines, line);) {
            std::istringstream in(line);
            int id = 0;
            float x = 0, y = 0, w = 0, h = 0;
            ASSERT_TRUE(in >> word >> kind >> id >> x >> y >> w >> h) << line;
            EXPECT_EQ(word, "figure");
            EXPECT_EQ(kind, "enemy") << "only the enemies stand on the battle background: " << line;
            if (kind != "enemy") continue;
            ++enemies;
            const float cx = x + w / 2, cy = y + h / 2;
            const float ax = 200 + 250 * float(id - 1) + 125, ay = 240;
            EXPECT_LE(std::hypot(cx - ax, cy - ay), 40.0f) << line;
            EXPECT_TRUE(cx > ax - 125 && cx < ax + 125 && cy > 180 && cy < 300) << line;
            g.run("clickat " + std::to_string(cx) + " " + std::to_string(cy));
            EXPECT_EQ(g.run("get main.bmark"), "main.bmark = " + std::to_string(id) + "\n") << "a click on " << line;
        }
        EXPECT_EQ(enemies, 3);
        // The marker keeps its rectangle over the targeted enemy's area.
        g.run("frames 1");
        std::istringstream controls(g.run("controls"));
        bool marker = false;
        for (std::string line; std::getline(controls, line);) {
            if (line.find("\"▽標的\"") == std::string::npos) continue;
            std::istringstream in(line);
            std::string k, style;
            float x = 0, y = 0, w = 0, h = 0;
            ASSERT_TRUE(in >> k >> style >> x >> y >> w >> h) << line;
            marker = std::abs(x - 700) < 0.01f && std::abs(y - 80) < 0.01f && std::abs(w - 100) < 0.01f &&
                     std::abs(h - 50) < 0.01f;
        }
        EXPECT_TRUE(marker) << "the marker at (700, 80, 100, 50)";
    }
}

// Outside a battle the figures are the heroine in the middle and the map's people and props.
TEST(FieldView, FiguresListTheHeroineAndTheMapsPeople) {
    Game g(960, 540);
    g.run("call main.maptrans 2 0 0");
    g.run("frames 1");
    const std::string out = g.run("figures");
    EXPECT_NE(out.find("figure hero 0 453 205.2 54 81\n"), std::string::npos) << out;
    EXPECT_NE(out.find("figure person "), std::string::npos) << out;
}

}  // namespace
}  // namespace yoi::app
