// The save file: values survive a reopen, a group of writes lands whole or not at all, damage is reported.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>

#include "platform/kvstore.h"

namespace yoi::platform {
namespace {

namespace fs = std::filesystem;

class SaveFile : public ::testing::Test {
protected:
    void SetUp() override {
        std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        for (char& c : name)
            if (c == '/') c = '_';
        dir = fs::temp_directory_path() / ("yoi_kv_" + std::to_string(getpid()) + "_" + name);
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
        auto kv = openSqliteStore(path);
        kv->setInt("qvdr1", 42);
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
        auto kv = openSqliteStore(path);
        for (int k = 0; k < 50; ++k) kv->setInt("qvk" + std::to_string(k), 1);
    }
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
            char b = 1;
            (void)!write(ready[1], &b, 1);
            for (;;) pause();
        }
        _exit(0);  // no destructors: as abrupt as a crash
    }
    if (death == Death::KilledInsideGroup) {
        char b = 0;
        ASSERT_EQ(read(ready[0], &b, 1), 1);
        kill(pid, SIGKILL);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    close(ready[0]);
    close(ready[1]);

    auto kv = openSqliteStore(path);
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
    kv->commit();
    // Still inside the outer group: another connection must not see the writes yet.
    {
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
    EXPECT_FALSE(fs::exists(copy + ".part"));
    // A second copy with the same name stands beside the first instead of replacing it.
    std::string second = kv->backup("bak");
    EXPECT_EQ(second, path + ".bak-2");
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
        FAIL() << "a damaged file opened";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find(path), std::string::npos) << e.what();
    }
    EXPECT_EQ(fs::file_size(path), size);
}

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
