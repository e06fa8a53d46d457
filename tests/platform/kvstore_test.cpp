// The save file: values survive a reopen, a group of writes lands whole or not at all, damage is reported.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/kvstore.h"
#include "platform/savelock.h"
#include "support/work_dir.h"

namespace yoi::platform {
namespace {

namespace fs = std::filesystem;

// Runs the save store against real SQLite files, each test in an empty directory of its own that
// is removed afterwards. Most tests write through openSqliteStore, let the store close at the end
// of a scope or statement, and open the file again to see what reached the disk. Raw stands in for
// another program: it builds foreign or altered files, holds the write lock, or reads values
// behind the store's back. A forked child covers sudden death inside a group of writes, and
// SaveLock and removeSave are checked for who may hold or delete a save. The last test holds the
// in-memory store to the same rule of one kind per key.
class SaveFile : public ::testing::Test {
protected:
    void SetUp() override {
        std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        // A parameterised test's name contains a slash, as in
        // GroupLandsWholeOrNotAtAll/killed_inside_group, which would otherwise name a
        // subdirectory.
        for (char& c : name)
            if (c == '/') c = '_';
        // The process id and the test name keep tests that run at the same time out of each
        // other's files.
        dir = support::workDir() / ("yoi_kv_" + std::to_string(getpid()) + "_" + name);
        // An earlier run that was killed never reached TearDown, and process ids come round again,
        // so leftovers are cleared first.
        fs::remove_all(dir);
        fs::create_directories(dir);
        path = (dir / "save.db").string();
    }
    void TearDown() override { fs::remove_all(dir); }
    fs::path dir;
    std::string path;
};

TEST_F(SaveFile, KeepsIntsAndTextsAcrossAReopen) {
    {
        // The braces end this store's life before the file is opened again, so the values below
        // come from the disk and not from this object.
        auto kv = openSqliteStore(path);
        kv->setInt("qvdr1", 42);
        // The smallest 32-bit integer is written as a subtraction because the literal 2147483648
        // does not fit an int before the minus sign is applied.
        kv->setInt("qvneg", -2147483647 - 1);
        kv->setString("qvdrc7", "1,2,3");
        kv->setString("qvjp", "宵待ち\n二行目");
        kv->setString("qvempty", "");
        kv->setInt("qvswap", 5);
        kv->setString("qvswap", "now a text");  // a key holds one value
        kv->begin();
        kv->setInt("qvgroup", 7);
        kv->commit();
    }
    auto kv = openSqliteStore(path);
    EXPECT_EQ(kv->getInt("qvdr1", 0), 42);
    EXPECT_EQ(kv->getInt("qvneg", 0), -2147483647 - 1);
    EXPECT_EQ(kv->getString("qvdrc7", ""), "1,2,3");
    EXPECT_EQ(kv->getString("qvjp", ""), "宵待ち\n二行目");
    EXPECT_TRUE(kv->has("qvempty"));
    // The default "x" tells a stored empty text from a missing key, which would return "x".
    EXPECT_EQ(kv->getString("qvempty", "x"), "");
    EXPECT_EQ(kv->kind("qvswap"), KvKind::String);
    EXPECT_EQ(kv->getInt("qvswap", -1), -1);  // the wrong kind reads as the default
    EXPECT_EQ(kv->getInt("qvgroup", 0), 7);
    EXPECT_EQ(kv->kind("qvdr1"), KvKind::Int);
    EXPECT_EQ(kv->kind("qvmissing"), KvKind::None);
    EXPECT_EQ(kv->getInt("qvmissing", 9), 9);
    EXPECT_EQ(kv->getString("qvmissing", "d"), "d");
}

TEST_F(SaveFile, KeysAreDataNeverStatements) {
    // Pasted into a statement's text, the quote in this key would end the literal and the rest
    // would run as SQL. The second key, read back below, shows that the table is still there.
    const std::string odd = "qv'); DROP TABLE kv; --";
    {
        auto kv = openSqliteStore(path);
        kv->setString(odd, "it's \"quoted\"");
        kv->setInt("qvafter", 1);
    }
    auto kv = openSqliteStore(path);
    EXPECT_EQ(kv->getString(odd, ""), "it's \"quoted\"");
    EXPECT_EQ(kv->getInt("qvafter", 0), 1);
}

// The child writes inside a group and dies at a chosen point; the parent then opens the file.
enum class Death { BeforeCommit, AfterCommit, KilledInsideGroup };

// The text also becomes the suffix of the test's name, so each case must return only letters,
// digits and underscores.
const char* deathName(Death d) {
    switch (d) {
        case Death::BeforeCommit: return "exits_before_commit";
        case Death::AfterCommit: return "exits_after_commit";
        case Death::KilledInsideGroup: return "killed_inside_group";
    }
    return "?";
}
void PrintTo(Death d, std::ostream* os) { *os << deathName(d); }

class Interrupted : public SaveFile, public ::testing::WithParamInterface<Death> {};

TEST_P(Interrupted, GroupLandsWholeOrNotAtAll) {
    const Death death = GetParam();
    {
        // All keys are committed as 1 and the store is closed before the fork, because an SQLite
        // connection must not be carried into a child process.
        auto kv = openSqliteStore(path);
        for (int k = 0; k < 50; ++k) kv->setInt("qvk" + std::to_string(k), 1);
    }
    // ready[0] is the reading end and ready[1] the writing end; the child uses the pipe to say
    // that its writes are done.
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        auto kv = openSqliteStore(path);
        kv->begin();
        for (int k = 0; k < 50; ++k) kv->setInt("qvk" + std::to_string(k), 2);
        kv->setString("qvtext", "new");
        if (death == Death::AfterCommit) kv->commit();
        if (death == Death::KilledInsideGroup) {
            // The byte is sent after all the writes and before any commit, so the parent's kill
            // surely lands inside the group and not before it began.
            char b = 1;
            (void)!write(ready[1], &b, 1);
            // pause returns when a signal handler has run, hence the loop: this child ends only by
            // being killed.
            for (;;) pause();
        }
        // It also keeps the child from returning into GoogleTest, where TearDown would delete the
        // directory the parent still needs.
        _exit(0);  // no destructors: as abrupt as a crash
    }
    if (death == Death::KilledInsideGroup) {
        char b = 0;
        // Blocks until the child reports that its writes are made; killing it earlier could test
        // an empty group.
        ASSERT_EQ(read(ready[0], &b, 1), 1);
        kill(pid, SIGKILL);
    }
    int status = 0;
    // The child must be gone before the file is opened again, otherwise its locks or an unfinished
    // write could still be in play.
    waitpid(pid, &status, 0);
    close(ready[0]);
    close(ready[1]);

