// Drawing the formation screen headless (software renderer, 960 x 540): the roster, the status panel,
// the wallet under the notice bar, the party strip with its placing labels. Every text goes through the
// layout (visible part, covers, kinsoku, sizes by kind); a steady screen finds its layouts cached, a
// changing one (the wallet's money every frame) lays one text out again.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "core/ids.h"
#include "core/main.h"
#include "game/game_content.h"
#include "game/game_scene.h"
#include "platform/backend.h"
#include "platform/frame.h"
#include "platform/services.h"
#include "shipped.h"

namespace {

using namespace yoi;

const GameContent& content() { return bench::shippedContent(); }

struct Stage {
    platform::TestServices ts;
    main* m = nullptr;
    std::unique_ptr<platform::Backend> backend = platform::makeHeadlessBackend({});

    Stage() {
        ts.assets.contentDir = YOI_SOURCE_CONTENT;
        ts.gui.beginPass({}, 960, 540);
        buildMainScene(*ts.world, content());
        m = findMain(*ts.world);
        frame();
        m->menu = menus::kFormation;
        m->selectb1 = 2;
        m->poptext = "５人まで戦闘に使用できます\nChoose 5 chara for battle";
        frame();
    }
    void frame() { platform::runFrame(ts.s, {}, 960, 540, 1.0f / 60.0f); }
};

void DrawFormationSteady(benchmark::State& state) {
    Stage st;
    for (auto _ : state) {
        platform::Image img = st.backend->rasterize(st.ts.s);
        benchmark::DoNotOptimize(img.rgba.data());
    }
    if (!st.backend->textFaults(st.ts.s).empty()) state.SkipWithError("the formation screen has text faults");
}
BENCHMARK(DrawFormationSteady)->Unit(benchmark::kMillisecond);

void DrawFormationMoneyChanging(benchmark::State& state) {
    Stage st;
    for (auto _ : state) {
        st.m->money += 1;
        st.frame();
        platform::Image img = st.backend->rasterize(st.ts.s);
        benchmark::DoNotOptimize(img.rgba.data());
    }
}
BENCHMARK(DrawFormationMoneyChanging)->Unit(benchmark::kMillisecond);

}  // namespace
