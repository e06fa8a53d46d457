// The campaign: a person's days played by the real rules on one game scene, with a clock of play time,
// and every first it meets on the way.
#include "app/campaign.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <ostream>
#include <functional>
#include <set>
#include <tuple>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "app/campaign_walk.h"
#include "app/quests.h"
#include "battle/battle.h"
#include "battle/tables.h"
#include "core/ids.h"
#include "core/main.h"
#include "field/eve.h"
#include "field/field.h"
#include "field/maps.h"
#include "field/maps_data.h"
#include "field/tower.h"
#include "game/game_content.h"
#include "growth/charaste.h"
#include "growth/growth.h"
#include "growth/store.h"
#include "persistence/keys.h"
#include "platform/kvstore.h"
#include "platform/random.h"
#include "platform/savelock.h"

namespace yoi::app {

namespace {

// The play clock: what a player spends on each thing, in seconds. Walking is timed by the maps' paths.
constexpr double kDaySeconds = 3600;   // one hour of play a day
constexpr double kBattleSeconds = 8;   // opening and closing a battle
constexpr double kCycleSeconds = 6;    // choosing the commands and clicking through one cycle
constexpr double kPageSeconds = 4;     // reading a story page the first time (a known one: a second)
constexpr double kMenuSeconds = 20;    // a visit to the formation, forge or level-up screens
constexpr double kFloorFallback = 10;  // a floor whose stairs the path search cannot find
constexpr int kFramesPerSecond = 60;   // the step counter counts frames of walking
constexpr float kTurnBack = 0.3f;      // a trip turns back when someone is below this share of their HP
constexpr float kHealTo = 0.6f;        // healing items are used up to this share
constexpr int kDangoStock = 30;        // strawberry dango kept for the trips, when money allows
constexpr int kGachaCost = 10;         // coins a draw
constexpr int kExplored = 30;          // a dungeon is left for the next once this floor is reached
constexpr int kFirstCap = 10;          // how deep a new dungeon's first trips go
constexpr int kCapStep = 5;            // a trip that reached its cap without a defeat goes this much deeper
constexpr int kBarriers = 16;
constexpr int kBooth = 881, kDangoStall = 880;
constexpr int kCounterMap = 23;  // the level-up counter

// The dungeons in the order the roads meet them: the near ones by the region their foes come from, then
// the far areas. The way to each door is the maps' (the barriers on it included).
constexpr int kDungeons[] = {201, 121, 101, 213, 225, 105, 109, 113, 117, 129, 125, 133, 137, 141, 145, 149,
                             153, 157, 240, 248, 252, 244, 256, 260, 264, 268, 272, 276, 280, 284, 288, 292};

bool up(const main& m, int c) { return c > 0 && m.cnhp[std::size_t(c)] + m.chpup[std::size_t(c)] > 0; }
float hpShare(const main& m, int c) {
    const auto i = std::size_t(c);
    const float max = m.chp[i] + m.chpup[i];
    return max > 0 ? (m.cnhp[i] + m.chpup[i]) / max : 0.0f;
}

bool tired(const main& m) {
    for (int s = 1; s <= 5; ++s) {
        const int c = m.mno[std::size_t(s)];
        if (c > 0 && (!up(m, c) || hpShare(m, c) < kTurnBack)) return true;
    }
    return false;
}

int leaderLevel(const main& m) { return m.mno[1] > 0 ? m.clv1[std::size_t(m.mno[1])] : 0; }

// The band of floors a dungeon's line-up and backdrop change at.
int bandOf(int floor) { return floor >= 50 ? 50 : floor >= 30 ? 30 : floor >= 10 ? 10 : 1; }
std::string bandName(int band) {
    return band == 50 ? "floors 50+" : band == 30 ? "floors 30-49" : band == 10 ? "floors 10-29" : "floors 1-9";
}

// The barriers that ask for a party of one kind, and the kind.
bool ofKind(const charaste& cs, int barrier, int c) {
    const auto i = std::size_t(c);
    const std::string& r = cs.csyu[i];
    switch (barrier) {
        case 5: return cs.czoku[i] == 5;
        case 6: return cs.czoku[i] == 1;
        case 8: return cs.czoku[i] == 3;
        case 9: return cs.czoku[i] == 4;
        case 11: return r == "神" || r == "霊" || r == "人・霊";
        case 13: return r == "人";
        case 14: return r == "魔" || r == "妖怪" || r == "妖精";
        default: return false;
    }
}
bool asksForKind(int b) { return b == 5 || b == 6 || b == 8 || b == 9 || b == 11 || b == 13 || b == 14; }

enum class Floor { Stairs, Lost, Spent };  // reached the stairs; a defeat; someone low and nothing to heal

class Player {
public:
    Player(const SimOptions& o, const GameContent& content, const platform::MemoryKvStore& save,
           std::vector<CampaignEvent>& events, std::map<int, platform::MemoryKvStore>* boards)
        : o_(o), content_(content), game_(o, content, save), events_(events), boardSaves_(boards) {
        game_.dice().seed(o.seed);
        game_.noteCasts(&casts_);
        SimOptions q = o;
        q.battles = 1;
        q.jobs = 1;
        for (const QuestLine& l : questLines(q, content, save))
            if (l.battleK && battleClears(l)) quests_.push_back(l);
    }

