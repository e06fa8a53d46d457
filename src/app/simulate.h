#pragma once
// The balance simulator: many battles played by the real battle rules in the battle screen's order, with a
// chosen party and a policy, and their figures per depth; the quest report.
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "app/options.h"

namespace yoi {
class main;
struct GameContent;
namespace platform {
class MemoryKvStore;
class Random;
}  // namespace platform
}  // namespace yoi

namespace yoi::app {

enum class SimKind { Area, Tower, Training, Story };
enum class SimPolicy { Attack, Smart };

struct SimOptions {
    SimKind kind = SimKind::Area;
    int area = 201;                // a map number: a dungeon base or any area
    int story = 0, quest = 0;      // --story-battle K,P
    int depthLo = 1, depthHi = 1;  // dungeon floors, tower floors 1..7, or quest levels
    std::vector<int> party;        // empty: the save's (or a fresh install's) party
    int level = 0;                 // 0: the levels of the save
    std::string save;              // "" = a fresh install
    SimPolicy policy = SimPolicy::Attack;
    int battles = 1000;  // per depth
    std::uint32_t seed = 1;
    int jobs = 0;  // 0 = the machine's cores
    bool json = false;
    bool quests = false;  // the quest report instead of battles
    int campaignDays = 0;
    std::string campaignSave;  // "" = none, else a new save file the campaign's end is written to
    bool pacing = false;       // with the campaign: the longest stretches without a first
    std::string content;
    bool help = false;
};

// Throws UsageError naming the bad argument. `args` holds everything after the program's name.
SimOptions parseSimOptions(const std::vector<std::string>& args);
std::string simUsage();

// What one battle came to.
struct BattleResult {
    bool opened = true;  // false: the case set up no battle (no foe to field, nothing to pay with)
    bool won = false;
    int cycles = 0;
    float damage = 0;  // HP the party lost
    float money = 0, exp = 0;
    int items = 0;  // items and pieces of equipment gained
};

// The figures of one depth.
struct DepthFigures {
    int depth = 0;
    int battles = 0, wins = 0;                                     // battles that opened
    double rate = 0, low = 0, high = 0;                            // win rate with its 95 % (Wilson) interval
    double cycles = 0, damage = 0, money = 0, exp = 0, items = 0;  // means per battle
};

// One kind of battle: an area's floor, a tower floor, the booth or a scripted battle at a quest level.
struct SimCase {
    SimKind kind = SimKind::Area;
    int area = 0, story = 0, quest = 0;
    int depth = 0;
};

// A game scene of its own (headless services, the content, the save) with the options' party at their
// level, rested. Battles are set up on its record and fought to their end by a policy.
class SimGame {
public:
    SimGame(const SimOptions& o, const GameContent& content, const platform::MemoryKvStore& save);
    ~SimGame();
    main& game();
    platform::Random& dice();
    platform::MemoryKvStore& store();           // the scene's save store
    std::vector<std::string> startLog() const;  // what the game logged at its start (damaged save keys)
    // Plays the battle set up now to its end (at most 200 cycles, then lost), measures it and removes it.
    BattleResult fight(SimPolicy policy);
    // From now on, every spell card the party chooses in a cycle is appended to `into` (null: none).
    void noteCasts(std::vector<int>* into);
    // Lets the physics catch up with the maps made and removed since (no frame runs here, so nothing is
    // touched): without it the bodies of every map shown pile up in its lists.
    void settle();

private:
    struct Scene;
    std::unique_ptr<Scene> s_;
};

// The commands of one cycle by a policy, into `mactno` and `bmark` (what the screen's buttons would set).
void chooseCommands(main& m, SimPolicy policy);

// Sets up case c on the record as the game would open it; false when no battle opened.
bool openBattle(main& m, const SimCase& c);

// The Wilson score interval of `wins` out of `n` at 95 %.
void wilson(int wins, int n, double& low, double& high);

// Plays every battle of the options. Battle i draws from its own dice seeded from (seed, i), and each
// starts from the same party, so the figures are the same whatever the number of jobs. `progress` (may
// be empty) is called from the calling thread with battles done and the total.
std::vector<DepthFigures> simulate(const SimOptions& o, const GameContent& content, const platform::MemoryKvStore& save,
                                   const std::function<void(long, long)>& progress = {});

// The same for a list of cases, `o.battles` each, with the party of `o`; one figure per case, in order.
std::vector<DepthFigures> simulate(const SimOptions& o, const std::vector<SimCase>& cases, const GameContent& content,
                                   const platform::MemoryKvStore& save,
                                   const std::function<void(long, long)>& progress = {});

// Reads the keys of a save into a memory store; throws std::runtime_error naming the file and why.
void readSave(const std::string& path, platform::MemoryKvStore& out);

void printFigures(const SimOptions& o, const std::vector<DepthFigures>& f, std::ostream& out);

// `yoimachi --simulate ...`: returns the exit code.
int simulateMain(const std::vector<std::string>& args, const std::string& contentDir);

}  // namespace yoi::app