    auto kv = openSqliteStore(path);
    // The new value 2 may appear only after a commit; both other deaths must leave all fifty keys
    // at 1. qvtext did not exist before the group, so it checks that added keys vanish as well as
    // changed ones.
    const int want = death == Death::AfterCommit ? 2 : 1;
    for (int k = 0; k < 50; ++k) ASSERT_EQ(kv->getInt("qvk" + std::to_string(k), 0), want) << "key " << k;
    EXPECT_EQ(kv->has("qvtext"), death == Death::AfterCommit);
}

INSTANTIATE_TEST_SUITE_P(Deaths, Interrupted,
                         ::testing::Values(Death::BeforeCommit, Death::AfterCommit, Death::KilledInsideGroup),
                         [](const ::testing::TestParamInfo<Death>& i) { return std::string(deathName(i.param)); });

TEST_F(SaveFile, NestedGroupCommitsOnlyAtTheOuterEnd) {
    auto kv = openSqliteStore(path);
    kv->begin();
    kv->setInt("qva", 1);
    kv->begin();
    kv->setInt("qvb", 2);
    // The inner commit closes only the inner level.
    kv->commit();
    // Still inside the outer group: another connection must not see the writes yet.
    {
        // This open has to succeed while the group is still open. A held write lock would make
        // openSqliteStore throw Busy, as a later test shows, so an open group must not hold that
        // lock.
        auto other = openSqliteStore(path);
        EXPECT_FALSE(other->has("qva"));
    }
    kv->commit();
    auto other = openSqliteStore(path);
    EXPECT_EQ(other->getInt("qvb", 0), 2);
}

TEST_F(SaveFile, BackupIsACompleteCopyBesideTheFile) {
    auto kv = openSqliteStore(path);
    kv->setInt("qvdr1", 3);
    kv->setString("qvdr2", "a,b");
    std::string copy = kv->backup("bak");
    EXPECT_EQ(copy, path + ".bak");
    kv->setInt("qvdr1", 4);  // later writes stay out of the copy
    auto b = openSqliteStore(copy);
    EXPECT_EQ(b->getInt("qvdr1", 0), 3);
    EXPECT_EQ(b->getString("qvdr2", ""), "a,b");
    // No file with the .part ending may remain beside the copy once backup has returned.
    EXPECT_FALSE(fs::exists(copy + ".part"));
    // A second copy with the same name stands beside the first instead of replacing it.
    std::string second = kv->backup("bak");
    EXPECT_EQ(second, path + ".bak-2");
    // The second copy has the later value 4 and the first still has 3, so each copy is fixed at
    // the moment it was made.
    EXPECT_EQ(openSqliteStore(second)->getInt("qvdr1", 0), 4);
    EXPECT_EQ(openSqliteStore(copy)->getInt("qvdr1", 0), 3);
}

TEST_F(SaveFile, DamagedFileIsReportedByNameAndLeftAsItIs) {
    {
        std::ofstream f(path, std::ios::binary);
        f << "this is not a save file, it only has the name of one......................................";
    }
    auto size = fs::file_size(path);
    try {
        openSqliteStore(path);
        // FAIL leaves the test at once, so the size check at the end is reached only through the
        // exception.
        FAIL() << "a damaged file opened";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find(path), std::string::npos) << e.what();
    }
    EXPECT_EQ(fs::file_size(path), size);
}