    CampaignDay day(int d) {
        main& m = game_.game();
        day_ = d;
        clock_ = 0;
        dayDeepest_ = 0;
        tripsToday_ = 0;
        // A new day's start: the daily reset, and the counters that are never saved start at 0.
        std::fill(m.dquestc.begin(), m.dquestc.end(), 0);
        std::fill(m.dquestct.begin(), m.dquestct.end(), 0);
        home();
        lookAround(kDaySeconds / 4);
        nextFrontier();
        stockUp();
        doQuests();
        climbTower();
        while (clock_ < kDaySeconds) trip();
        lookAround(0);  // what today's levels, money and coins opened
        forge();
        buyLevels();
        strongestFive();
        wearBest();
        spendPoints();
        gacha();
        hours_ += clock_ / 3600;
        CampaignDay out;
        out.day = d;
        out.hours = hours_;
        out.level = leaderLevel(m);
        out.dungeon = kDungeons[dungeon_];
        out.deepest = dayDeepest_;
        out.tower = m.dan + 1 + 7 * m.danlv;
        out.money = m.money;
        out.coins = m.coin;
        out.quests = cleared_;
        out.battles = battles_;
        out.wins = wins_;
        out.forged = enhanced_;
        out.bought = bought_;
        out.trained = trained_;
        return out;
    }

    // The game as the last day left it, in a new save file.
    void saveTo(const std::string& path) {
        if (platform::inspectSave(path) != platform::SaveFileKind::Absent)
            throw std::runtime_error("the campaign does not write over " + path + ": it exists");
        main& m = game_.game();
        maptrans(m, maps::kHome, 0, 0);  // saves into the scene's own store
        platform::SaveLock lock(path);
        bool whole = false;
        try {
            std::unique_ptr<platform::KvStore> kv = platform::openSqliteStore(path);
            platform::KvStore& from = game_.store();
            kv->begin();
            for (const char* key : keys::kAll) {
                switch (from.kind(key)) {
                    case platform::KvKind::Int: kv->setInt(key, from.getInt(key, 0)); break;
                    case platform::KvKind::String: kv->setString(key, from.getString(key, "")); break;
                    default: break;
                }
            }
            kv->commit();
            whole = !kv->unsaved();
        } catch (const std::exception&) {
        }
        if (!whole) {
            // The file is new: half of one is no save, so none is left.
            std::error_code ec;
            for (const char* end : {"", "-wal", "-shm", "-journal"}) std::filesystem::remove(path + end, ec);
            throw std::runtime_error("the campaign's save " + path + " could not be written; no file is left");
        }
    }

private:
    // A quest its own battle clears: its proof comes from that battle's spoils, or its counter from winning it.
    static bool battleClears(const QuestLine& l) {
        for (const std::string& s : l.sources)
            if (s.find("story " + std::to_string(l.story) + "'s battle") != std::string::npos) return true;
        return false;
    }

    const MapsContent& maps() const { return *content_.maps; }
    const charaste& cs() { return *game_.game().cs; }

    void reached(const char* kind, const std::string& what) {
        if (!noted_.insert(what).second) return;
        events_.push_back({kind, what, day_, hours_ + clock_ / 3600, leaderLevel(game_.game())});
    }

    void seeMap(int n) {
        const auto& all = maps().maps;
        const std::string name =
            n >= 0 && std::size_t(n) < all.size() && all[std::size_t(n)] ? all[std::size_t(n)]->name : "";
        reached("map", "map " + std::to_string(n) + (name.empty() ? "" : " " + name));
    }

    void story(int n) {
        const StoryScript* sc = content_.stories.find(n);
        const double pages = sc ? double(sc->pages.size()) : 1.0;
        if (seenStories_.insert(n).second) {
            clock_ += pages * kPageSeconds;
            reached("story", "story " + std::to_string(n));
        } else {
            clock_ += pages;
        }
    }

    // Walks from home to a place and back (the way back is the way there: fixed maps have no return button).
    void walkThere(const Place& p, bool back = true) {
        clock_ += p.seconds * (back ? 2 : 1) + kMapChange * double(p.maps.size() - 1) * (back ? 1 : 0);
        for (int n : p.maps) seeMap(n);
    }

    void home() {
        main& m = game_.game();
        maptrans(m, maps::kHome, 0, 0);  // off a dungeon: everyone healed
        game_.settle();
    }

    // Whether barrier k lets the heroine through now, with a party of its kind formed at it if it asks for one.
    bool passable(int k) {
        main& m = game_.game();
        if (barrierOpen(m, cs(), k)) return true;
        if (!asksForKind(k)) return false;
        const auto keep = m.mno;
        const bool ok = formKind(k) && barrierOpen(m, cs(), k);
        m.mno = keep;
        return ok;
    }

    // The party of barrier k's kind: its highest level member leads, the next four follow.
    bool formKind(int k) {
        main& m = game_.game();
        std::vector<int> kind;
        for (int c = 1; c < charaste::kChars; ++c)
            if (!cs().cname[std::size_t(c)].empty() && ofKind(cs(), k, c)) kind.push_back(c);
        if (kind.size() < 5) return false;
        std::stable_sort(kind.begin(), kind.end(),
                         [&](int a, int b) { return m.clv[std::size_t(a)] > m.clv[std::size_t(b)]; });
        for (int s = 1; s <= 5; ++s) m.mno[std::size_t(s)] = kind[std::size_t(s - 1)];
        return true;
    }

