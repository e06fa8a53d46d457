// Statistics refresh of the whole roster, as the formation screen and the start-up run it.
#include <benchmark/benchmark.h>

#include <string>

#include "game/game_content.h"
#include "game/game_scene.h"
#include "core/main.h"
#include "platform/services.h"
#include "growth/growth.h"

namespace {

using namespace yoi;

// The shipped content in a started game scene; false (and the benchmark skipped) when it does not load.
bool stage(benchmark::State& state, GameContent& content, platform::TestServices& ts) {
    if (auto problems = loadGameContent(YOI_SOURCE_CONTENT, content); !problems.empty()) {
        state.SkipWithError(("content: " + problems.front().text()).c_str());
        return false;
    }
    buildMainScene(*ts.world, content);
    ts.world->startPending();
    return true;
}

void BM_SteupAndSoubisteupAll(benchmark::State& state) {
    GameContent content;
    platform::TestServices ts;
    if (!stage(state, content, ts)) return;
    main& m = *findMain(*ts.world);
    // a full party and every equipment slot worn, so every rule table is walked
    for (int p = 1; p <= 5; ++p) m.mno[std::size_t(p)] = 10 * p + 3;
    for (int c = 1; c <= 149; ++c)
        for (int k = 1; k <= 5; ++k) {
            m.csoubi[std::size_t(6 * c - 6 + k)] = (c * 7 + k * 13) % 119 + 1;
            m.csoubilv[std::size_t(6 * c - 6 + k)] = k;
        }
    for (auto _ : state) {
        for (int c = 1; c <= 149; ++c) {
            steup(m, c, 1);
            soubisteup(m, c);
        }
        benchmark::DoNotOptimize(m.catkup.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_SteupAndSoubisteupAll)->Unit(benchmark::kMicrosecond);

void BM_Ste2AndSpecalv(benchmark::State& state) {
    GameContent content;
    platform::TestServices ts;
    if (!stage(state, content, ts)) return;
    main& m = *findMain(*ts.world);
    for (auto _ : state) {
        specalv(m);
        for (int c = 1; c <= 149; ++c) ste2(m, c);
        benchmark::DoNotOptimize(m.catk.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_Ste2AndSpecalv)->Unit(benchmark::kMicrosecond);

}  // namespace
