// The balance simulator. Each job owns a whole game scene built from the content; every battle starts
// from a copy of the same record and its own dice, so its result depends only on the seed and its index.
#include "app/simulate.h"
#include "app/campaign.h"
#include "app/quests.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <iomanip>
#include <iostream>
#include <memory>
#include <mutex>
#include <thread>

#include <nlohmann/json.hpp>

#include "battle/battle.h"
#include "battle/tables.h"
#include "core/ids.h"
#include "core/main.h"
#include "core/mains.h"
#include "field/tower.h"
#include "game/game_content.h"
#include "game/game_scene.h"
#include "growth/charaste.h"
#include "growth/growth.h"
#include "persistence/keys.h"
#include "platform/frame.h"
#include "platform/kvstore.h"
#include "platform/savelock.h"
#include "platform/services.h"
#include "platform/textnum.h"

namespace yoi::app {

namespace {

constexpr int kMaxCycles = 200;  // a battle still going after this many cycles counts as lost

// Parses into 64 bits and checks the range before narrowing, so a number too large for int is
// refused instead of wrapped. The error names the option and the limits, ready for simulateMain to
// print.
int intArg(const std::string& opt, const std::string& v, long long lo, long long hi) {
    long long n = 0;
    if (!platform::parseInt64(v, n) || n < lo || n > hi)
        throw UsageError(opt + " wants a number " + std::to_string(lo) + ".." + std::to_string(hi) + ", not " + v);
    return int(n);
}

// Empty pieces are kept: "a,,b" gives "a", "" and "b", and an empty text gives one empty piece.
// Callers that want a pair can therefore just count the pieces.
std::vector<std::string> split(const std::string& s, char sep) {
    std::vector<std::string> out;
    std::size_t at = 0;
    for (;;) {
        std::size_t e = s.find(sep, at);
        out.push_back(s.substr(at, e == std::string::npos ? std::string::npos : e - at));
        if (e == std::string::npos) return out;
        at = e + 1;
    }
}

// A seed of its own for battle i: the two numbers mixed (splitmix64), so neighbouring battles share nothing.
std::uint32_t battleSeed(std::uint32_t seed, long i) {
    // The seed fills the high 32 bits and the index the low 32, so two different pairs start from
    // different numbers: seed 1, battle 2 starts at 0x0000000100000002 before the constant is
    // added.
    std::uint64_t z = (std::uint64_t(seed) << 32 | std::uint32_t(i)) + 0x9e3779b97f4a7c15ull;
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return std::uint32_t(z ^ (z >> 31));
}

const char* kindName(const SimOptions& o) {
    switch (o.kind) {
        case SimKind::Tower: return "tower";
        case SimKind::Training: return "training";
        case SimKind::Story: return "story";
        default: return "area";
    }
}

// The range test must stay first: an empty party slot holds 0, and the short circuit keeps such
// numbers away from the arrays. Health is the current value plus its bonus, so a member whose
// current value is below zero can still stand.
bool alive(const main& m, int c) {
    return c > 0 && c < charaste::kChars && m.cnhp[std::size_t(c)] + m.chpup[std::size_t(c)] > 0;
}
// Cut off at zero so that a blow beyond a member's last point does not count as extra damage in
// SimGame::fight. There is no range check here, so c must be a real character.
float liveHp(const main& m, int c) { return std::max(0.0f, m.cnhp[std::size_t(c)] + m.chpup[std::size_t(c)]); }

// Adds up the quantities in itemno and one for each filled equipment slot from 1 to 100: three of
// one item and two filled slots make 5. SimGame::fight uses the difference between two counts.
int held(const main& m) {
    int n = 0;
    for (int v : m.itemno) n += v;
    for (int s = 1; s <= 100; ++s) n += m.soubino[std::size_t(s)] != 0;
    return n;
}

// One job: a game scene of its own and the record every battle starts from.
class Arena {
public:
    // The copy in start_ is taken after SimGame's constructor has run its start-up frame and set
    // party, levels and health, so the battles skip that work. The options are held by reference
    // and must outlive the arena.
    Arena(const SimOptions& o, const GameContent& content, const platform::MemoryKvStore& save)
        : o_(o), game_(o, content, save), start_(game_.game()) {}