    // The walks for a set of open barriers, worked out once per set.
    const Walks& walksWith(const std::function<bool(int)>& open) {
        unsigned mask = 0;
        for (int k = 1; k <= kBarriers; ++k) mask |= open(k) ? 1u << k : 0u;
        auto it = walkCache_.find(mask);
        if (it == walkCache_.end())
            it = walkCache_.emplace(mask, walkFromHome(maps(), [mask](int k) { return (mask >> k & 1u) != 0; })).first;
        return it->second;
    }
    std::function<bool(int)> passing() {
        return [this](int k) { return passable(k); };
    }

    // The roads as they stand, and whatever new lies along them, nearest first, while the clock is below
    // `until`: maps, their stories, boards; and the barriers that now let her through.
    void lookAround(double until) {
        walks_ = walksWith(passing());
        bool more = false;
        for (const auto& [k, p] : walks_.barriers) {
            if (!passable(k) || opened_.count(k)) continue;
            opened_.insert(k);
            walkThere(p);
            if (asksForKind(k)) clock_ += 2 * kMenuSeconds;  // the party of its kind, and back
            reached("barrier", "barrier " + std::to_string(k) + " opens");
            more = true;
        }
        if (more) walks_ = walksWith(passing());
        wanted_.clear();
        for (const auto& [k, p] : walks_.barriers) {
            if (passable(k)) continue;
            const Walks& beyond = walksWith([&, barrier = k](int b) { return b == barrier || passable(b); });
            if (beyond.doors.size() > walks_.doors.size() || beyond.maps.size() > walks_.maps.size()) wanted_.insert(k);
        }
        struct New {
            double seconds;
            int kind, n;  // 0 map, 1 story, 2 board
        };
        std::vector<New> news;
        for (const auto& [n, p] : walks_.maps)
            if (!seenMaps_.count(n)) news.push_back({p.seconds, 0, n});
        for (const auto& [n, p] : walks_.stories)
            if (!seenStories_.count(n) && content_.stories.find(n)) news.push_back({p.seconds, 1, n});
        for (const auto& [n, p] : walks_.boards)
            if (!seenBoards_.count(n)) news.push_back({p.seconds, 2, n});
        std::stable_sort(news.begin(), news.end(), [](const New& a, const New& b) { return a.seconds < b.seconds; });
        for (const New& e : news) {
            if (clock_ >= until) break;
            if (e.kind == 0) {
                if (!seenMaps_.insert(e.n).second) continue;
                walkThere(walks_.maps.at(e.n));
            } else if (e.kind == 1) {
                if (seenStories_.count(e.n)) continue;
                walkThere(walks_.stories.at(e.n));
                story(e.n);
            } else {
                if (!seenBoards_.insert(e.n).second) continue;
                walkThere(walks_.boards.at(e.n));
                reached("board", "quest board " + std::to_string(e.n));
                if (boardSaves_) {
                    main& m = game_.game();
                    maptrans(m, maps::kHome, 0, 0);  // saves into the scene's own store
                    (*boardSaves_)[e.n] = game_.store();
                }
            }
        }
    }

    bool fight() {
        main& m = game_.game();
        for (int s = 1; s <= 3; ++s)
            if (const int e = m.eno[std::size_t(s)]; e > 0 && !m.cs->ename[std::size_t(e)].empty())
                reached("enemy", "enemy " + std::to_string(e) + " " + m.cs->ename[std::size_t(e)]);
        casts_.clear();
        const BattleResult r = game_.fight(o_.policy);
        for (int n : casts_) reached("spell", "spell card " + std::to_string(n));
        clock_ += kBattleSeconds + kCycleSeconds * r.cycles;
        tripExp_ += r.exp;
        ++battles_;
        wins_ += r.won;
        lvcatchup(m);  // the roster's catch-up: the levels the victory did not give
        for (int lv : {10, 20, 50, 100, 200, 500, 1000, 2000, 5000, 10000})
            if (leaderLevel(m) >= lv) reached("level", "leader level " + std::to_string(lv));
        return r.won;
    }

    // Strawberry dango from the stall for the trips, with a tenth of the money at most.
    void stockUp() {
        main& m = game_.game();
        auto stall = walks_.counters.find(kDangoStall);
        if (stall == walks_.counters.end() || m.itemno[4] >= kDangoStock / 2 || m.money < 10 * kDangoPrice * 10) return;
        walkThere(stall->second);
        while (m.itemno[4] < kDangoStock && m.money >= 10 * kDangoPrice && dangobuy(m, 4)) {
        }
    }

    // Healing items on whoever is low; false when someone stays below the turn-back share.
    bool heal() {
        main& m = game_.game();
        for (int s = 1; s <= 5; ++s) {
            const int c = m.mno[std::size_t(s)];
            if (c <= 0) continue;
            if (!up(m, c) && !itemuse(m, 3, s)) continue;
            while (hpShare(m, c) < kHealTo && (itemuse(m, 1, s) || itemuse(m, 4, s))) ++itemsUsed_;
        }
        return !tired(m);
    }

