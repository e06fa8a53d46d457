// Drawing a frame with SDL's software renderer (what a machine without a GPU runs), at 960 x 540 and
// 1920 x 1080: the home map, a dungeon floor with its pickups, a battle with the cut-in and particles, the
// formation screen and a story page. Each screen is drawn the old way (every tile every frame, nothing
// skipped: "each") and the cached way ("cached"), every iteration a full redraw. Targets: the home map
// under 2 ms and the busiest screen under 4 ms at 960 x 540, twice that at 1920 x 1080. The counters are
// a frame's texture copies and filled rectangles. "FrameKey" times the key alone (every call of the frame's
// draw list hashed; target: under 1 % of the frame) and "StillFrame" a frame that is the same as the last
// one, written down and keyed but not drawn (what a still screen costs). "MapChange" times the frame that
// carries a map change (the step with `maptrans` and the first picture of the new map; target: one frame,
// under 16.7 ms), each move to a map not drawn before in this painter.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "battle/battle.h"
#include "battle/rules.h"
#include "core/main.h"
#include "field/field.h"
#include "game/game_content.h"
#include "game/game_scene.h"
#include "platform/backend.h"
#include "platform/frame.h"
#include "platform/render/painter.h"
#include "platform/services.h"

namespace {

using namespace yoi;

const GameContent& content() {
    static GameContent c;
    static const std::vector<Problem> problems = loadGameContent(YOI_SOURCE_CONTENT, c);
    return c;
}

enum class Screen { Home, Dungeon, Battle, Formation, Story };

// The game scene brought to one screen through its own controls, laid out at w x h.
struct Stage {
    platform::TestServices ts;
    main* m = nullptr;
    float w, h;

    Stage(Screen screen, int width, int height) : w(float(width)), h(float(height)) {
        ts.assets.contentDir = YOI_SOURCE_CONTENT;
        ts.gui.beginPass({}, w, h);
        buildMainScene(*ts.world, content());
        m = findMain(*ts.world);
        frames(2);
        switch (screen) {
            case Screen::Home: break;
            case Screen::Story: click("ストーリーを見る"); break;
            case Screen::Formation:
                click("メニュー/セーブ\nmenu/save");
                click("編成\nChara formation");
                break;
            case Screen::Dungeon:
                m->danjon = 1;
                maptrans(*m, 121, 0, 0);
                frames(2);
                break;
            case Screen::Battle:
                for (int s = 1; s <= 5; ++s) m->mno[std::size_t(s)] = s;
                ts.rng.forceInts({0, 0, 0});
                enemyon2(*m->cs, 1008, 1);
                enemyon2(*m);
                frames(30);  // past the flash into the battle
                m->turn = 1;
                m->battleno = 2;
                m->battletext = "灯坂 かこの攻撃夜梟甲に1,234ダメージ クリティカル！";
                m->ctrigger = 1;
                for (int k = 0; k < 3; ++k) {
                    platform::Vec3 at = ts.world->position(m->vorelobj);
                    battle::playEffect(*m, k, {at.x + 2.0f * float(k) - 2.0f, at.y + 0.5f});
                }
                frames(6);
                break;
        }
        frames(1);
    }
    void frames(int n) {
        for (int k = 0; k < n; ++k) platform::runFrame(ts.s, {}, w, h, 1.0f / 60.0f);
    }
    void click(const std::string& text) {
        for (const platform::Control& c : ts.gui.controls())
            if (c.text == text) {
                // Scaled from the reference frame like the driver's clicks.
                platform::FrameInput in;
                in.pointer = {false, true, c.px.x + c.px.w * 0.5f, c.px.y + c.px.h * 0.5f};
                platform::runFrame(ts.s, in, w, h, 1.0f / 60.0f);
                frames(1);
                return;
            }
    }
};

void drawFrame(benchmark::State& state, Screen screen, const char* name) {
    const int w = int(state.range(0)), h = w * 9 / 16;
    const bool cached = state.range(1) != 0;
    Stage st(screen, w, h);
    // The pixel format of a window's surface on a 24-bit X display.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGB888);
    SDL_Renderer* r = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    if (!r) {
        state.SkipWithError("no software renderer");
        return;
    }
    {
        platform::Painter painter(r, platform::findJapaneseFont(), SDL_PIXELFORMAT_RGB888);
        painter.setCaching(cached);
        painter.draw(st.ts.s, st.w, st.h);  // pictures, texts and squares of tiles made once
        // YOI_BENCH_SHOTS=DIR keeps a picture of every screen drawn, to see what was timed.
        if (const char* dir = std::getenv("YOI_BENCH_SHOTS")) {
            platform::Image img;
            img.width = w;
            img.height = h;
            img.rgba.resize(std::size_t(w) * std::size_t(h) * 4);
            SDL_ConvertPixels(w, h, surface->format->format, surface->pixels, surface->pitch, SDL_PIXELFORMAT_RGBA32,
                              img.rgba.data(), w * 4);
            platform::savePng(
                img, std::string(dir) + "/" + name + "_" + std::to_string(w) + (cached ? "_cached" : "_each") + ".png");
        }
        for (auto _ : state) {
            painter.draw(st.ts.s, st.w, st.h);
            SDL_RenderPresent(r);
        }
        state.counters["copies"] = painter.stats().copies;
        state.counters["fills"] = painter.stats().fills;
    }
    SDL_DestroyRenderer(r);
    SDL_FreeSurface(surface);
}

// The cached painter on the software renderer, a screen drawn once.
void keyed(benchmark::State& state, Screen screen, bool still) {
    const int w = int(state.range(0)), h = w * 9 / 16;
    Stage st(screen, w, h);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGB888);
    SDL_Renderer* r = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    if (!r) {
        state.SkipWithError("no software renderer");
        return;
    }
    {
        platform::Painter painter(r, platform::findJapaneseFont(), SDL_PIXELFORMAT_RGB888);
        painter.draw(st.ts.s, st.w, st.h);
        const SDL_Rect area{0, 0, w, h};
        if (still)
            for (auto _ : state) benchmark::DoNotOptimize(painter.drawIfChanged(st.ts.s, st.w, st.h, false));
        else
            for (auto _ : state) benchmark::DoNotOptimize(platform::keyOf(painter.drawList(), area));
        state.counters["calls"] = double(painter.drawList().size());
    }
    SDL_DestroyRenderer(r);
    SDL_FreeSurface(surface);
}

