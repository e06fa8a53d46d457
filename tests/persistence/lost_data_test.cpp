// Ways a save could be lost, each played against the real save file: two copies of the game, another
// program holding the write lock, a read-only or full disk, another program's database, --fresh on what is
// not a save. Each case ends with the disk holding exactly the last whole save.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sched.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <thread>

#include "app/session.h"
#include "core/main.h"
#include "persistence/data.h"
#include "platform/kvstore.h"
#include "support/work_dir.h"

namespace yoi {
namespace {

namespace fs = std::filesystem;
using Record = std::map<std::string, std::string>;

// Every key a save point writes, with the daily stamp the start writes.
const char* const kKeys[] = {"qvdr1",    "qvdr2",    "qvdr3",    "qvdr4",    "qvdrc1",   "qvdrc2",
                             "qvdrc3",   "qvdrc4",   "qvdrc5",   "qvdrc6",   "qvdrc7",   "qvdrc8",
                             "qvdrc9",   "qvdrc10",  "qvdrc11",  "qvdrc100", "qvdrc101", "qvdrc102",
                             "qvdrc103", "qvdrc104", "qvdrc105", "qvdrday2", "qvdrda1",  "qvdrda2"};

// What the file holds, read as another program would (read-only: a full disk is fine; a read-only one
// needs `immutable`, as no lock file can be made there).
Record onDisk(const std::string& path, bool immutable = false) {
    Record r;
    sqlite3* db = nullptr;
    const std::string uri = "file:" + path + (immutable ? "?mode=ro&immutable=1" : "?mode=ro");
    if (sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT key, value FROM kv", -1, &st, nullptr) == SQLITE_OK)
            while (sqlite3_step(st) == SQLITE_ROW)
                r[reinterpret_cast<const char*>(sqlite3_column_text(st, 0))] =
                    reinterpret_cast<const char*>(sqlite3_column_text(st, 1));
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return r;
}

std::string bytesOf(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

// One running copy of the game on a save file: the session (lock, store, retry timer) and the save record.
struct Copy {
    std::unique_ptr<app::Session> session;
    main* m = nullptr;
    data* d = nullptr;

    explicit Copy(const std::string& path, bool fresh = false) {
        app::SessionConfig c;
        c.savePath = path;
        c.fresh = fresh;
        c.hasToday = true;
        c.today = {2026, 12, 23};
        session = std::make_unique<app::Session>(c);
        session->log.toStderr = false;
        platform::World& w = *session->world;
        platform::GameObject& go = *w.get(w.create("mainc"));
        m = &go.add<main>();
        d = &go.add<data>();
        m->dat = d;
        d->m = m;
        d->loaddate();
    }
    platform::KvStore& kv() { return *session->kv; }

    // A save point of play k. `longer` makes every number long, so the save needs more room than the last.
    void play(int k, bool longer = false) {
        const int base = longer ? 100000000 : 0;
        m->money = float(1000 * k) + 0.5f;
        m->coin = k;
        m->mapno = 20 + k;
        for (std::size_t i = 1; i < 200; ++i) {
            m->clv1[i] = base + k + int(i);
            m->itemno[i] = base + k;
            m->cexp[i] = float(base) + float(k) * 0.25f;
        }
        for (std::size_t i = 1; i < 1000; ++i) m->cspecalv[i] = base + k;
        d->savedate();
    }
    // The record as the game holds it: what the disk must hold once it has taken everything.
    Record record() {
        Record r;
        for (const char* key : kKeys) {
            if (kv().kind(key) == platform::KvKind::Int) r[key] = std::to_string(kv().getInt(key, 0));
            else if (kv().kind(key) == platform::KvKind::String) r[key] = kv().getString(key, "");
        }
        return r;
    }
    // Frames of real time, until the disk holds everything or `limit` seconds have passed.
    bool waitSaved(double limit) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(limit);
        while (kv().unsaved() && std::chrono::steady_clock::now() < until) {
            std::this_thread::sleep_for(std::chrono::milliseconds(250));
            session->frame({}, 0.25f);
        }
        return !kv().unsaved();
    }
};

// Another program takes the save's write lock and keeps it for `seconds`.
struct Holder {
    pid_t pid = -1;
    Holder(const std::string& path, int seconds) {
        int ready[2];
        EXPECT_EQ(pipe(ready), 0);
        pid = fork();
        if (pid == 0) {
            sqlite3* db = nullptr;
            sqlite3_open(path.c_str(), &db);
            char ok = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
            (void)!write(ready[1], &ok, 1);
            sleep(unsigned(seconds));
            sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
            sqlite3_close(db);
            _exit(0);
        }
        char ok = 0;
        EXPECT_EQ(read(ready[0], &ok, 1), 1);
        EXPECT_EQ(ok, 1) << "the holder could not take the lock";
        close(ready[0]);
        close(ready[1]);
    }
    ~Holder() {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
    }
};

// The message a refused start gives, "" when it started.
std::string refusal(const std::string& path, bool fresh = false) {
    try {
        Copy c(path, fresh);
    } catch (const app::SessionError& e) {
        return e.what();
    }
    return "";
}

struct LostData : ::testing::Test {
    fs::path dir;
    std::string path;
    void SetUp() override {
        dir = support::workDir() / ("yoi-lost-" + std::to_string(getpid()) + "-" +
                                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        path = (dir / "save.db").string();
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
};

TEST_F(LostData, ASecondCopyIsTurnedAwayAndChangesNothing) {
    Copy first(path);
    first.play(1);
    const std::string before = bytesOf(path);
    const std::string why = refusal(path);
    EXPECT_NE(why.find("in use by another running copy of the game"), std::string::npos) << why;
    EXPECT_EQ(bytesOf(path), before);
    first.play(2);
    const Record last = first.record();
    first.session.reset();
    EXPECT_EQ(onDisk(path), last);
}

TEST_F(LostData, AWriteLockHeldDuringPlayDelaysTheSaveAndLosesNothing) {
    for (int seconds : {1, 10}) {
        SCOPED_TRACE(std::to_string(seconds) + " s");
        fs::remove(path);
        Copy game(path);
        game.play(1);
        const Record saved = game.record();
        {
            Holder other(path, seconds);
            game.play(2);
            EXPECT_TRUE(game.kv().unsaved());
            EXPECT_EQ(game.kv().problem(), platform::KvProblem::Busy);
            EXPECT_EQ(onDisk(path), saved);  // the last whole save, not a mix
            EXPECT_EQ(game.m->coin, 2);      // play goes on
            EXPECT_TRUE(game.waitSaved(seconds + 5.0));
        }
        const Record last = game.record();
        game.session.reset();
        EXPECT_EQ(onDisk(path), last);
        EXPECT_EQ(last.at("qvdr2"), "2");
    }
}

TEST_F(LostData, AWriteLockHeldAtStartRefusesTheStartWithItsReason) {
    Record saved;
    {
        Copy game(path);
        game.play(1);
        saved = game.record();
    }
    const std::string before = bytesOf(path);
    Holder other(path, 10);
    const std::string why = refusal(path);
    EXPECT_NE(why.find("locked by another program"), std::string::npos) << why;
    EXPECT_EQ(bytesOf(path), before);
    EXPECT_EQ(onDisk(path), saved);
}

TEST_F(LostData, FilesThatAreNotThisGamesSaveAreNeverTouched) {
    struct Case {
        const char* what;
        std::function<void()> make;
        bool fresh;
        const char* says;
    };
    const Case cases[] = {
        {"another program's database",
         [&] {
             sqlite3* db = nullptr;
             sqlite3_open(path.c_str(), &db);
             sqlite3_exec(db, "CREATE TABLE notes(body TEXT); INSERT INTO notes VALUES('mine')", nullptr, nullptr,
                          nullptr);
             sqlite3_close(db);
         },
         false, "another program's database, not a save of this game"},
        {"--fresh on a text file", [&] { std::ofstream(path) << "a letter\n"; }, true,
         "--fresh removes only a save of this game"},
        {"--fresh on an empty folder", [&] { fs::create_directories(path); }, true, "is a folder"},
        {"a text file", [&] { std::ofstream(path) << "a letter\n"; }, false, "not a save of this game"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        fs::remove_all(path);
        k.make();
        const bool folder = fs::is_directory(path);
        const std::string before = folder ? "" : bytesOf(path);
        const std::string why = refusal(path, k.fresh);
        EXPECT_NE(why.find(k.says), std::string::npos) << why;
        EXPECT_NE(why.find(path), std::string::npos) << why;
        EXPECT_EQ(fs::is_directory(path), folder);
        if (!folder) {
            EXPECT_EQ(bytesOf(path), before);
        }
        EXPECT_FALSE(fs::exists(path + "-wal"));
    }
}

TEST_F(LostData, AnUnusableSharedMemoryFileOrADamagedDatabaseIsRefusedByName) {
    {
        Copy game(path);
        game.play(1);
    }
    const std::string shm = path + "-shm";
    struct Case {
        const char* what;
        std::function<bool()> make;  // false: this machine cannot make it
        const char* says;
    };
    const Case cases[] = {
        {"a folder at -shm", [&] { return fs::create_directory(shm); },
         "-shm beside it (SQLite's shared memory) is a folder"},
        {"a pipe at -shm", [&] { return ::mkfifo(shm.c_str(), 0600) == 0; }, "is not a regular file"},
        {"an immutable -shm",
         [&] {
             std::ofstream(shm).close();
             return std::system(("chattr +i '" + shm + "' 2> /dev/null").c_str()) == 0;
         },
         "-shm beside it (SQLite's shared memory) cannot be written"},
    };
    const std::string before = bytesOf(path);
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        std::system(("chattr -i '" + shm + "' 2> /dev/null").c_str());
        fs::remove_all(shm);
        if (!k.make()) continue;
        const std::string why = refusal(path);
        EXPECT_NE(why.find(k.says), std::string::npos) << why;
        EXPECT_NE(why.find("remove it or make it writable"), std::string::npos) << why;
        EXPECT_EQ(bytesOf(path), before);
    }
    std::system(("chattr -i '" + shm + "' 2> /dev/null").c_str());
    fs::remove_all(shm);

    // A page of the key table overwritten: a damaged save, not a disk error.
    std::string bytes = bytesOf(path);
    ASSERT_GT(bytes.size(), 8192u);
    for (std::size_t i = 4096; i < 8192; ++i) bytes[i] = char(0x5a);
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    const std::string why = refusal(path);
    EXPECT_NE(why.find("not a valid save (database disk image is malformed)"), std::string::npos) << why;
    EXPECT_EQ(why.find("the disk reports an error"), std::string::npos) << why;
}

TEST_F(LostData, FreshNeverRemovesASaveAnotherCopyIsPlaying) {
    Copy first(path);
    first.play(1);
    const std::string why = refusal(path, true);
    EXPECT_NE(why.find("in use by another running copy of the game"), std::string::npos) << why;
    first.play(2);
    const Record last = first.record();
    first.session.reset();
    EXPECT_EQ(onDisk(path), last);

    // With nobody on it, a fresh start is what it says.
    Copy fresh(path, true);
    EXPECT_EQ(fresh.m->coin, 100);
    EXPECT_EQ(onDisk(path).count("qvdr2"), 0u);
}

// Runs `body` in a child with mounts of its own (and a user namespace when not root), where it may mount a
// small tmpfs. The child's failures are printed by the child; its exit code says whether there were any.
void inOwnMounts(const std::function<void()>& body) {
    std::fflush(stdout);
    const pid_t pid = fork();
    if (pid == 0) {
        const uid_t uid = getuid();
        const gid_t gid = getgid();
        if (unshare(CLONE_NEWNS | (uid != 0 ? CLONE_NEWUSER : 0)) != 0) _exit(77);
        if (uid != 0) {
            std::ofstream("/proc/self/setgroups") << "deny";
            std::ofstream("/proc/self/uid_map") << "0 " << uid << " 1";
            std::ofstream("/proc/self/gid_map") << "0 " << gid << " 1";
        }
        if (mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) _exit(77);
        body();
        std::fflush(stdout);
        _exit(::testing::Test::HasFailure() ? 1 : 0);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    if (WIFEXITED(status) && WEXITSTATUS(status) == 77) GTEST_SKIP() << "this machine allows no private tmpfs";
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the child failed (see above), status " << status;
}

// Fills the disk at `dir` to the last byte.
void fillDisk(const fs::path& dir) {
    std::FILE* f = std::fopen((dir / "filler").c_str(), "wb");
    ASSERT_NE(f, nullptr);
    static const char block[4096] = {};
    while (std::fwrite(block, 1, sizeof block, f) == sizeof block) {
    }
    std::fclose(f);
    // stdio may have kept a partial block back: the last bytes one at a time
    f = std::fopen((dir / "filler2").c_str(), "wb");
    if (f) {
        setvbuf(f, nullptr, _IONBF, 0);
        while (std::fputc(0, f) != EOF) {
        }
        std::fclose(f);
    }
}

TEST_F(LostData, AFullDiskKeepsTheProgressInMemoryUntilThereIsRoomAgain) {
    inOwnMounts([&] {
        const fs::path disk = dir / "disk";
        fs::create_directories(disk);
        if (mount("tmpfs", disk.c_str(), "tmpfs", 0, "size=1m") != 0) _exit(77);
        const std::string save = (disk / "save.db").string();
        {
            Copy game(save);
            game.play(1);
            const Record saved = game.record();
            fillDisk(disk);
            game.play(2, true);
            EXPECT_TRUE(game.kv().unsaved());
            EXPECT_EQ(game.kv().problem(), platform::KvProblem::Full);
            EXPECT_EQ(onDisk(save), saved);
            EXPECT_FALSE(game.session->saveAtExit());
            fs::remove(disk / "filler");
            fs::remove(disk / "filler2");
            EXPECT_TRUE(game.waitSaved(5));
            const Record last = game.record();
            game.session.reset();
            EXPECT_EQ(onDisk(save), last);
        }
        // A start on a full disk is refused with its reason and leaves no file behind.
        fillDisk(disk);
        const std::string other = (disk / "other.db").string();
        const std::string why = refusal(other);
        EXPECT_NE(why.find("the disk is full"), std::string::npos) << why;
        EXPECT_FALSE(fs::exists(other));
    });
}

TEST_F(LostData, AReadOnlyDiskIsRefusedAtStartWithItsReason) {
    inOwnMounts([&] {
        const fs::path disk = dir / "disk";
        fs::create_directories(disk);
        if (mount("tmpfs", disk.c_str(), "tmpfs", 0, "size=4m") != 0) _exit(77);
        const std::string save = (disk / "save.db").string();
        Record saved;
        {
            Copy game(save);
            game.play(1);
            saved = game.record();
        }
        const std::string before = bytesOf(save);
        ASSERT_EQ(mount(nullptr, disk.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr), 0);
        const std::string why = refusal(save);
        EXPECT_NE(why.find("read-only"), std::string::npos) << why;
        EXPECT_EQ(bytesOf(save), before);
        EXPECT_EQ(onDisk(save, true), saved);
    });
}

}  // namespace
}  // namespace yoi