    void doQuests() {
        main& m = game_.game();
        std::map<int, std::vector<const QuestLine*>> byBoard;
        for (const QuestLine& l : quests_)
            if (seenBoards_.count(l.board) && walks_.boards.count(l.board)) byBoard[l.board].push_back(&l);
        for (const auto& [b, lines] : byBoard) {
            if (clock_ >= kDaySeconds / 2) break;
            bool walked = false;
            for (const QuestLine* lp : lines) {
                const QuestLine& l = *lp;
                // A lost quest battle is tried again once the leader has grown a tenth.
                if (m.dquestc[std::size_t(l.quest)] != 0 || leaderLevel(m) < retryAt_[l.quest]) continue;
                if (!walked) walkThere(walks_.boards.at(b)), walked = true;
                m.mapno = l.map;  // the board's place: spoils and milestones look at it
                m.queno = l.story;
                story(l.story);
                enemyon2(*m.cs, l.battleK, l.battleP);
                enemyon2(m);
                const bool won = fight();
                if (!won) retryAt_[l.quest] = leaderLevel(m) + std::max(1, leaderLevel(m) / 10);
                const int stock = m.itemno[std::size_t(l.item)];
                const bool ready =
                    l.quest <= 99 ? stock >= l.count : stock >= l.count || m.dquestct[std::size_t(l.quest)] > 0;
                if (won && ready) {
                    m.coin += l.coins;
                    m.itemno[std::size_t(l.item)] -= l.count;
                    m.money += float(l.money);
                    m.dquestc[std::size_t(l.quest)] = 1;
                    m.dquestlv[std::size_t(l.quest)] += 1;
                    ++cleared_;
                    reached("quest", "quest " + std::to_string(l.quest) + " cleared");
                }
                home();
            }
        }
    }

    void climbTower() {
        main& m = game_.game();
        auto door = walks_.doors.find(maps::kTowerFirst);
        if (door == walks_.doors.end() || leaderLevel(m) < towerRetryAt_) return;
        walkThere(door->second, false);
        if (m.danon != 0) towerup(m);  // yesterday's floor was won: on to the next
        m.mapno = maps::kTowerFirst + m.dan;
        seeMap(m.mapno);
        towerbattle(m);
        if (fight()) {
            reached("tower",
                    "tower lap " + std::to_string(m.danlv + 1) + " floor " + std::to_string(m.dan + 1) + " won");
            towerreward(m);
        } else {
            towerRetryAt_ = leaderLevel(m) + std::max(1, leaderLevel(m) / 20);
        }
        home();  // the tower's return button
    }

    // Walks a floor from (x, y) to its stairs, meeting what the step counter brings.
    Floor walkFloor(int base, float& x, float& y) {
        main& m = game_.game();
        const auto key = std::make_tuple(m.mapno, x, y);
        auto it = floors_.find(key);
        if (it == floors_.end()) {
            float ax = 0, ay = 0;
            const double w = walkToExit(maps(), m.mapno, x, y, base, ax, ay);
            it = floors_.emplace(key, std::make_tuple(w, ax, ay)).first;
        }
        auto [walk, ax, ay] = it->second;
        if (walk < 0) walk = kFloorFallback;
        clock_ += walk;
        x = ax, y = ay;
        // The step counter: every frame of walking counts; at 401 a roll, then every 151, 39 % each.
        long frames = long(walk * kFramesPerSecond);
        platform::Random& dice = game_.dice();
        for (;;) {
            const long need = 401 - encount_;
            if (frames < need) {
                encount_ += frames;
                return Floor::Stairs;
            }
            frames -= need;
            encount_ = 250;
            if (dice.range(0, 99) <= 60) continue;
            encount_ = 0;
            if (!enemyon(m)) continue;
            if (!fight()) return Floor::Lost;  // a defeat ends the trip at home
            if (tired(m) && !heal()) return Floor::Spent;
        }
    }

    // The day's first trip goes to the newest dungeon; the others to whichever dungeon paid the most levels
    // an hour on its last trip (the newest one, untried, is worth a try).
    int pickDungeon() {
        const int frontier = kDungeons[dungeon_];
        if (tripsToday_ == 0 || !rate_.count(frontier)) return frontier;
        int best = frontier;
        for (const auto& [base, rate] : rate_)
            if (walks_.doors.count(base) && rate > rate_[best]) best = base;
        return best;
    }

    void trip() {
        main& m = game_.game();
        const int base = pickDungeon();
        ++tripsToday_;
        const double start = clock_;
        const int startLevel = std::max(1, leaderLevel(m));
        tripExp_ = 0;
        auto door = walks_.doors.find(base);
        if (door == walks_.doors.end()) {  // cannot happen for the dungeon in hand; stop the day
            clock_ = kDaySeconds;
            return;
        }
        walkThere(door->second, false);
        int& cap = caps_.try_emplace(base, kFirstCap).first->second;
        float x = door->second.x, y = door->second.y;
        Floor end = Floor::Stairs;
        int floor = 0;
        for (;;) {
            maptrans(m, base, x, y);  // the next floor (the first from outside)
            clock_ += kMapChange;
            floor = m.danjon;
            seeMap(m.mapno);
            reached("area", "area " + std::to_string(base) + " " + bandName(bandOf(floor)));
            if (floor % 10 == 0)
                reached("floor", "dungeon " + std::to_string(base) + " floor " + std::to_string(floor));
            deepest_[base] = std::max(deepest_[base], floor);
            dayDeepest_ = std::max(dayDeepest_, floor);
            if ((end = walkFloor(base, x, y)) != Floor::Stairs) break;
            if (floor >= cap || clock_ >= kDaySeconds) break;
        }
        // A defeat holds the trips above its floor, a retreat at low HP at it, until the party has grown;
        // a trip that reached its cap whole goes deeper next time.
        if (end != Floor::Stairs) {
            cap = std::max(kCapStep, std::min(cap, end == Floor::Lost ? floor - 1 : floor));
            growAt_[base] = leaderLevel(m) + std::max(2, leaderLevel(m) / 20);
        } else if (floor >= cap && leaderLevel(m) >= growAt_[base]) {
            cap += kCapStep;
        }
        home();
        if (clock_ > start) rate_[base] = tripExp_ / (10.0 * startLevel) / (clock_ - start);
        nextFrontier();
    }