void args(benchmark::internal::Benchmark* b) {
    b->ArgNames({"w", "cached"});
    for (int w : {960, 1920})
        for (int cached : {0, 1}) b->Args({w, cached});
    b->Unit(benchmark::kMillisecond);
}

// Town to town, each move to a map whose squares are not made yet (the map left is new objects each time).
void mapChange(benchmark::State& state) {
    const int w = int(state.range(0)), h = w * 9 / 16;
    Stage st(Screen::Home, w, h);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGB888);
    SDL_Renderer* r = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    if (!r) {
        state.SkipWithError("no software renderer");
        return;
    }
    {
        platform::Painter painter(r, platform::findJapaneseFont(), SDL_PIXELFORMAT_RGB888);
        painter.draw(st.ts.s, st.w, st.h);
        const int maps[] = {2, 11, 3, 4, 5, 6, 7, 8, 9, 10};
        std::size_t k = 0;
        for (auto _ : state) {
            maptrans(*st.m, maps[k++ % std::size(maps)], 0, 0);
            st.frames(1);
            painter.draw(st.ts.s, st.w, st.h);
            SDL_RenderPresent(r);
            state.PauseTiming();
            st.frames(1);  // the physics step settles the bodies made and removed, as in the game
            painter.draw(st.ts.s, st.w, st.h);
            state.ResumeTiming();
        }
    }
    SDL_DestroyRenderer(r);
    SDL_FreeSurface(surface);
}

void sizes(benchmark::internal::Benchmark* b) {
    b->ArgNames({"w"});
    for (int w : {960, 1920}) b->Args({w});
    b->Unit(benchmark::kMicrosecond);
}

void DrawHomeMap(benchmark::State& s) { drawFrame(s, Screen::Home, "home"); }
void DrawDungeonFloor(benchmark::State& s) { drawFrame(s, Screen::Dungeon, "dungeon"); }
void DrawBattleCutInParticles(benchmark::State& s) { drawFrame(s, Screen::Battle, "battle"); }
void DrawFormation(benchmark::State& s) { drawFrame(s, Screen::Formation, "formation"); }
void DrawStoryPage(benchmark::State& s) { drawFrame(s, Screen::Story, "story"); }
BENCHMARK(DrawHomeMap)->Apply(args);
BENCHMARK(DrawDungeonFloor)->Apply(args);
BENCHMARK(DrawBattleCutInParticles)->Apply(args);
BENCHMARK(DrawFormation)->Apply(args);
BENCHMARK(DrawStoryPage)->Apply(args);

void FrameKeyHomeMap(benchmark::State& s) { keyed(s, Screen::Home, false); }
void FrameKeyBattle(benchmark::State& s) { keyed(s, Screen::Battle, false); }
void FrameKeyFormation(benchmark::State& s) { keyed(s, Screen::Formation, false); }
void StillFrameHomeMap(benchmark::State& s) { keyed(s, Screen::Home, true); }
void StillFrameDungeonFloor(benchmark::State& s) { keyed(s, Screen::Dungeon, true); }
void StillFrameStoryPage(benchmark::State& s) { keyed(s, Screen::Story, true); }
void MapChange(benchmark::State& s) { mapChange(s); }
BENCHMARK(MapChange)->Apply(sizes)->Unit(benchmark::kMillisecond);
BENCHMARK(FrameKeyHomeMap)->Apply(sizes);
BENCHMARK(FrameKeyBattle)->Apply(sizes);
BENCHMARK(FrameKeyFormation)->Apply(sizes);
BENCHMARK(StillFrameHomeMap)->Apply(sizes);
BENCHMARK(StillFrameDungeonFloor)->Apply(sizes);
BENCHMARK(StillFrameStoryPage)->Apply(sizes);

}  // namespace
