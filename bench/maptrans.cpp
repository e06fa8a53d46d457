// A map change with its save: the target is under 5 ms, so moving through an exit never drops a frame.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "game/game_content.h"
#include "game/game_scene.h"
#include "core/main.h"
#include "platform/frame.h"
#include "platform/kvstore.h"
#include "persistence/data.h"
#include "platform/services.h"
#include "field/field.h"
#include "shipped.h"

namespace {

using namespace yoi;

const GameContent& content() { return bench::shippedContent(); }

// The game scene over a real save file, as the game runs it.
struct Scene {
    platform::TestServices ts;
    std::unique_ptr<platform::KvStore> store;
    main* m = nullptr;
    std::string path;
    Scene() {
        path = (std::filesystem::temp_directory_path() / "yoi_bench_maptrans.db").string();
        std::filesystem::remove(path);
        store = platform::openSqliteStore(path);
        ts.s.kv = store.get();
        ts.assets.contentDir = YOI_SOURCE_CONTENT;
        ts.gui.beginPass({}, 960, 540);
        buildMainScene(*ts.world, content());
        platform::runFrame(ts.s, {}, 960, 540, 1.0f / 60);
        m = findMain(*ts.world);
    }
    ~Scene() {
        store.reset();
        std::filesystem::remove(path);
    }
    void frame() { platform::runFrame(ts.s, {}, 960, 540, 1.0f / 60); }
};

// Between two towns: destroy, instantiate, heal everybody, save. The frames between the moves run
// untimed: the physics step settles the bodies made and removed, as in the game.
void BM_MaptransTown(benchmark::State& st) {
    Scene s;
    int k = 0;
    for (auto _ : st) {
        maptrans(*s.m, ++k % 2 ? 11 : 2, 0, 0);
        st.PauseTiming();
        s.frame();
        st.ResumeTiming();
    }
}
BENCHMARK(BM_MaptransTown)->Unit(benchmark::kMillisecond);

// Down a dungeon, one floor after the other.
void BM_MaptransDungeonFloor(benchmark::State& st) {
    Scene s;
    for (auto _ : st) {
        maptrans(*s.m, 121, 0, 0);
        st.PauseTiming();
        s.frame();
        st.ResumeTiming();
    }
}
BENCHMARK(BM_MaptransDungeonFloor)->Unit(benchmark::kMillisecond);

// The whole frame in which an exit is touched: the move plus the next frame's start hooks (pickup rolls).
void BM_MaptransWithItsFrame(benchmark::State& st) {
    Scene s;
    for (auto _ : st) {
        maptrans(*s.m, 121, 0, 0);
        s.frame();
    }
}
BENCHMARK(BM_MaptransWithItsFrame)->Unit(benchmark::kMillisecond);

}  // namespace
namespace {
// The save alone, for comparison.
void BM_SaveOnly(benchmark::State& st) {
    Scene s;
    for (auto _ : st) s.m->dat->savedate();
}
BENCHMARK(BM_SaveOnly)->Unit(benchmark::kMillisecond);
}  // namespace