    // The newest dungeon: of those whose door the roads reach and whose floor 30 is not, one never tried
    // (the first in the roads' order), else the one that paid the most on its last trip.
    void nextFrontier() {
        int pick = -1;
        for (int next = 0; next < int(std::size(kDungeons)); ++next) {
            const int base = kDungeons[next];
            if (!walks_.doors.count(base) || deepest_[base] >= kExplored) continue;
            if (!rate_.count(base)) {
                pick = next;
                break;
            }
            if (pick < 0 || rate_[base] > rate_[kDungeons[pick]]) pick = next;
        }
        if (pick < 0) return;
        if (pick != dungeon_ && !entered_.count(kDungeons[pick]))
            reached("dungeon", "dungeon " + std::to_string(kDungeons[pick]) + " entered");
        entered_.insert(kDungeons[pick]);
        dungeon_ = pick;
    }

    // The forge while the money lasts: the stored piece of the highest bonus that has a material (another
    // stored piece at least as rare), enhanced with the weakest such material.
    void forge() {
        main& m = game_.game();
        const charaste* c = m.cs;
        auto bonus = [&](int q) { return soubibonus(*c, m.soubino[std::size_t(q)], m.soubilv[std::size_t(q)]); };
        for (int rounds = 0; rounds < kSoubiSlots; ++rounds) {
            int piece = 0, material = 0;
            for (int p = 1; p <= kSoubiSlots; ++p) {
                if (m.soubino[std::size_t(p)] <= 0 || (piece && bonus(p) <= bonus(piece))) continue;
                int weakest = 0;
                for (int q = 1; q <= kSoubiSlots; ++q)
                    if (q != p && m.soubino[std::size_t(q)] > 0 &&
                        growth::rarityOf(c, m.soubino[std::size_t(q)]) >=
                            growth::rarityOf(c, m.soubino[std::size_t(p)]) &&
                        (weakest == 0 || bonus(q) < bonus(weakest)))
                        weakest = q;
                if (weakest) piece = p, material = weakest;
            }
            if (!piece || m.money < float(kyoukahi(m, piece))) break;
            m.selectb3 = m.selectb4 = 0;
            soubipick(m, piece);
            soubipick(m, material);
            if (!kyouka(m)) break;
            ++enhanced_;
        }
        m.selectb3 = m.selectb4 = 0;
        m.menu = menus::kField;
    }

    // Money kept back for the money barriers the roads reach and that are not yet passed.
    // (a barrier wanted for what lies beyond it, or one passed, which must be passed again each time).
    bool keeping(int k) const { return wanted_.count(k) || opened_.count(k); }
    float reserve() const { return keeping(7) ? 50000000.0f : keeping(2) ? 5000000.0f : 0.0f; }
    int coinReserve() const { return keeping(6) ? 100000 : keeping(3) ? 10000 : 0; }

    // What a member-level cost at the booth's last battle, its pay taken off the fee (untried: worth a try).
    double boothCostPerLevel() const { return boothTried_ ? boothNet_ / std::max(boothLevels_, 1e-3) : 0.0; }

