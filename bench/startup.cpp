// The game scene's start-up sequence with the content already loaded: scales, switches, the save, every
// spell and statistic, the command lists and the current map.
#include <benchmark/benchmark.h>

#include <string>

#include <memory>

#include "game/game_content.h"
#include "game/game_scene.h"
#include "core/main.h"
#include "persistence/data.h"
#include "platform/services.h"

namespace {

using namespace yoi;

void BM_GameSceneStart(benchmark::State& state) {
    GameContent content;
    if (auto problems = loadGameContent(YOI_SOURCE_CONTENT, content); !problems.empty()) {
        state.SkipWithError(("content: " + problems.front().text()).c_str());
        return;
    }
    // a played save, so the load reads full texts
    platform::MemoryKvStore saved;
    {
        platform::TestServices ts;
        buildMainScene(*ts.world, content);
        ts.world->startPending();
        findMain(*ts.world)->dat->savedate();
        saved = ts.kv;
    }
    for (auto _ : state) {
        state.PauseTiming();
        auto ts = std::make_unique<platform::TestServices>();
        ts->kv = saved;
        ts->gui.beginPass({}, 1920, 1080);
        buildMainScene(*ts->world, content);
        state.ResumeTiming();
        ts->world->startPending();
        state.PauseTiming();
        benchmark::DoNotOptimize(findMain(*ts->world)->catkup.data());
        ts.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_GameSceneStart)->Unit(benchmark::kMillisecond);

}  // namespace