// Another program's connection to the same file, for holding its write lock or writing what this game never
// writes.
struct Raw {
    sqlite3* db = nullptr;
    // EXPECT is used because GoogleTest's ASSERT macros return from the function and cannot be
    // used in a constructor.
    explicit Raw(const std::string& path) { EXPECT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK); }
    ~Raw() { sqlite3_close(db); }
    void exec(const std::string& sql) {
        // A failed ASSERT here returns from exec only; the calling test is marked as failed but
        // goes on.
        ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK)
            << sql << ": " << sqlite3_errmsg(db);
    }
    // The value of a key as the file holds it ("" when absent).
    std::string value(const std::string& key) {
        sqlite3_stmt* st = nullptr;
        std::string v;
        sqlite3_prepare_v2(db, "SELECT value FROM kv WHERE key = ?1", -1, &st, nullptr);
        sqlite3_bind_text(st, 1, key.c_str(), -1, SQLITE_TRANSIENT);
        // SQLite converts an integer column to text here, so a stored 2 reads as "2" and the kind
        // is lost. The text belongs to the statement and is copied into v before finalize frees
        // it.
        if (sqlite3_step(st) == SQLITE_ROW) v = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        sqlite3_finalize(st);
        return v;
    }
};

std::string bytesOf(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

// Each row builds one file, and opening it must throw with the expected problem, name the path and
// leave the bytes as they were. The Raw in a row closes when its lambda returns, so the file is
// complete before it is read for comparison.
TEST_F(SaveFile, FilesThatAreNotSavesOfThisGameAreRefusedUntouched) {
    struct Case {
        const char* what;
        std::function<void(const std::string&)> make;
        KvProblem problem;
        const char* says;
    };
    const Case cases[] = {
        {"a text file", [](const std::string& p) { std::ofstream(p) << "shopping list: tea, rice\n"; },
         KvProblem::NotASave, "is not a database"},
        {"a folder", [](const std::string& p) { fs::create_directories(p); }, KvProblem::NotASave, "is a folder"},
        {"another program's database",
         [](const std::string& p) {
             Raw r(p);
             r.exec("CREATE TABLE notes(id INTEGER PRIMARY KEY, body TEXT)");
             r.exec("INSERT INTO notes(body) VALUES('keep me')");
         },
         KvProblem::NotASave, "another program's database"},
        {"another program's WAL database with a kv table of its own",
         [](const std::string& p) {
             Raw r(p);
             // The WAL mode is stored in the file itself, so even reading such a database can
             // create -wal and -shm files beside it. The checks at the end of the loop allow
             // neither.
             r.exec("PRAGMA journal_mode=WAL");
             r.exec("CREATE TABLE kv(key TEXT PRIMARY KEY NOT NULL, value NOT NULL)");
             // The table has exactly the shape of the game's own, so the shape cannot decide; this
             // key lacks the "qv" prefix that the game's keys carry in these tests.
             r.exec("INSERT INTO kv VALUES('colour', 'blue')");
         },
         KvProblem::NotASave, "another program's database"},
        {"a database with another application id",
         [](const std::string& p) {
             Raw r(p);
             r.exec("PRAGMA application_id=1234");
             r.exec("CREATE TABLE kv(key TEXT PRIMARY KEY NOT NULL, value NOT NULL)");
         },
         KvProblem::NotASave, "another program's database"},
        {"a save of this game with a trigger that deletes keys",
         [](const std::string& p) {
             Raw r(p);
             r.exec("PRAGMA application_id=" + std::to_string(kSaveApplicationId));
             r.exec("PRAGMA user_version=" + std::to_string(kSaveSchemaVersion));
             r.exec("CREATE TABLE kv(key TEXT PRIMARY KEY NOT NULL, value NOT NULL)");
             // With this trigger, updating any key deletes qvdr4: saving a new qvdr2 would
             // silently lose the 1 stored under qvdr4 below.
             r.exec("CREATE TRIGGER cut AFTER UPDATE ON kv BEGIN DELETE FROM kv WHERE key = 'qvdr4'; END");
             r.exec("INSERT INTO kv VALUES('qvdr2', 5), ('qvdr4', 1)");
         },
         KvProblem::NotASave, "holds a trigger \"cut\""},
        {"a save of this game whose key table has an extra column",
         [](const std::string& p) {
             Raw r(p);
             r.exec("PRAGMA application_id=" + std::to_string(kSaveApplicationId));
             r.exec("CREATE TABLE kv(key TEXT PRIMARY KEY NOT NULL, value NOT NULL, note)");
         },
         KvProblem::NotASave, "holds a key table of another shape"},
        {"a save of this game with an index on its values",
         [](const std::string& p) {
             Raw r(p);
             r.exec("PRAGMA application_id=" + std::to_string(kSaveApplicationId));
             r.exec("CREATE TABLE kv(key TEXT PRIMARY KEY NOT NULL, value NOT NULL)");
             // An ordinary save already has the index SQLite makes for a text primary key, so only
             // an added one like this may count against the file.
             r.exec("CREATE INDEX by_value ON kv(value)");
         },
         KvProblem::NotASave, "holds an index \"by_value\""},
        {"a save of this game with another table",
         [](const std::string& p) {
             Raw r(p);
             r.exec("PRAGMA application_id=" + std::to_string(kSaveApplicationId));
             r.exec("CREATE TABLE kv(key TEXT PRIMARY KEY NOT NULL, value NOT NULL)");
             r.exec("CREATE TABLE notes(body)");
         },
         KvProblem::NotASave, "holds a table \"notes\""},
        {"an old save of this game with a trigger",
         [](const std::string& p) {
             Raw r(p);
             r.exec("CREATE TABLE kv(key TEXT PRIMARY KEY NOT NULL, value NOT NULL)");
             // Without the id this would pass for an old save, since its key starts with "qv"; the
             // trigger alone makes the difference, and the message does not name it as it does for
             // a file with the id.
             r.exec("CREATE TRIGGER cut AFTER UPDATE ON kv BEGIN DELETE FROM kv WHERE key = 'qvdr4'; END");
             r.exec("INSERT INTO kv VALUES('qvdr2', 5)");
         },
         KvProblem::NotASave, "another program's database"},
        {"a save of a later version",
         [](const std::string& p) {
             Raw r(p);
             r.exec("PRAGMA application_id=" + std::to_string(kSaveApplicationId));
             // One version above the known one gives Newer rather than NotASave, so a player with
             // a later save is told something different from one who picked a foreign file.
             r.exec("PRAGMA user_version=" + std::to_string(kSaveSchemaVersion + 1));
             r.exec("CREATE TABLE kv(key TEXT PRIMARY KEY NOT NULL, value NOT NULL)");
         },
         KvProblem::Newer, "later version"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        // remove_all rather than remove, because a row may have left a folder at this path.
        fs::remove_all(path);
        k.make(path);
        const bool folder = fs::is_directory(path);
        const std::string before = folder ? "" : bytesOf(path);
        try {
            openSqliteStore(path);
            // ADD_FAILURE records the failure and lets the remaining rows run, where FAIL would
            // leave the test.
            ADD_FAILURE() << "opened";
        } catch (const KvOpenError& e) {
            EXPECT_EQ(e.problem, k.problem);
            EXPECT_NE(std::string(e.what()).find(path), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(k.says), std::string::npos) << e.what();
        }
        EXPECT_EQ(fs::is_directory(path), folder);
        if (!folder) {
            EXPECT_EQ(bytesOf(path), before);
        }
        EXPECT_FALSE(fs::exists(path + "-wal"));
        EXPECT_FALSE(fs::exists(path + "-shm"));
    }
}

TEST_F(SaveFile, ANewSaveCarriesTheGamesIdAndAnOldOneGetsIt) {
    // The temporary store is destroyed at the end of the statement, so the file is closed by the
    // time it is inspected.
    openSqliteStore(path)->setInt("qvdr2", 5);
    EXPECT_EQ(inspectSave(path), SaveFileKind::Ours);

    // A save from before the id: the same table of "qv" keys, left in WAL by a killed run.
    const std::string old = (dir / "old.db").string();
    {
        Raw r(old);
        r.exec("PRAGMA journal_mode=WAL");
        r.exec("CREATE TABLE IF NOT EXISTS kv(key TEXT PRIMARY KEY NOT NULL, value NOT NULL)");
        r.exec("INSERT INTO kv VALUES('qvdr2', 77), ('qvdr1', '12.5')");
    }
    EXPECT_EQ(inspectSave(old), SaveFileKind::Legacy);
    {
        // Opening is enough to give the old file its id: no key is written in this scope, yet the
        // kind goes from Legacy before it to Ours after it.
        auto kv = openSqliteStore(old);
        EXPECT_EQ(kv->getInt("qvdr2", 0), 77);
        EXPECT_EQ(kv->getString("qvdr1", ""), "12.5");
    }
    EXPECT_EQ(inspectSave(old), SaveFileKind::Ours);
    std::string detail;
    EXPECT_EQ(inspectSave((dir / "nothing.db").string(), &detail), SaveFileKind::Absent);
    // Creates a file of zero bytes, which counts as Empty, whereas a missing file is Absent.
    std::ofstream(dir / "empty.db").flush();
    EXPECT_EQ(inspectSave((dir / "empty.db").string()), SaveFileKind::Empty);
}

// What a first save killed half-made leaves once SQLite has rolled it back: a database with nothing in it,
// or with only the game's empty table. It starts a new save, and --fresh removes it.
TEST_F(SaveFile, AnEmptyDatabaseIsANewSave) {
    struct Case {
        const char* what;
        std::function<void(Raw&)> make;
        // Rows that name no kind get Empty. Only the id together with the table makes Ours; either
        // one alone is still Empty.
        SaveFileKind kind = SaveFileKind::Empty;
    };
    const std::string table = "CREATE TABLE kv(key TEXT PRIMARY KEY NOT NULL, value NOT NULL)";
    const Case cases[] = {
        {"no tables, in WAL", [](Raw& r) { r.exec("PRAGMA journal_mode=WAL"); }},
        {"no tables, with the game's id",
         [](Raw& r) { r.exec("PRAGMA application_id=" + std::to_string(kSaveApplicationId)); }},
        {"only the game's empty table", [&](Raw& r) { r.exec(table); }},
        {"only the game's empty table, with the game's id (a save with no keys yet)",
         [&](Raw& r) {
             r.exec("PRAGMA application_id=" + std::to_string(kSaveApplicationId));
             r.exec(table);
         },
         SaveFileKind::Ours},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        // Every file is built twice: once opened as it stands, and once removed first, as --fresh
        // would do.
        for (bool fresh : {false, true}) {
            // The side files go too, because a -wal left from the previous round would belong to a
            // different database.
            for (const char* ext : {"", "-wal", "-shm"}) fs::remove(path + ext);
            {
                Raw r(path);
                k.make(r);
            }
            // Makes sure the row really produced a database with a header, not the zero-byte file
            // that the test above covers.
            ASSERT_GT(fs::file_size(path), 0u);
            EXPECT_EQ(inspectSave(path), k.kind);
            if (fresh) {
                removeSave(path);
                EXPECT_FALSE(fs::exists(path));
            }
            openSqliteStore(path)->setInt("qvdr2", 5);
            EXPECT_EQ(inspectSave(path), SaveFileKind::Ours);
            EXPECT_EQ(openSqliteStore(path)->getInt("qvdr2", 0), 5);
        }
    }
}

TEST_F(SaveFile, AnIntegerBeyond32BitsReadsAsTheWrongKind) {
    openSqliteStore(path)->setInt("qvdr3", 1);
    // 5000000000 is above 2147483647, the largest 32-bit integer, and 2.5 is no integer at all.
    // Both go in through Raw because setInt could not store them.
    Raw(path).exec("INSERT OR REPLACE INTO kv VALUES('qvdr2', 5000000000), ('qvdr4', 2.5)");
    auto kv = openSqliteStore(path);
    EXPECT_EQ(kv->kind("qvdr2"), KvKind::String);  // the loader names it as damage
    EXPECT_EQ(kv->getString("qvdr2", ""), "5000000000");
    EXPECT_EQ(kv->kind("qvdr4"), KvKind::String);
    EXPECT_EQ(kv->getInt("qvdr3", 0), 1);
}

// Another program holds the write lock while the game saves.
TEST_F(SaveFile, AHeldWriteLockKeepsTheWholeGroupInMemoryUntilTheDiskTakesIt) {
    auto kv = openSqliteStore(path);
    kv->begin();
    for (const char* k : {"qva", "qvb", "qvc"}) kv->setInt(k, 1);
    kv->commit();
    ASSERT_FALSE(kv->unsaved());

    Raw other(path);
    // BEGIN IMMEDIATE takes SQLite's write lock at once, without waiting for a first write; other
    // connections can still read but not write.
    other.exec("BEGIN IMMEDIATE");
    kv->begin();
    for (const char* k : {"qva", "qvb", "qvc"}) kv->setInt(k, 2);
    kv->commit();
    // A commit that the disk refuses does not throw: the store reports it through unsaved and
    // problem, and keeps the values for a later flush.
    EXPECT_TRUE(kv->unsaved());
    EXPECT_EQ(kv->problem(), KvProblem::Busy);
    EXPECT_EQ(kv->getInt("qvb", 0), 2);  // the game goes on with what it wrote
    kv->setInt("qvd", 3);                // a lone write waits its turn too: never ahead of the group
    EXPECT_FALSE(kv->flush());
    {
        // A separate connection shows what the file holds: all three keys still at the old 1 and
        // no qvd, so no part of the group has slipped through.
        Raw reader(path);
        for (const char* k : {"qva", "qvb", "qvc"}) EXPECT_EQ(reader.value(k), "1") << k;
        EXPECT_EQ(reader.value("qvd"), "");
    }
    other.exec("ROLLBACK");
    // With the lock gone, one flush writes both the waiting group and the lone qvd after it.
    EXPECT_TRUE(kv->flush());
    EXPECT_FALSE(kv->unsaved());
    EXPECT_EQ(kv->problem(), KvProblem::None);
    Raw reader(path);
    for (const char* k : {"qva", "qvb", "qvc"}) EXPECT_EQ(reader.value(k), "2") << k;
    EXPECT_EQ(reader.value("qvd"), "3");
}

// A save writes only what changed: setting a key to the value it holds touches the file not at all, so
// even a held write lock does not stop it.
TEST_F(SaveFile, SettingTheValueAKeyHoldsWritesNothing) {
    auto kv = openSqliteStore(path);
    kv->setInt("qva", 1);
    kv->setString("qvb", "text");
    Raw other(path);
    // The lock turns any attempted write into a visible one: had the commit below tried to write,
    // unsaved would be true.
    other.exec("BEGIN IMMEDIATE");
    kv->begin();
    kv->setInt("qva", 1);
    kv->setString("qvb", "text");
    kv->commit();
    EXPECT_FALSE(kv->unsaved());
    EXPECT_TRUE(kv->holds("qvb", "text"));
    EXPECT_FALSE(kv->holds("qva", "1"));  // an integer is no text
    struct Change {
        const char* what;
        std::function<void(KvStore&)> set;
    };
    const Change changes[] = {
        {"another integer", [](KvStore& s) { s.setInt("qva", 2); }},
        {"another text", [](KvStore& s) { s.setString("qvb", "text2"); }},
        {"the same digits as a text", [](KvStore& s) { s.setString("qva", "1"); }},
    };
    for (const Change& c : changes) {
        SCOPED_TRACE(c.what);
        kv->begin();
        c.set(*kv);
        kv->commit();
        EXPECT_TRUE(kv->unsaved());
    }
    other.exec("ROLLBACK");
    EXPECT_TRUE(kv->flush());
    // The waiting changes set qva first to the integer 2 and then to the text "1"; the last one
    // wins, and its kind is kept as well as its digits.
    EXPECT_EQ(Raw(path).value("qva"), "1");
    EXPECT_EQ(kv->kind("qva"), KvKind::String);
}

TEST_F(SaveFile, AWriteLockHeldAtStartRefusesTheSaveWithItsReason) {
    // A valid save is made first, so the refusal below can come only from the lock and not from
    // the kind of file.
    openSqliteStore(path)->setInt("qvdr2", 5);
    const std::string before = bytesOf(path);
    Raw other(path);
    other.exec("BEGIN IMMEDIATE");
    try {
        openSqliteStore(path);
        ADD_FAILURE() << "opened";
    } catch (const KvOpenError& e) {
        EXPECT_EQ(e.problem, KvProblem::Busy);
        EXPECT_NE(std::string(e.what()).find("locked by another program"), std::string::npos) << e.what();
    }
    other.exec("ROLLBACK");
    EXPECT_EQ(bytesOf(path), before);
}

TEST_F(SaveFile, OneRunningCopyPerSave) {
    {
        SaveLock first(path);
        EXPECT_TRUE(first.created());
        try {
            // Both locks live in one process here, so the refusal has to work between two objects
            // and not only between two programs. POSIX fcntl record locks, for example, would not
            // conflict in this case.
            SaveLock second(path);
            ADD_FAILURE() << "two locks on one save";
        } catch (const KvOpenError& e) {
            EXPECT_EQ(e.problem, KvProblem::InUse);
            EXPECT_NE(std::string(e.what()).find("in use by another running copy of the game"), std::string::npos);
        }
    }
    SaveLock again(path);  // let go with its holder
    // The first lock on this path reported created() as true; taking it again after its release
    // gives false.
    EXPECT_FALSE(again.created());
    try {
        SaveLock folder(dir.string());
        ADD_FAILURE() << "locked a folder";
    } catch (const KvOpenError& e) {
        EXPECT_EQ(e.problem, KvProblem::NotASave);
    }
}

TEST_F(SaveFile, FreshRemovesOnlyASaveOfThisGameThatNoCopyHolds) {
    struct Case {
        const char* what;
        std::function<void(const std::string&)> make;
        bool held;     // a running copy has it
        bool removed;  // else refused with everything left in place
    };
    const Case cases[] = {
        {"nothing there", [](const std::string&) {}, false, true},
        {"a save", [](const std::string& p) { openSqliteStore(p)->setInt("qvdr2", 1); }, false, true},
        {"an empty file", [](const std::string& p) { std::ofstream(p).flush(); }, false, true},
        {"a save in use", [](const std::string& p) { openSqliteStore(p)->setInt("qvdr2", 1); }, true, false},
        {"a text file", [](const std::string& p) { std::ofstream(p) << "notes"; }, false, false},
        {"an empty folder", [](const std::string& p) { fs::create_directories(p); }, false, false},
        {"another program's database", [](const std::string& p) { Raw(p).exec("CREATE TABLE t(x)"); }, false, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        fs::remove_all(path);
        k.make(path);
        const bool existed = fs::exists(path);
        const std::string before = fs::is_regular_file(path) ? bytesOf(path) : "";
        // Declared outside the if so that the lock lasts through removeSave, and taken after make,
        // which opens the same path itself. It is let go at the end of each round.
        std::unique_ptr<SaveLock> holder;
        if (k.held) holder = std::make_unique<SaveLock>(path);
        try {
            // A missing file is no error: the "nothing there" row expects a quiet return.
            removeSave(path);
            // Reached only when removeSave did not throw, so a row that should be refused fails
            // here.
            EXPECT_TRUE(k.removed);
        } catch (const KvOpenError& e) {
            EXPECT_FALSE(k.removed) << e.what();
            EXPECT_NE(std::string(e.what()).find(path), std::string::npos);
        }
        if (k.removed) {
            EXPECT_FALSE(fs::exists(path));
        } else {
            EXPECT_EQ(fs::exists(path), existed);
            // A folder has no bytes to compare, so for that row only its continued existence is
            // checked.
            if (fs::is_regular_file(path)) {
                EXPECT_EQ(bytesOf(path), before);
            }
        }
    }
}

// Setting a key replaces both value and kind, in either direction, and a read of the other kind
// gives the caller's default: -1 while the key holds "x", and "d" once it holds 2.
TEST(MemoryStore, AKeyHoldsOneKindOfValue) {
    MemoryKvStore kv;
    kv.setInt("qv", 1);
    kv.setString("qv", "x");
    EXPECT_EQ(kv.kind("qv"), KvKind::String);
    EXPECT_EQ(kv.getInt("qv", -1), -1);
    kv.setInt("qv", 2);
    EXPECT_EQ(kv.kind("qv"), KvKind::Int);
    EXPECT_EQ(kv.getString("qv", "d"), "d");
}

}  // namespace
}  // namespace yoi::platform