    // The money above the reserve buys levels: at the booth while it is the better buy than the counter's
    // price for the lowest member, else at the counter, the lowest member first.
    void buyLevels() {
        main& m = game_.game();
        const float keep = reserve();
        auto booth = walks_.counters.find(kBooth);
        auto counter = walks_.maps.find(kCounterMap);
        bool atBooth = false, atCounter = false;
        for (int guard = 0; guard < 100000; ++guard) {
            int low = 0;
            for (int s = 1; s <= 5; ++s)
                if (const int c = m.mno[std::size_t(s)];
                    c > 0 && (low == 0 || m.clv1[std::size_t(c)] < m.clv1[std::size_t(low)]))
                    low = c;
            if (low == 0) break;
            const double counterPrice = double(lvupprice(m, low));
            if (booth != walks_.counters.end() && double(trainingprice(m)) <= double(m.money - keep) &&
                boothCostPerLevel() < counterPrice) {
                if (!atBooth) walkThere(booth->second), atBooth = true;
                const int members = [&] {
                    int n = 0;
                    for (int s = 1; s <= 5; ++s) n += m.mno[std::size_t(s)] > 0;
                    return n;
                }();
                std::array<int, 6> lv0{};
                for (int s = 1; s <= 5; ++s)
                    lv0[std::size_t(s)] = m.mno[std::size_t(s)] > 0 ? m.clv1[std::size_t(m.mno[std::size_t(s)])] : 0;
                std::array<float, 6> exp0{};
                for (int s = 1; s <= 5; ++s)
                    exp0[std::size_t(s)] = m.mno[std::size_t(s)] > 0 ? m.cexp[std::size_t(m.mno[std::size_t(s)])] : 0;
                m.mise = kBooth;
                const double fee = double(trainingprice(m));
                if (!trainingon(m)) break;
                seeEnemies();
                casts_.clear();
                const BattleResult r = game_.fight(o_.policy);
                for (int n : casts_) reached("spell", "spell card " + std::to_string(n));
                clock_ += kBattleSeconds + kCycleSeconds * r.cycles;
                ++trained_;
                // Levels it gave the party: whole levels gained plus the experience toward the next.
                double levels = 0;
                for (int s = 1; s <= 5; ++s) {
                    const int c = m.mno[std::size_t(s)];
                    if (c <= 0) continue;
                    levels += double(m.clv1[std::size_t(c)] - lv0[std::size_t(s)]) +
                              double(m.cexp[std::size_t(c)] - exp0[std::size_t(s)]) /
                                  (10.0 * std::max(1, m.clv1[std::size_t(c)]));
                }
                lvcatchup(m);
                boothTried_ = true;
                boothLevels_ = r.won ? levels : 0.0;
                boothNet_ = fee - double(r.money);
                (void)members;
                home();
                continue;
            }
            if (counter == walks_.maps.end() || m.money - keep < float(counterPrice)) break;
            if (!atCounter) walkThere(counter->second), clock_ += kMenuSeconds, atCounter = true;
            if (!lvupbuy(m, low)) break;
            ++bought_;
        }
        m.mise = 0;
        for (int s = 1; s <= 5; ++s)
            if (const int c = m.mno[std::size_t(s)]; c > 0) steup(m, c, s), soubisteup(m, c);
    }

    void seeEnemies() {
        main& m = game_.game();
        for (int s = 1; s <= 3; ++s)
            if (const int e = m.eno[std::size_t(s)]; e > 0 && !m.cs->ename[std::size_t(e)].empty())
                reached("enemy", "enemy " + std::to_string(e) + " " + m.cs->ename[std::size_t(e)]);
    }

    // What a member is worth in battle with what it wears: its live attack, defence, agility and a tenth of
    // its HP, after the real statistics refresh.
    static float worth(main& m, int c, int s) {
        steup(m, c, s);
        soubisteup(m, c);
        const auto i = std::size_t(c);
        return m.catk[i] + m.catkup[i] + m.cdef[i] + m.cdefup[i] + 0.5f * (m.cagi[i] + m.cagiup[i]) +
               0.1f * (m.chp[i] + m.chpup[i]);
    }

    // The five of the roster worth most lead the party, the highest level first (the leader's level is
    // the one the barriers and the deep floors read).
    void strongestFive() {
        main& m = game_.game();
        std::vector<std::pair<float, int>> roster;
        for (int c = 1; c < charaste::kChars; ++c) {
            if (cs().cname[std::size_t(c)].empty()) continue;
            ste2(m, c);
            roster.push_back({worth(m, c, 1), c});
        }
        std::stable_sort(roster.begin(), roster.end(), [](auto& a, auto& b) { return a.first > b.first; });
        std::vector<int> five;
        for (std::size_t k = 0; k < roster.size() && five.size() < 5; ++k) five.push_back(roster[k].second);
        std::stable_sort(five.begin(), five.end(),
                         [&](int a, int b) { return m.clv1[std::size_t(a)] > m.clv1[std::size_t(b)]; });
        const auto was = m.mno;
        for (int s = 1; s <= 5; ++s) m.mno[std::size_t(s)] = s <= int(five.size()) ? five[std::size_t(s - 1)] : 0;
        if (m.mno != was) {
            clock_ += kMenuSeconds;
            ++changes_;
        }
        for (int s = 1; s <= 5; ++s)
            if (const int c = m.mno[std::size_t(s)]; c > 0) steup(m, c, s), soubisteup(m, c);
    }

    // Each slot of each member takes the store's piece that makes the member worth most, if any beats the
    // piece worn.
    void wearBest() {
        main& m = game_.game();
        for (int s = 1; s <= 5; ++s) {
            const int c = m.mno[std::size_t(s)];
            if (c <= 0) continue;
            for (int k = 1; k <= 5; ++k) {
                const auto slot = std::size_t(6 * c - 6 + k);
                const int worn = m.csoubi[slot], wornLv = m.csoubilv[slot];
                float bestWorth = worth(m, c, s);
                int best = 0;
                for (int q = 1; q <= kSoubiSlots; ++q) {
                    if (m.soubino[std::size_t(q)] <= 0) continue;
                    m.csoubi[slot] = m.soubino[std::size_t(q)];
                    m.csoubilv[slot] = m.soubilv[std::size_t(q)];
                    if (const float w = worth(m, c, s); w > bestWorth) bestWorth = w, best = q;
                    m.csoubi[slot] = worn;
                    m.csoubilv[slot] = wornLv;
                }
                if (best == 0) continue;
                const int piece = m.soubino[std::size_t(best)], pieceLv = m.soubilv[std::size_t(best)];
                if (worn > 0) {
                    m.soubino[std::size_t(best)] = worn;  // the two change places
                    m.soubilv[std::size_t(best)] = wornLv;
                } else {
                    m.soubino[std::size_t(best)] = 0;
                }
                m.csoubi[slot] = piece;
                m.csoubilv[slot] = pieceLv;
            }
            worth(m, c, s);
        }
    }

