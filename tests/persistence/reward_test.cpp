// Rewards that store a "taken" flag at once: the tower's piece and the advert's coins reach the save file in
// the same transaction as the flag, so a game killed right after the click keeps what it was paid.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/main.h"
#include "field/field.h"
#include "field/tower.h"
#include "game/game_scene.h"
#include "persistence/data.h"
#include "platform/frame.h"
#include "platform/kvstore.h"
#include "platform/services.h"
#include "screens/menu_screens.h"
#include "support/shipped_content.h"
#include "support/work_dir.h"

namespace yoi {
namespace {

namespace fs = std::filesystem;

// The shipped game scene, started on the save file at `path`.
struct Game {
    platform::TestServices ts;
    std::unique_ptr<platform::KvStore> store;
    main* m = nullptr;
    explicit Game(const std::string& path) {
        store = platform::openSqliteStore(path);
        ts.s.kv = store.get();
        ts.log.toStderr = false;
        ts.assets.contentDir = YOI_SOURCE_CONTENT;
        ts.gui.beginPass({}, 960, 540);
        buildMainScene(*ts.world, support::shippedContent());
        m = findMain(*ts.world);
        platform::runFrame(ts.s, {}, 960, 540, 1.0f / 60.0f);
    }
    ~Game() { ts.s.kv = &ts.kv; }
};

// An advert watched to its end.
struct WatchedAdvert {
    int n1 = 1, n2 = 1;
    void nStart() {}
    void Show() {}
};

struct Reward : ::testing::Test {
    fs::path dir;
    std::string path;
    void SetUp() override {
        const std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        dir = support::workDir() / ("yoi-reward-" + name);
        fs::remove_all(dir);
        fs::create_directories(dir);
        path = (dir / "save.db").string();
    }
    void TearDown() override { fs::remove_all(dir); }

    // Plays `before` and `take` in a child process on the save file, which is killed the moment `take`
    // returns: no later save point, no shutdown.
    void killedRightAfter(const std::function<void(main&)>& before, const std::function<void(main&)>& take) {
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            Game g(path);
            before(*g.m);
            take(*g.m);
            raise(SIGKILL);
            _exit(1);
        }
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the child ended by itself";
    }
};

TEST_F(Reward, ATowerPieceTakenAndKilledAtOnceIsKept) {
    killedRightAfter(
        [](main& m) {
            m.soubino.fill(0);
            maptrans(m, 50, 0, 0);  // a save point on the tower's first floor, bag empty
            m.danon = 1;            // the floor won
        },
        [](main& m) { towerreward(m); });
    Game g(path);
    EXPECT_EQ(g.m->danon, 2);
    EXPECT_GT(g.m->soubino[1], 0) << "the piece was lost";
    EXPECT_EQ(g.m->soubilv[1], 1);
    EXPECT_EQ(g.m->soubino[2], 0);
}

TEST_F(Reward, AdvertCoinsTakenAndKilledAtOnceAreKept) {
    int coins = 0;
    {
        Game g(path);
        coins = g.m->coin;
        g.m->dat->savedate();
    }
    killedRightAfter([](main&) {},
                     [](main& m) {
                         WatchedAdvert ad;
                         screens::advertRules(m, ad);
                     });
    Game g(path);
    EXPECT_EQ(g.m->nen, 1);
    EXPECT_EQ(g.m->coin, coins + screens::kAdvertCoins) << "the coins were lost";
}

}  // namespace
}  // namespace yoi
