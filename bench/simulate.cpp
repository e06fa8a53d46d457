// The simulator's speed: 10,000 battles of the first dungeon's floors 1..5 with 1, 2, 4 and 8 jobs (wall
// time, the set-up of each job's game scene included).
#include <benchmark/benchmark.h>

#include "app/simulate.h"
#include "game/game_content.h"
#include "platform/kvstore.h"

namespace {

using namespace yoi;

void BM_Simulate10k(benchmark::State& state) {
    static GameContent content;
    static const bool loaded = loadGameContent(YOI_SOURCE_CONTENT, content).empty();
    if (!loaded) {
        state.SkipWithError("the content does not load");
        return;
    }
    app::SimOptions o;
    o.area = 201;
    o.depthLo = 1, o.depthHi = 5;
    o.battles = 2000;
    o.jobs = int(state.range(0));
    platform::MemoryKvStore fresh;
    long wins = 0;
    for (auto _ : state)
        for (const app::DepthFigures& f : app::simulate(o, content, fresh)) wins += f.wins;
    benchmark::DoNotOptimize(wins);
    state.counters["battles/s"] = benchmark::Counter(10000.0 * double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Simulate10k)->Arg(1)->Arg(2)->Arg(4)->Arg(8)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
