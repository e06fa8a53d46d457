// Saving and loading the whole record on the SQLite store, beside a bare SQLite write of the keys a save
// point changes: the floor that a save can come near but not go under.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/main.h"
#include "game/game_scene.h"
#include "persistence/data.h"
#include "persistence/keys.h"
#include "platform/kvstore.h"
#include "platform/services.h"

namespace {

using namespace yoi;
namespace fs = std::filesystem;

fs::path benchDir(const char* name) {
    fs::path dir = fs::temp_directory_path() / (std::string("yoi-bench-") + name);
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

struct Fixture {
    fs::path dir;
    std::unique_ptr<platform::KvStore> store;
    platform::TestServices ts;
    main* m = nullptr;
    data* d = nullptr;

    explicit Fixture(const char* name) : dir(benchDir(name)) {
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
        fs::remove_all(dir);
    }
};

// What a save point changes. 0: the coins only (a gacha draw paid in coins). 1: a map move after a
// battle: money, coins and map, and the party of five healed, so both HP and MP texts change. 2: the same
// with every character's HP and MP changed (the most a map move can change).
void change(main& m, long iteration, int kind) {
    m.coin += 1;
    if (kind == 0) return;
    m.money += 105;
    m.mapno = iteration % 2 ? 23 : 1;
    const float heal = iteration % 2 ? 1.0f : 0.0f;
    for (std::size_t i = 1; i < (kind == 1 ? 6 : 150); ++i) {
        m.cnhp[i] = float(i) * 333.3f + heal;
        m.cnmp[i] = float(i) * 0.7f + heal;
    }
}

const char* label(int kind) {
    return kind == 0 ? "coins only" : kind == 1 ? "map move after a battle" : "map move, every HP and MP changed";
}

void BM_Savedate(benchmark::State& state) {
    Fixture f("save");
    const int kind = int(state.range(0));
    long n = 0;
    for (auto _ : state) {
        change(*f.m, n++, kind);
        f.d->savedate();
    }
    state.SetLabel(label(kind));
}
BENCHMARK(BM_Savedate)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

// The floor: the same changed keys with the same texts, written by SQLite alone in one transaction on a file
// set up as the save is (WAL, synchronous NORMAL, the same table and rows), the texts made beforehand.
void BM_BareSqliteWrite(benchmark::State& state) {
    Fixture f("bare");
    const int kind = int(state.range(0));
    // Two save points in turn, so every write changes what the file holds.
    struct Row {
        std::string key, text;
        bool integer;
    };
    std::vector<Row> points[2];
    for (long n = 0; n < 2; ++n) {
        change(*f.m, n, kind);
        f.d->savedate();
        points[n].push_back({keys::kCoins, std::to_string(f.m->coin), true});
        if (kind == 0) continue;
        points[n].push_back({keys::kMoney, f.store->getString(keys::kMoney, ""), false});
        points[n].push_back({keys::kMap, std::to_string(f.m->mapno), true});
        for (const char* k : {keys::kHp, keys::kMp}) points[n].push_back({k, f.store->getString(k, ""), false});
    }
    const std::string path = (f.dir / "bare.db").string();
    f.store.reset();  // the bare write gets a file of its own: the save's copy, same rows
    fs::copy_file(f.dir / "save.db", path);
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    sqlite3_exec(db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
    sqlite3_exec(db, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
    sqlite3_stmt* put = nullptr;
    sqlite3_prepare_v2(
        db, "INSERT INTO kv(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = excluded.value", -1, &put,
        nullptr);
    long n = 0;
    for (auto _ : state) {
        sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        for (const Row& r : points[n++ % 2]) {
            sqlite3_bind_text(put, 1, r.key.data(), int(r.key.size()), SQLITE_STATIC);
            if (r.integer) sqlite3_bind_int(put, 2, std::stoi(r.text));
            else sqlite3_bind_text(put, 2, r.text.data(), int(r.text.size()), SQLITE_STATIC);
            if (sqlite3_step(put) != SQLITE_DONE) state.SkipWithError(sqlite3_errmsg(db));
            sqlite3_reset(put);
        }
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    }
    sqlite3_finalize(put);
    sqlite3_close(db);
    state.SetLabel(label(kind));
}
BENCHMARK(BM_BareSqliteWrite)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

void BM_Loaddate(benchmark::State& state) {
    Fixture f("load");
    for (auto _ : state) f.d->loaddate();
}
BENCHMARK(BM_Loaddate)->Unit(benchmark::kMicrosecond);

// The same two operations on the in-memory store: what the record itself costs, without the file. Every
// save here follows a load, so it builds every text.
void BM_SavedateAfterLoadInMemory(benchmark::State& state) {
    Fixture f("save-memory");
    f.ts.s.kv = &f.ts.kv;
    for (auto _ : state) {
        state.PauseTiming();
        f.d->loaddate();
        state.ResumeTiming();
        f.d->savedate();
    }
}
BENCHMARK(BM_SavedateAfterLoadInMemory)->Unit(benchmark::kMicrosecond);

void BM_LoaddateInMemory(benchmark::State& state) {
    Fixture f("load-memory");
    f.ts.s.kv = &f.ts.kv;
    f.d->savedate();
    for (auto _ : state) f.d->loaddate();
}
BENCHMARK(BM_LoaddateInMemory)->Unit(benchmark::kMicrosecond);

}  // namespace
