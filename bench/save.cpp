// Saving and loading the whole record on the SQLite store.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/main.h"
#include "persistence/data.h"
#include "platform/kvstore.h"
#include "platform/services.h"
#include "game/game_scene.h"

namespace {

using namespace yoi;

struct Fixture {
    std::filesystem::path dir;
    std::unique_ptr<platform::KvStore> store;
    platform::TestServices ts;
    main* m = nullptr;
    data* d = nullptr;

    explicit Fixture(const char* name) {
        dir = std::filesystem::temp_directory_path() / (std::string("yoi-bench-") + name);
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        store = platform::openSqliteStore((dir / "save.db").string());
        ts.s.kv = store.get();
        GameObjects g = wireGame(*ts.world);
        m = g.m;
        d = g.dat;
        // a played game: long numbers in every text, about the size of a real save
        m->money = 12345678;
        for (std::size_t i = 0; i < 200; ++i) {
            m->mplas[i] = int(i), m->clv1[i] = 1000 + int(i), m->csp[i] = float(i) * 1.7f;
            m->cexp[i] = float(i) * 12345.678f, m->cnhp[i] = float(i) * 333.3f, m->cnmp[i] = float(i) * 0.7f;
            m->itemno[i] = int(i) * 3, m->soubino[i] = int(i % 120), m->soubilv[i] = int(i % 50);
        }
        for (std::size_t i = 0; i < 1000; ++i)
            m->cspecalv[i] = int(i) * 97, m->csoubi[i] = int(i % 120), m->csoubilv[i] = int(i % 30);
        d->savedate();
    }
    ~Fixture() {
        ts.s.kv = &ts.kv;
        store.reset();
        std::filesystem::remove_all(dir);
    }
};

void BM_Savedate(benchmark::State& state) {
    Fixture f("save");
    for (auto _ : state) {
        f.m->coin++;
        f.d->savedate();
    }
    std::size_t bytes = 0;
    for (const char* key : {"qvdrc1", "qvdrc2", "qvdrc3", "qvdrc4", "qvdrc5", "qvdrc6", "qvdrc7", "qvdrc8", "qvdrc9",
                            "qvdrc10", "qvdrc11", "qvdrc100", "qvdrc101", "qvdrc102", "qvdrc103", "qvdrc104",
                            "qvdrc105", "qvdrc106"})
        bytes += f.store->getString(key, "").size();
    state.counters["save_bytes"] = double(bytes);
}
BENCHMARK(BM_Savedate)->Unit(benchmark::kMicrosecond);

// The floor: the same keys and texts written to the file in one transaction, nothing formatted.
void BM_StoreWriteOnly(benchmark::State& state) {
    Fixture f("store");
    const char* keys[] = {"qvdrc1", "qvdrc2", "qvdrc3", "qvdrc4", "qvdrc5", "qvdrc6", "qvdrc7", "qvdrc8", "qvdrc9",
                          "qvdrc10", "qvdrc11", "qvdrc100", "qvdrc101", "qvdrc102", "qvdrc103", "qvdrc104",
                          "qvdrc105", "qvdrc106"};
    std::vector<std::string> texts;
    for (const char* k : keys) texts.push_back(f.store->getString(k, ""));
    int coin = 0;
    for (auto _ : state) {
        f.store->begin();
        f.store->setString("qvdr1", "1.2345678E+07");
        f.store->setInt("qvdr2", ++coin);
        f.store->setInt("qvdr3", 1);
        f.store->setInt("qvdr4", 0);
        for (std::size_t i = 0; i < texts.size(); ++i) f.store->setString(keys[i], texts[i]);
        f.store->commit();
    }
}
BENCHMARK(BM_StoreWriteOnly)->Unit(benchmark::kMicrosecond);

void BM_Loaddate(benchmark::State& state) {
    Fixture f("load");
    for (auto _ : state) f.d->loaddate();
}
BENCHMARK(BM_Loaddate)->Unit(benchmark::kMicrosecond);

}  // namespace

namespace {

// The same two operations on the in-memory store: what the record itself costs, without the file.
void BM_SavedateInMemory(benchmark::State& state) {
    Fixture f("save-memory");
    f.ts.s.kv = &f.ts.kv;
    for (auto _ : state) f.d->savedate();
}
BENCHMARK(BM_SavedateInMemory)->Unit(benchmark::kMicrosecond);

void BM_LoaddateInMemory(benchmark::State& state) {
    Fixture f("load-memory");
    f.ts.s.kv = &f.ts.kv;
    f.d->savedate();
    for (auto _ : state) f.d->loaddate();
}
BENCHMARK(BM_LoaddateInMemory)->Unit(benchmark::kMicrosecond);

}  // namespace