    // Every point into the member's strongest card that a battle casts.
    void spendPoints() {
        main& m = game_.game();
        for (int s = 1; s <= 5; ++s) {
            const int c = m.mno[std::size_t(s)];
            if (c <= 0) continue;
            int best = 0;
            for (int k = 1; k <= 4; ++k) {
                const int n = 6 * c - 6 + k;
                if (battle::isStrike(n) && (best == 0 || m.skillap[std::size_t(n)] > m.skillap[std::size_t(best)]))
                    best = n;
            }
            while (best && m.csp[std::size_t(c)] >= 1 && specaup(m, c, best)) {
            }
        }
        specalv(m);
        mset(m);
    }

    // Coins above the barriers' reserve go to the banner of the leader's circle; every draw boosts one of
    // its characters.
    void gacha() {
        main& m = game_.game();
        int banner = 0, first = 0, last = 0;
        for (int g = 0; g < kGatyaBanners; ++g)
            if (gatyarange(g, first, last) && m.mno[1] >= first && m.mno[1] <= last) banner = g;
        const int keep = coinReserve();
        while (m.coin - keep >= kGachaCost) {
            m.coin -= kGachaCost;
            gatya(m, banner);
        }
        for (int c = 1; c < charaste::kChars; ++c) ste2(m, c);
    }