    BattleResult play(const SimCase& c, long index) {
        main& m = game_.game();
        // Assigning the whole record undoes whatever the last battle changed, and the dice are
        // seeded before the battle opens so that draws made while opening it also depend on this
        // index alone. Without either step a result would depend on which battles this job played
        // before.
        m = start_;
        game_.dice().seed(battleSeed(o_.seed, index));
        // An unopened battle still fills its place in the results; simulate leaves it out of the
        // counts and averages.
        if (!openBattle(m, c)) return BattleResult{.opened = false};
        return game_.fight(o_.policy);
    }

private:
    // Members are built in this order, and start_ copies from game_, so game_ has to stay declared
    // before it.
    const SimOptions& o_;
    SimGame game_;
    main start_;
};

}  // namespace

// The commands of one cycle. Attack: everyone attacks the marked enemy. Smart: a party heal when someone
// is below 40 % of their HP, else the strongest affordable strike (one that hits all when two or more
// enemies stand), else an attack; the target is the weakest enemy left.
void chooseCommands(main& m, SimPolicy policy) {
    // Zero is the plain attack, and 3 to 6 stand for the cards 1 to 4. Clearing all five first
    // means a member skipped below attacks instead of repeating the last cycle's card. The attack
    // policy returns here and leaves bmark as it was.
    for (int l = 1; l <= 5; ++l) m.mactno[std::size_t(l)] = 0;
    if (policy == SimPolicy::Attack) return;

    int weakest = 0, standing = 0;
    for (int k = 1; k <= 3; ++k) {
        if (m.eno[std::size_t(k)] <= 0) continue;
        ++standing;
        const float hp = m.ehp[std::size_t(k)] + m.ehpup[std::size_t(k)];
        // The first enemy found is taken without a comparison, since index 0 is no enemy. The
        // strict comparison leaves a tie with the lower place.
        if (weakest == 0 || hp < m.ehp[std::size_t(weakest)] + m.ehpup[std::size_t(weakest)]) weakest = k;
    }
    if (weakest) m.bmark = weakest;
    bool low = false;
    for (int l = 1; l <= 5; ++l) {
        const int c = m.mno[std::size_t(l)];
        // The bonus counts on both sides: with a maximum of 100 and a bonus of 20, a member is low
        // under 48. Fallen members are passed over, so they do not trigger a heal.
        if (alive(m, c) && liveHp(m, c) < 0.4f * (m.chp[std::size_t(c)] + m.chpup[std::size_t(c)])) low = true;
    }
    for (int l = 1; l <= 5; ++l) {
        const int c = m.mno[std::size_t(l)];
        if (!alive(m, c)) continue;
        const float mp = m.cnmp[std::size_t(c)] + m.cmpup[std::size_t(c)];
        int best = 0;
        float bestScore = 0;
        for (int k = 1; k <= 4; ++k) {
            // Card numbers run in blocks of six per character, of which the first four are looked
            // at here: character 2 has 7 to 10. The label at 10 * l + 2 + k goes by party slot
            // instead, so slot 1 uses 13 to 16, and an empty label rules the card out.
            const int n = 6 * c - 6 + k;
            if (m.mact[std::size_t(10 * l + 2 + k)].empty() || m.skillmp[std::size_t(n)] > mp) continue;
            const std::uint16_t rule = battle::cardRule(n).lists;
            float score = 0;
            // A heal for the party outranks the strikes, but just while someone is low; otherwise
            // a card that is no strike scores 0 and cannot beat the starting 0. Members choose
            // separately, so two healers may both heal in one cycle. For strikes, a skillap of 2
            // that hits all three standing enemies scores (1 + 2) * 3 = 9 and beats a single
            // strike of 5, which scores 6.
            if (low && (rule & battle::kCardPartyHeal)) score = 1e9f;
            else if (battle::isStrike(n))
                score = (1 + m.skillap[std::size_t(n)]) *
                        ((rule & battle::kCardAll) && standing >= 2 ? float(standing) : 1.0f);
            if (score > bestScore) bestScore = score, best = k;
        }
        // Shifts card 1..4 to command 3..6; SimGame::fight takes the 2 off again when it notes
        // casts.
        if (best) m.mactno[std::size_t(l)] = 2 + best;
    }
}

// Sets up case c on the record; false when no battle opened.
bool openBattle(main& m, const SimCase& c) {
    switch (c.kind) {
        case SimKind::Area:
            m.mapno = c.area;
            m.danjon = c.depth;
            return enemyon(m);
        case SimKind::Tower:
            // Floors count from 1 but dan from 0: floor 3 is map kTowerFirst + 2 with dan 2.
            m.mapno = maps::kTowerFirst + c.depth - 1;
            m.dan = c.depth - 1;
            m.danon = 0;
            towerbattle(m);
            return m.battleon != 0;
        // The party is handed exactly the price first, so an empty purse does not keep the
        // training shut. SimGame::fight reads the money after this, so the gift is not counted as
        // earnings.
        case SimKind::Training: m.money = trainingprice(m); return trainingon(m);
        case SimKind::Story:
            // The quest level has to be in the record before the battle is set up from it. This
            // case reports success without a check of its own.
            m.dquestlv[std::size_t(c.quest)] = c.depth;
            enemyon2(*m.cs, c.story, c.quest);
            enemyon2(m);
            return true;
    }
    return false;
}

// Everything one simulated game owns. The record m lives inside the world of ts and is valid just
// as long as ts is; casts belongs to the caller, and null means that nobody wants the list.
struct SimGame::Scene {
    platform::TestServices ts;
    main* m = nullptr;
    std::vector<int>* casts = nullptr;
};

SimGame::SimGame(const SimOptions& o, const GameContent& content, const platform::MemoryKvStore& save)
    : s_(std::make_unique<Scene>()) {
    platform::TestServices& ts = s_->ts;
    // The save is copied into this game's own store, so jobs sharing one save do not touch each
    // other's data. It has to be there before the frame below, which reads it.
    ts.kv.ints = save.ints;
    ts.kv.strings = save.strings;
    ts.assets.contentDir = content.dir;
    // Many games may start at once, so their logs stay off the terminal; the lines can still be
    // read through startLog.
    ts.log.toStderr = false;
    buildMainScene(*ts.world, content);
    platform::runFrame(ts.s, {}, 960, 540, 1.0f / 60.0f);  // the start-up: the save, statistics, lists
    s_->m = findMain(*ts.world);
    main& m = *s_->m;
    // A given party replaces all five slots, with 0 for the ones it does not fill: "3,7" becomes
    // 3, 7, 0, 0, 0. With no party given, the save's own stays.
    if (!o.party.empty())
        for (int s = 1; s <= 5; ++s) m.mno[std::size_t(s)] = s <= int(o.party.size()) ? o.party[std::size_t(s - 1)] : 0;
    for (int s = 1; s <= 5; ++s) {
        const int c = m.mno[std::size_t(s)];
        if (c <= 0) continue;
        // A level of 0 means that none was asked for and the save's levels stand. The partial
        // progress is cleared as well, so members given the same level start it alike.
        if (o.level > 0) {
            m.clv1[std::size_t(c)] = o.level;
            m.clv2[std::size_t(c)] = 0;
            m.cexp[std::size_t(c)] = 0;
            clvset(m, c);
        }
        ste2(m, c);
        steup(m, c, s);
        soubisteup(m, c);
        // Filled after the calls above, so that health and magic match the maximum those calls
        // leave behind.
        m.cnhp[std::size_t(c)] = m.chp[std::size_t(c)];  // every battle starts rested
        m.cnmp[std::size_t(c)] = m.cmp[std::size_t(c)];
    }
    mset(m);
}

// Defined here because the unique_ptr can only destroy Scene where the type is complete.
SimGame::~SimGame() = default;

main& SimGame::game() { return *s_->m; }
platform::Random& SimGame::dice() { return s_->ts.rng; }
platform::MemoryKvStore& SimGame::store() { return s_->ts.kv; }
// The list is not owned: it must outlive the fights that append to it, and null turns the noting
// off.
void SimGame::noteCasts(std::vector<int>* into) { s_->casts = into; }
void SimGame::settle() {
    // Runs a physics step of no duration with the contact callback taken away, so the contacts
    // found in it are not passed on to the game. The explicit null is needed because a moved-from
    // std::function may hold anything.
    platform::Physics& p = *s_->ts.physics;
    auto contact = std::move(p.onContact);
    p.onContact = nullptr;
    p.step(0);
    p.onContact = std::move(contact);
}

// Plays the battle already opened on the record to its end and reports differences: health,
// experience, money and items are read before the first cycle and again after the last. Members
// are matched by party slot.
BattleResult SimGame::fight(SimPolicy policy) {
    main& m = *s_->m;
    BattleResult r;
    float hp0 = 0, exp0 = 0;
    const float money0 = m.money;
    std::array<int, 6> lv0{};
    for (int s = 1; s <= 5; ++s)
        if (const int c = m.mno[std::size_t(s)]; c > 0) {
            hp0 += liveHp(m, c);
            exp0 += m.cexp[std::size_t(c)];
            lv0[std::size_t(s)] = m.clv1[std::size_t(c)];
        }
    const int items0 = held(m);

    BattleStep step = BattleStep::Commands;
    // The step is still Commands when a cycle ends undecided, so the loop goes round for new
    // orders; a win, a defeat or the cycle limit ends it.
    while (step == BattleStep::Commands && r.cycles < kMaxCycles) {
        chooseCommands(m, policy);
        // Noted after the orders are chosen and before the cycle runs. Character 2 with command 4
        // gives 6 * 2 - 6 + 4 - 2 = 8, the same card number chooseCommands worked out.
        if (s_->casts)
            for (int l = 1; l <= 5; ++l)
                if (const int c = m.mno[std::size_t(l)]; alive(m, c) && m.mactno[std::size_t(l)] >= 3)
                    s_->casts->push_back(6 * c - 6 + m.mactno[std::size_t(l)] - 2);
        battlecommit(m);
        ++r.cycles;
        do step = battlestep(m);  // one click on the log each
        while (step == BattleStep::Acting);
    }
    // Whatever is not a win counts as lost, the cycle limit included.
    r.won = step == BattleStep::Won;
    float exp1 = 0;
    for (int s = 1; s <= 5; ++s)
        if (const int c = m.mno[std::size_t(s)]; c > 0) {
            // Until the loop ends this field holds the health left; it is turned into the loss
            // below.
            r.damage += liveHp(m, c);
            // A level gained hides part of what was earned, so it is added back: a member at level
            // 3 with 25 experience who earns 10 ends at level 4 with 5, and 5 + 30 - 25 gives the
            // 10 again.
            exp1 += m.cexp[std::size_t(c)];
            // a level gained took ten times the old level out of the experience
            if (m.clv1[std::size_t(c)] > lv0[std::size_t(s)]) exp1 += 10.0f * float(lv0[std::size_t(s)]);
        }
    // A party healed above the health it began with reports 0, not a negative loss.
    r.damage = std::max(0.0f, hp0 - r.damage);
    r.exp = exp1 - exp0;
    r.money = m.money - money0;
    r.items = held(m) - items0;
    // A battle stopped at the cycle limit still leaves: its end is set as a defeat's would be.
    if (step == BattleStep::Commands) battlelose(m);
    // The figures are complete by now, so what the clearing up changes in the record does not
    // reach them.
    battleremove(m);
    // No frames run here: the effects the battle played burst and die at once, so none pile up.
    s_->ts.particles.update(1.0f, s_->ts.rng);
    s_->ts.particles.played.clear();
    return r;
}

// Kept in step with parseSimOptions by hand: a new option needs a branch there and a line here.
std::string simUsage() {
    return R"(usage: yoimachi --simulate [options]

  --area K              a map number: a dungeon base such as 201 (default), or "tower", or "training"
  --story-battle K,P    the scripted battle K of quest P (depths are the quest's level)
  --depth D             the dungeon floor (tower: floor 1..7; story: quest level; default 1)
  --depths A-B          every depth from A to B
  --party a,b,c,d,e     the party's characters (default: the save's, or a fresh install's)
  --level L             every member at level L (default: the save's levels)
  --save FILE           start from the party, levels, equipment and spell levels of a save (read only)
  --policy attack|smart attack only, or spell cards, heals and the weakest target (default attack)
  --battles N           battles per depth (default 1000)
  --seed S              the dice (default 1); the same seed gives the same figures whatever --jobs
  --jobs N              battles played at once (default: the machine's cores)
  --json                the figures as JSON
  --quests              the quest report: every quest's source, battle and pay; with --campaign DAYS,
                        every quest battle on the boards reached, fought by the party that reached them
  --campaign DAYS       a sensible player's days of one hour: the quests a battle clears, the tower,
                        dungeon trips, levels, spell points, the gacha; when each thing is first reached
  --campaign-save FILE  write the party the campaign reached to a new save FILE (for --save)
  --pacing              with --campaign: the longest stretch of play without a first (a new map, area,
                        enemy, spell card, story, barrier, tower floor or quest board) per ten hours
  --content DIR         the content folder
)";
}

// Reads the arguments in one pass and leaves the checks between options to the end, since the
// options they compare may come in either order. A repeated option replaces its earlier value.
SimOptions parseSimOptions(const std::vector<std::string>& args) {
    SimOptions o;
    // Moves the caller's index onto the value, so the loop does not take it for an option next.
    auto value = [&](std::size_t& i) -> const std::string& {
        if (i + 1 >= args.size()) throw UsageError(args[i] + " needs a value");
        return args[++i];
    };
    bool level = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--simulate") continue;
        if (a == "--help" || a == "-h") {
            o.help = true;
            continue;
        }
        if (a == "--area") {
            const std::string& v = value(i);
            if (v == "tower") o.kind = SimKind::Tower, o.depthLo = o.depthHi = 1;
            else if (v == "training") o.kind = SimKind::Training;
            else o.kind = SimKind::Area, o.area = intArg(a, v, 1, 300);
        } else if (a == "--story-battle") {
            const std::string& v = value(i);
            auto kp = split(v, ',');
            if (kp.size() != 2) throw UsageError("--story-battle wants K,P, not " + v);
            o.kind = SimKind::Story;
            o.story = intArg(a, kp[0], 0, 1073);
            o.quest = intArg(a, kp[1], 1, 199);
            o.depthLo = o.depthHi = 0;
        } else if (a == "--depth") {
            // Zero passes here because a story battle may use quest level 0; the tower and the
            // areas refuse it after the loop.
            o.depthLo = o.depthHi = intArg(a, value(i), 0, 999999);
        } else if (a == "--depths") {
            const std::string& v = value(i);
            auto ab = split(v, '-');
            if (ab.size() != 2) throw UsageError("--depths wants A-B, not " + v);
            o.depthLo = intArg(a, ab[0], 0, 999999);
            // The lower end is the limit for the upper one, so "5-3" is refused and the range
            // holds at least one depth.
            o.depthHi = intArg(a, ab[1], o.depthLo, 999999);
        } else if (a == "--party") {
            const std::string& v = value(i);
            o.party.clear();
            for (const std::string& c : split(v, ',')) o.party.push_back(intArg(a, c, 1, 149));
            if (o.party.size() > 5) throw UsageError("--party takes at most five characters, not " + v);
        } else if (a == "--level") {
            o.level = intArg(a, value(i), 1, 999999999);
            level = true;
        } else if (a == "--save") {
            o.save = value(i);
            if (o.save.empty()) throw UsageError("--save needs a path");
        } else if (a == "--policy") {
            const std::string& v = value(i);
            if (v == "attack") o.policy = SimPolicy::Attack;
            else if (v == "smart") o.policy = SimPolicy::Smart;
            else throw UsageError("--policy wants attack or smart, not " + v);
        } else if (a == "--battles") {
            o.battles = intArg(a, value(i), 1, 100000000);
        } else if (a == "--seed") {
            // The upper half of the seeds passes through int as negative numbers and comes back
            // unchanged: 4294967295 becomes -1 and then 4294967295 again.
            o.seed = std::uint32_t(intArg(a, value(i), 0, 4294967295LL));
        } else if (a == "--jobs") {
            o.jobs = intArg(a, value(i), 1, 1024);
        } else if (a == "--json") {
            o.json = true;
        } else if (a == "--quests") {
            o.quests = true;
        } else if (a == "--campaign") {
            o.campaignDays = intArg(a, value(i), 1, 100000);
        } else if (a == "--campaign-save") {
            o.campaignSave = value(i);
            if (o.campaignSave.empty()) throw UsageError("--campaign-save needs a path");
        } else if (a == "--pacing") {
            o.pacing = true;
        } else if (a == "--content") {
            o.content = value(i);
        } else {
            throw UsageError("unknown argument " + a + " for --simulate");
        }
    }
    if (o.kind == SimKind::Tower && (o.depthLo < 1 || o.depthHi > 7)) throw UsageError("the tower has floors 1..7");
    if (o.kind == SimKind::Area && o.depthLo < 1) throw UsageError("a dungeon's floors start at 1");
    if (o.kind == SimKind::Training) o.depthLo = o.depthHi = 1;  // one booth, at the leader's level
    if (level && !o.save.empty()) throw UsageError("--level and --save: choose one");
    if (!o.campaignSave.empty() && o.campaignDays == 0) throw UsageError("--campaign-save needs --campaign DAYS");
    if (o.pacing && o.campaignDays == 0) throw UsageError("--pacing needs --campaign DAYS");
    return o;
}

// The Wilson score interval at 95 %. Unlike the plain rate plus or minus an error, it keeps a
// width at the extremes: 10 wins of 10 give about 72 % to 100 %, and 50 of 100 about 40 % to 60 %.
// With no battles nothing is known, hence 0 to 1, which also avoids the division by zero.
void wilson(int wins, int n, double& low, double& high) {
    if (n <= 0) {
        low = 0, high = 1;
        return;
    }
    const double z = 1.959963984540054, p = double(wins) / n, z2n = z * z / n;
    const double centre = (p + z2n / 2) / (1 + z2n);
    const double half = z * std::sqrt(p * (1 - p) / n + z2n / (4.0 * n)) / (1 + z2n);
    low = std::max(0.0, centre - half);
    high = std::min(1.0, centre + half);
}

// Makes one case for each depth, both ends included, and hands them to the overload below.
std::vector<DepthFigures> simulate(const SimOptions& o, const GameContent& content, const platform::MemoryKvStore& save,
                                   const std::function<void(long, long)>& progress) {
    std::vector<SimCase> cases;
    for (int d = o.depthLo; d <= o.depthHi; ++d) cases.push_back({o.kind, o.area, o.story, o.quest, d});
    return simulate(o, cases, content, save, progress);
}

// Jobs take battle numbers from a shared counter and write each result to the place of that
// number. No two write to the same place, so the results need no lock, and the number of jobs does
// not change the figures.
std::vector<DepthFigures> simulate(const SimOptions& o, const std::vector<SimCase>& cases, const GameContent& content,
                                   const platform::MemoryKvStore& save,
                                   const std::function<void(long, long)>& progress) {
    const int depths = int(cases.size());
    const long total = long(depths) * o.battles;
    std::vector<BattleResult> results(static_cast<std::size_t>(total));
    int jobs = o.jobs > 0 ? o.jobs : int(std::max(1u, std::thread::hardware_concurrency()));
    // Each job builds a whole game scene, so there are never more of them than battles.
    jobs = int(std::min<long>(jobs, total));

    std::atomic<long> next{0}, done{0};
    std::atomic<bool> broke{false};
    std::mutex failed;
    std::string failure;
    auto work = [&] {
        try {
            // Built inside the try because an exception that leaves a thread's function ends the
            // whole program; a failed build is reported like a failed battle.
            Arena arena(o, content, save);
            for (long i; !broke && (i = next.fetch_add(1)) < total;) {
                // Dividing the number finds its case: with 1000 battles per case, number 2345
                // belongs to case 2. The same number seeds the dice.
                results[std::size_t(i)] = arena.play(cases[std::size_t(i / o.battles)], i);
                done.fetch_add(1, std::memory_order_relaxed);
            }
        } catch (const std::exception& e) {
            std::lock_guard<std::mutex> lock(failed);
            // The first message is kept, and later failures of other jobs do not replace it.
            if (failure.empty()) failure = e.what();
            broke = true;  // the other jobs stop at their next battle
        }
    };
    std::vector<std::thread> pool;
    // Counts from 1 because one more job runs below, either on this thread or beside the progress
    // bar.
    for (int j = 1; j < jobs; ++j) pool.emplace_back(work);
    if (progress) {
        // This thread draws the bar while one more job plays.
        std::thread self(work);
        while (done.load() < total && !broke) {
            progress(done.load(), total);
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        // Joined before the last report, so that report shows the final count even when the wait
        // ended early on a failure.
        self.join();
        progress(done.load(), total);
    } else {
        work();
    }
    // All jobs must have ended before the results and the failure text are read, as both are read
    // without a lock from here on.
    for (auto& t : pool) t.join();
    if (!failure.empty()) throw std::runtime_error(failure);

    // Summed in battle order, so the sums do not depend on which job played what.
    std::vector<DepthFigures> out;
    for (int d = 0; d < depths; ++d) {
        DepthFigures f;
        f.depth = cases[std::size_t(d)].depth;
        double cycles = 0, damage = 0, money = 0, exp = 0, items = 0;
        for (int b = 0; b < o.battles; ++b) {
            // The reverse of the division in the job: case 2, battle 345 is number 2345.
            const BattleResult& r = results[std::size_t(long(d) * o.battles + b)];
            if (!r.opened) continue;
            ++f.battles;
            f.wins += r.won;
            cycles += r.cycles;
            damage += r.damage;
            money += r.money;
            exp += r.exp;
            items += r.items;
        }
        // Averages and the rate are over the battles that opened: of 1000 asked for, 800 opened
        // and 600 won give 0.75. Where none opened, the divisor 1 turns the averages into 0
        // instead of 0 / 0.
        const double n = std::max(f.battles, 1);
        f.rate = f.wins / n;
        wilson(f.wins, f.battles, f.low, f.high);
        f.cycles = cycles / n, f.damage = damage / n, f.money = money / n, f.exp = exp / n, f.items = items / n;
        out.push_back(f);
    }
    return out;
}

// Reads the whole file into a store of its own and passes on just the keys listed in kAll. A
// listed key the save lacks stays unset, and entries already in `out` are not cleared.
void readSave(const std::string& path, platform::MemoryKvStore& out) {
    platform::MemoryKvStore all;
    platform::readSaveFile(path, all);
    for (const char* key : keys::kAll) {
        if (auto i = all.ints.find(key); i != all.ints.end()) out.ints[key] = i->second;
        if (auto t = all.strings.find(key); t != all.strings.end()) out.strings[key] = t->second;
    }
}

// Returned by value because simulateMain calls it on a temporary SimGame, which may be gone before
// the loop reads the first line.
std::vector<std::string> SimGame::startLog() const { return s_->ts.log.lines; }

void printFigures(const SimOptions& o, const std::vector<DepthFigures>& f, std::ostream& out) {
    const char* policy = o.policy == SimPolicy::Smart ? "smart" : "attack";
    std::string party;
    for (int c : o.party) party += (party.empty() ? "" : ",") + std::to_string(c);
    // The JSON keeps rates as fractions from 0 to 1, while the table shows them in percent. Its
    // outer "battles" is the number asked for at each depth, and the one inside a depth is the
    // number that opened.
    if (o.json) {
        nlohmann::json j;
        j["kind"] = kindName(o);
        if (o.kind == SimKind::Area) j["area"] = o.area;
        if (o.kind == SimKind::Story) j["story"] = o.story, j["quest"] = o.quest;
        j["policy"] = policy;
        j["party"] = o.party;
        j["level"] = o.level;
        j["save"] = o.save;
        j["seed"] = o.seed;
        j["battles"] = o.battles;
        j["depths"] = nlohmann::json::array();
        for (const DepthFigures& d : f)
            j["depths"].push_back({{"depth", d.depth},
                                   {"battles", d.battles},
                                   {"wins", d.wins},
                                   {"rate", d.rate},
                                   {"low", d.low},
                                   {"high", d.high},
                                   {"cycles", d.cycles},
                                   {"damage", d.damage},
                                   {"money", d.money},
                                   {"exp", d.exp},
                                   {"items", d.items}});
        out << j.dump(1) << '\n';
        return;
    }
    out << kindName(o);
    if (o.kind == SimKind::Area) out << ' ' << o.area;
    if (o.kind == SimKind::Story) out << ' ' << o.story << ',' << o.quest;
    // Stands in for the party or the level when the options gave none, and tells where they came
    // from.
    const std::string from = o.save.empty() ? "(fresh install)" : "(" + o.save + ")";
    out << "  policy " << policy << "  party " << (party.empty() ? from : party) << "  level "
        << (o.level ? std::to_string(o.level) : from) << "  seed " << o.seed << '\n';
    out << " depth  battles    wins   win %   95 % interval   cycles    damage      money        exp   items\n";
    char line[200];
    for (const DepthFigures& d : f) {
        // Without this the row would show averages of 0 as if battles had been fought.
        if (d.battles == 0) {
            out << std::setw(6) << d.depth << "  no battle opened\n";
            continue;
        }
        // snprintf stops at the end of the buffer, so very large figures would shorten the row
        // instead of writing past it.
        std::snprintf(line, sizeof line, "%6d %8d %7d %7.1f  [%5.1f, %5.1f] %8.2f %9.1f %10.1f %10.1f %7.3f\n", d.depth,
                      d.battles, d.wins, 100 * d.rate, 100 * d.low, 100 * d.high, d.cycles, d.damage, d.money, d.exp,
                      d.items);
        out << line;
    }
}

// Returns 2 for wrong arguments and 1 when the content, the save or the run fails. Figures go to
// standard output and messages to standard error, so the output can be piped.
int simulateMain(const std::vector<std::string>& args, const std::string& contentDir) {
    SimOptions o;
    try {
        o = parseSimOptions(args);
    } catch (const UsageError& e) {
        std::cerr << "yoimachi: " << e.what() << "\n\n" << simUsage();
        return 2;
    }
    if (o.help) {
        std::cout << simUsage();
        return 0;
    }
    GameContent content;
    if (auto problems = loadGameContent(contentDir, content); !problems.empty()) {
        for (const Problem& p : problems) std::cerr << p.text() << '\n';
        std::cerr << "yoimachi: " << problems.size() << " problem(s) in the content at " << contentDir << '\n';
        return 1;
    }
    platform::MemoryKvStore save;
    try {
        if (!o.save.empty()) {
            // A game is built here just for its start-up log and then dropped; the simulation
            // builds its own from the same save.
            readSave(o.save, save);
            // The save's damage is told as the game would tell it at its start, before any figure.
            for (const std::string& line : SimGame(o, content, save).startLog())
                if (line.rfind("save: ", 0) == 0) std::cerr << "yoimachi: " << o.save << ": " << line << '\n';
        }
    } catch (const std::exception& e) {
        std::cerr << "yoimachi: " << e.what() << '\n';
        return 1;
    }
    // Stays empty when standard error is not a terminal, and simulate then plays without drawing,
    // which keeps the carriage returns out of log files.
    std::function<void(long, long)> bar;
    if (isatty(STDERR_FILENO))
        bar = [](long done, long total) {
            // 250 of 1000 battles fill 10 of the 40 places. The maximum guards against dividing by
            // zero.
            const int width = 40, filled = int(width * done / std::max(total, 1L));
            std::fprintf(stderr, "\r[%s%s] %ld/%ld", std::string(std::size_t(filled), '#').c_str(),
                         std::string(std::size_t(width - filled), ' ').c_str(), done, total);
            if (done == total) std::fputs("\r\033[K", stderr);
            std::fflush(stderr);
        };
    try {
        // The combination is tested first, since either of the later branches would also match it
        // and print the wrong report.
        if (o.campaignDays > 0 && o.quests) {
            printArrivalQuests(questsAtArrival(o, content, save), o.json, std::cout);
        } else if (o.campaignDays > 0) {
            std::vector<CampaignEvent> events;
            const auto days = campaign(o, content, save, events);
            // A campaign without days has no last day to ask, so its length is taken as 0 hours.
            const Pacing p = pacing(events, days.empty() ? 0.0 : days.back().hours);
            if (o.json) {
                printCampaignJson(days, events, o.pacing ? &p : nullptr, std::cout);
            } else {
                printCampaign(days, events, std::cout);
                if (o.pacing) printPacing(p, std::cout);
            }
        } else if (o.quests) {
            printQuests(questLines(o, content, save), std::cout);
        } else {
            printFigures(o, simulate(o, content, save, bar), std::cout);
        }
    } catch (const std::exception& e) {
        std::cerr << "yoimachi: " << e.what() << '\n';
        return 1;
    }
    return 0;
}

}  // namespace yoi::app
