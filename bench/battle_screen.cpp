// The battle screen's frame: the frame hooks and the whole GUI pass of the game scene with five members and
// three enemies, in the command phase and in the action phase (with the cut-in running). Recorded
// headless, no drawing. A 120 Hz frame has 8.3 ms; the target for this part of it is 80 µs.
#include <benchmark/benchmark.h>

#include <vector>

#include "battle/battle.h"
#include "core/main.h"
#include "game/game_content.h"
#include "game/game_scene.h"
#include "platform/frame.h"
#include "platform/services.h"
#include "shipped.h"

namespace {

using namespace yoi;

const GameContent& content() { return bench::shippedContent(); }

struct Stage {
    platform::TestServices ts;
    main* m = nullptr;

    Stage() {
        ts.assets.contentDir = YOI_SOURCE_CONTENT;
        ts.gui.beginPass({}, 960, 540);
        buildMainScene(*ts.world, content());
        m = findMain(*ts.world);
        frame();
        for (int s = 1; s <= 5; ++s) m->mno[std::size_t(s)] = s;
        ts.rng.forceInts({0, 0, 0});
        enemyon2(*m->cs, 1008, 1);
        enemyon2(*m);
        // Conditions on both sides, so the icon rows have something to show.
        for (int k : {1, 2, 10, 21, 30, 41}) m->ejoutai1[std::size_t(k)] = 101 + k % 20;
        for (int k : {1, 22, 43, 64, 85, 90}) m->cjoutai1[std::size_t(k)] = 1 + k % 16;
        frame();
    }
    void frame() { platform::runFrame(ts.s, {}, 960, 540, 1.0f / 120.0f); }
};

void BattleScreenCommandPhase(benchmark::State& state) {
    Stage st;
    st.m->turn = 0;
    for (auto _ : state) {
        st.frame();
        benchmark::DoNotOptimize(st.ts.gui.controls().data());
    }
    if (st.m->battleon != 1 || st.m->turn != 0) state.SkipWithError("the battle left the command phase");
}
BENCHMARK(BattleScreenCommandPhase)->Unit(benchmark::kMicrosecond);

void BattleScreenActionPhase(benchmark::State& state) {
    Stage st;
    st.m->turn = 1;
    st.m->battleno = 2;
    st.m->battletext = "灯坂 かこの攻撃夜梟甲に1,234ダメージ クリティカル！";
    for (auto _ : state) {
        // The cut-in slides on every frame; start it again before it ends.
        if (st.m->ctrigger == 0) st.m->ctrigger = 1;
        st.frame();
        benchmark::DoNotOptimize(st.ts.gui.controls().data());
    }
    if (st.m->battleon != 1 || st.m->turn != 1) state.SkipWithError("the battle left the action phase");
}
BENCHMARK(BattleScreenActionPhase)->Unit(benchmark::kMicrosecond);

}  // namespace