    const SimOptions& o_;
    const GameContent& content_;
    SimGame game_;
    std::vector<CampaignEvent>& events_;
    std::map<int, platform::MemoryKvStore>* boardSaves_;
    std::vector<QuestLine> quests_;
    Walks walks_;
    std::vector<int> casts_;
    std::set<std::string> noted_;
    std::set<int> seenMaps_, seenStories_, seenBoards_, opened_, wanted_, entered_;
    std::map<int, int> caps_, deepest_, growAt_, retryAt_;
    std::map<unsigned, Walks> walkCache_;
    std::map<std::tuple<int, float, float>, std::tuple<double, float, float>> floors_;  // a floor's way to its stairs
    std::map<int, double> rate_;  // by dungeon: member-levels a second its last trip paid
    double tripExp_ = 0;
    int tripsToday_ = 0;
    int towerRetryAt_ = 0;
    bool boothTried_ = false;
    double boothLevels_ = 0, boothNet_ = 0;
    double clock_ = 0, hours_ = 0;
    long encount_ = 0;
    int day_ = 0, dungeon_ = 0, dayDeepest_ = 0;
    int cleared_ = 0, battles_ = 0, wins_ = 0, enhanced_ = 0, bought_ = 0, trained_ = 0, itemsUsed_ = 0, changes_ = 0;
};

}  // namespace

bool countsAsFirst(const CampaignEvent& e) {
    static const std::set<std::string> kinds = {"map", "area", "enemy", "spell", "story", "barrier", "tower", "board"};
    return kinds.count(e.kind) != 0;
}

std::vector<CampaignDay> campaign(const SimOptions& o, const GameContent& content, const platform::MemoryKvStore& save,
                                  std::vector<CampaignEvent>& events, std::map<int, platform::MemoryKvStore>* boards) {
    Player p(o, content, save, events, boards);
    std::vector<CampaignDay> days;
    for (int d = 1; d <= o.campaignDays; ++d) days.push_back(p.day(d));
    if (!o.campaignSave.empty()) p.saveTo(o.campaignSave);
    return days;
}

void printCampaign(const std::vector<CampaignDay>& days, const std::vector<CampaignEvent>& events, std::ostream& out) {
    out << "  day  hours  leader lv  dungeon  deepest  tower  battles   won %      money  coins  quests  forged  "
           "bought  trained\n";
    char line[200];
    for (const CampaignDay& d : days) {
        std::snprintf(line, sizeof line, "%5d %6.1f %10d %8d %8d %6d %8d %7.1f %10.0f %6d %7d %7d %7d %8d\n", d.day,
                      d.hours, d.level, d.dungeon, d.deepest, d.tower, d.battles,
                      d.battles ? 100.0 * d.wins / d.battles : 0.0, double(d.money), d.coins, d.quests, d.forged,
                      d.bought, d.trained);
        out << line;
    }
    out << "\nfirst reached                                      day   hours  leader lv\n";
    for (const CampaignEvent& e : events) {
        std::snprintf(line, sizeof line, "%-8s %-40s %5d %7.1f %10d\n", e.kind.c_str(), e.what.c_str(), e.day, e.hours,
                      e.level);
        out << line;
    }
}

Pacing pacing(const std::vector<CampaignEvent>& events, double hours) {
    std::vector<double> at{0.0};
    for (const CampaignEvent& e : events)
        if (countsAsFirst(e)) at.push_back(std::min(e.hours, hours));
    std::sort(at.begin(), at.end());
    at.push_back(hours);
    Pacing p;
    for (std::size_t i = 0; i + 1 < at.size(); ++i)
        if (at[i + 1] - at[i] > p.longest) p.longest = at[i + 1] - at[i], p.gapFrom = at[i], p.gapTo = at[i + 1];
    for (double b = 0; b < hours; b += 10) {
        PacingBand band;
        band.from = b;
        const double e = std::min(b + 10, hours);
        for (std::size_t i = 1; i + 1 < at.size(); ++i) band.firsts += at[i] >= b && at[i] < e;
        for (std::size_t i = 0; i + 1 < at.size(); ++i) {
            const double lo = std::max(at[i], b), hi = std::min(at[i + 1], e);
            if (hi - lo > band.longest) band.longest = hi - lo, band.gapFrom = lo, band.gapTo = hi;
        }
        p.bands.push_back(band);
    }
    return p;
}

void printPacing(const Pacing& p, std::ostream& out) {
    out << "\nhours        firsts  longest stretch without one (h)   from (h)     to (h)\n";
    char line[160];
    for (const PacingBand& b : p.bands) {
        std::snprintf(line, sizeof line, "%5.0f-%-5.0f %7d %33.1f %10.1f %10.1f\n", b.from, b.from + 10, b.firsts,
                      b.longest, b.gapFrom, b.gapTo);
        out << line;
    }
    std::snprintf(line, sizeof line, "longest stretch without a first: %.1f h (from %.1f h to %.1f h)\n", p.longest,
                  p.gapFrom, p.gapTo);
    out << line;
}

void printCampaignJson(const std::vector<CampaignDay>& days, const std::vector<CampaignEvent>& events, const Pacing* p,
                       std::ostream& out) {
    nlohmann::json j;
    j["days"] = nlohmann::json::array();
    for (const CampaignDay& d : days)
        j["days"].push_back({{"day", d.day},
                             {"hours", d.hours},
                             {"level", d.level},
                             {"dungeon", d.dungeon},
                             {"deepest", d.deepest},
                             {"tower", d.tower},
                             {"money", d.money},
                             {"coins", d.coins},
                             {"quests", d.quests},
                             {"battles", d.battles},
                             {"wins", d.wins},
                             {"forged", d.forged},
                             {"bought", d.bought},
                             {"trained", d.trained}});
    j["events"] = nlohmann::json::array();
    for (const CampaignEvent& e : events)
        j["events"].push_back({{"kind", e.kind},
                               {"what", e.what},
                               {"day", e.day},
                               {"hours", e.hours},
                               {"level", e.level},
                               {"first", countsAsFirst(e)}});
    if (p) {
        j["bands"] = nlohmann::json::array();
        for (const PacingBand& b : p->bands)
            j["bands"].push_back({{"from_hours", b.from},
                                  {"firsts", b.firsts},
                                  {"longest_gap_hours", b.longest},
                                  {"gap_from_hours", b.gapFrom},
                                  {"gap_to_hours", b.gapTo}});
        j["longest_gap_hours"] = p->longest;
        j["gap_from_hours"] = p->gapFrom;
        j["gap_to_hours"] = p->gapTo;
    }
    out << j.dump(1) << '\n';
}

std::vector<ArrivalQuest> questsAtArrival(const SimOptions& o, const GameContent& content,
                                          const platform::MemoryKvStore& save) {
    std::vector<CampaignEvent> events;
    std::map<int, platform::MemoryKvStore> boards;
    SimOptions c = o;
    c.campaignSave.clear();
    campaign(c, content, save, events, &boards);
    SimOptions once = o;
    once.battles = 1;
    once.jobs = 1;
    std::vector<ArrivalQuest> out;
    for (const QuestLine& l : questLines(once, content, save)) {
        auto b = boards.find(l.board);
        if (!l.battleK || b == boards.end()) continue;
        ArrivalQuest a;
        a.quest = l.quest, a.board = l.board, a.battleK = l.battleK, a.battleP = l.battleP;
        for (const CampaignEvent& e : events)
            if (e.what == "quest board " + std::to_string(l.board)) a.hours = e.hours, a.level = e.level;
        SimOptions q = o;
        q.party.clear();
        q.level = 0;
        a.f = simulate(q, {SimCase{SimKind::Story, 0, l.battleK, l.battleP, 0}}, content, b->second).front();
        out.push_back(a);
    }
    return out;
}

void printArrivalQuests(const std::vector<ArrivalQuest>& q, bool json, std::ostream& out) {
    if (json) {
        nlohmann::json j = nlohmann::json::array();
        for (const ArrivalQuest& a : q)
            j.push_back({{"quest", a.quest},
                         {"board", a.board},
                         {"battle", std::to_string(a.battleK) + "," + std::to_string(a.battleP)},
                         {"hours", a.hours},
                         {"level", a.level},
                         {"battles", a.f.battles},
                         {"wins", a.f.wins},
                         {"rate", a.f.rate},
                         {"low", a.f.low},
                         {"high", a.f.high}});
        out << j.dump(1) << '\n';
        return;
    }
    out << "quest board  battle     board reached (h)  leader lv  battles   win %   95 % interval\n";
    char line[160];
    int below = 0;
    for (const ArrivalQuest& a : q) {
        const std::string fight = std::to_string(a.battleK) + "," + std::to_string(a.battleP);
        std::snprintf(line, sizeof line, "%5d %5d  %-10s %17.1f %10d %8d %7.1f  [%5.1f, %5.1f]\n", a.quest, a.board,
                      fight.c_str(), a.hours, a.level, a.f.battles, 100 * a.f.rate, 100 * a.f.low, 100 * a.f.high);
        out << line;
        below += a.f.rate < 0.5;
    }
    out << q.size() << " quest battles on the boards reached: " << below << " won less than half the time\n";
}

}  // namespace yoi::app
