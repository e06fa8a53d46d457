// The campaign: a sensible player's days played by the real rules on one game scene, with a clock of play
// time, and when each dungeon floor, tower floor and level is first reached.
#include "app/campaign.h"

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <cstdio>
#include <ostream>

#include "app/quests.h"
#include "battle/battle.h"
#include "battle/tables.h"
#include "core/ids.h"
#include "core/main.h"
#include "field/eve.h"
#include "field/field.h"
#include "field/tower.h"
#include "game/game_content.h"
#include "growth/growth.h"
#include "growth/store.h"
#include "persistence/keys.h"
#include "platform/kvstore.h"
#include "platform/savelock.h"
#include "platform/random.h"

namespace yoi::app {

namespace {

// The play clock: what a player spends on each thing, in seconds.
constexpr double kDaySeconds = 3600;      // one hour of play a day
constexpr double kFloorSeconds = 40;      // walking a dungeon floor to its stairs
constexpr double kBattleSeconds = 8;      // opening and closing a battle
constexpr double kCycleSeconds = 6;       // choosing the commands and clicking through one cycle
constexpr double kTownSeconds = 60;       // going home, or to a board, and back
constexpr float kTurnBack = 0.3f;         // a trip turns back when someone is below this share of their HP
constexpr int kGachaCost = 10;            // coins a draw
constexpr int kDeepest = 30;
constexpr int kBarriers = 16;              // a dungeon is left for the next once this floor is reached

// The dungeons in the order the roads meet them, with the barrier before each door (0: none): the near
// ones by the region their foes come from, then the far areas.
struct Dungeon {
    int base, barrier;
};
constexpr Dungeon kDungeons[] = {
    {201, 0},  {121, 0},  {101, 0},  {213, 0},  {225, 0},  {105, 0},  {109, 0},  {113, 0},  {117, 0},
    {129, 0},  {125, 0},  {133, 0},  {137, 0},  {141, 0},  {145, 0},  {149, 0},  {153, 0},  {157, 0},
    {240, 1},  {248, 2},  {252, 3},  {244, 4},  {256, 5},  {260, 6},  {264, 7},  {268, 8},  {272, 9},
    {276, 10}, {280, 11}, {284, 12}, {288, 13}, {292, 14},
};

bool up(const main& m, int c) { return c > 0 && m.cnhp[std::size_t(c)] + m.chpup[std::size_t(c)] > 0; }

bool tired(const main& m) {
    for (int s = 1; s <= 5; ++s) {
        const int c = m.mno[std::size_t(s)];
        if (c <= 0) continue;
        const float max = m.chp[std::size_t(c)] + m.chpup[std::size_t(c)];
        if (!up(m, c) || m.cnhp[std::size_t(c)] + m.chpup[std::size_t(c)] < kTurnBack * max) return true;
    }
    return false;
}

int leaderLevel(const main& m) { return m.mno[1] > 0 ? m.clv1[std::size_t(m.mno[1])] : 0; }

class Player {
public:
    Player(const SimOptions& o, const GameContent& content, const platform::MemoryKvStore& save, std::vector<CampaignEvent>& events)
        : o_(o), game_(o, content, save), events_(events) {
        game_.dice().seed(o.seed);
        SimOptions q = o;
        q.battles = 1;
        q.jobs = 1;
        for (const QuestLine& l : questLines(q, content, save))
            if (l.battleK && battleClears(l)) quests_.push_back(l);
    }

    CampaignDay day(int d) {
        main& m = game_.game();
        clock_ = 0;
        // A new day's start: the daily reset, and the counters that are never saved start at 0.
        std::fill(m.dquestc.begin(), m.dquestc.end(), 0);
        std::fill(m.dquestct.begin(), m.dquestct.end(), 0);
        home();
        doQuests(d);
        climbTower(d);
        while (clock_ < kDaySeconds) trip(d);
        // Before the coins go into the gacha: two barriers ask for coins.
        for (int k = 1; k <= kBarriers; ++k)
            if (barrierOpen(m, *m.cs, k)) reached(d, "barrier " + std::to_string(k) + " opens");
        forge();
        buyLevels();
        wearBest();
        spendPoints();
        gacha();
        hours_ += clock_ / 3600;
        CampaignDay out;
        out.day = d;
        out.hours = hours_;
        out.level = leaderLevel(m);
        out.dungeon = kDungeons[dungeon_].base;
        out.deepest = deepest_;
        out.tower = m.dan + 1 + 7 * m.danlv;
        out.money = m.money;
        out.coins = m.coin;
        out.quests = cleared_;
        out.battles = battles_;
        out.wins = wins_;
        out.forged = enhanced_;
        out.bought = bought_;
        return out;
    }

    // The game as the last day left it, in a new save file.
    void saveTo(const std::string& path) {
        if (platform::inspectSave(path) != platform::SaveFileKind::Absent)
            throw std::runtime_error("the campaign does not write over " + path + ": it exists");
        main& m = game_.game();
        maptrans(m, maps::kHome, 0, 0);  // saves into the scene's own store
        platform::SaveLock lock(path);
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
        if (kv->unsaved()) throw std::runtime_error("the campaign's save " + path + " could not be written");
    }

private:
    // A quest its own battle clears: its proof comes from that battle's spoils, or its counter from winning it.
    static bool battleClears(const QuestLine& l) {
        for (const std::string& s : l.sources)
            if (s.find("story " + std::to_string(l.story) + "'s battle") != std::string::npos) return true;
        return false;
    }

    void reached(int day, const std::string& what) {
        for (const CampaignEvent& e : events_)
            if (e.what == what) return;
        events_.push_back({what, day, hours_ + clock_ / 3600, leaderLevel(game_.game())});
    }

    void home() {
        main& m = game_.game();
        maptrans(m, maps::kHome, 0, 0);  // off a dungeon: everyone healed
        clock_ += kTownSeconds;
    }

    bool fight(int day) {
        const BattleResult r = game_.fight(o_.policy);
        clock_ += kBattleSeconds + kCycleSeconds * r.cycles;
        ++battles_;
        wins_ += r.won;
        main& m = game_.game();
        lvcatchup(m);  // the roster's catch-up: the levels the victory did not give
        for (int lv : {10, 20, 50, 100, 200, 500, 1000})
            if (leaderLevel(m) >= lv) reached(day, "leader level " + std::to_string(lv));
        return r.won;
    }

    void doQuests(int day) {
        main& m = game_.game();
        for (const QuestLine& l : quests_) {
            if (m.dquestc[std::size_t(l.quest)] != 0 || clock_ >= kDaySeconds / 2) continue;
            m.mapno = l.map;  // the board's place: spoils and milestones look at it
            m.queno = l.story;
            enemyon2(*m.cs, l.battleK, l.battleP);
            enemyon2(m);
            const bool won = fight(day);
            const int stock = m.itemno[std::size_t(l.item)];
            const bool ready = l.quest <= 99 ? stock >= l.count : stock >= l.count || m.dquestct[std::size_t(l.quest)] > 0;
            if (won && ready) {
                m.coin += l.coins;
                m.itemno[std::size_t(l.item)] -= l.count;
                m.money += float(l.money);
                m.dquestc[std::size_t(l.quest)] = 1;
                m.dquestlv[std::size_t(l.quest)] += 1;
                ++cleared_;
                reached(day, "quest " + std::to_string(l.quest) + " cleared");
            }
            home();
        }
    }

    void climbTower(int day) {
        main& m = game_.game();
        if (m.danon != 0) towerup(m);  // yesterday's floor was won: on to the next
        m.mapno = maps::kTowerFirst + m.dan;
        towerbattle(m);
        if (fight(day)) {
            reached(day, "tower lap " + std::to_string(m.danlv + 1) + " floor " + std::to_string(m.dan + 1) + " won");
            towerreward(m);
        }
        home();
    }

    void trip(int day) {
        main& m = game_.game();
        const int base = kDungeons[dungeon_].base;
        for (;;) {
            maptrans(m, base, 0, 0);  // the next floor (the first from outside)
            clock_ += kFloorSeconds;
            const int floor = m.danjon;
            if (floor > deepest_) deepest_ = floor;
            if (floor % 10 == 0) reached(day, "dungeon " + std::to_string(base) + " floor " + std::to_string(floor));
            if (enemyon(m) && !fight(day)) break;  // a defeat ends the trip at home
            if (tired(m) || clock_ >= kDaySeconds) break;
        }
        home();
        if (deepest_ < kDeepest) return;
        // On to the next dungeon whose door lets this party through.
        for (int next = dungeon_ + 1; next < int(std::size(kDungeons)); ++next) {
            const Dungeon& d = kDungeons[next];
            if (d.barrier != 0 && !barrierOpen(m, *m.cs, d.barrier)) continue;
            dungeon_ = next;
            deepest_ = 0;
            reached(day, "dungeon " + std::to_string(d.base) + " entered");
            break;
        }
    }

    // The forge while the money lasts: the stored piece of the highest bonus that has a material (another
    // stored piece at least as rare), enhanced with the weakest such material.
    void forge() {
        main& m = game_.game();
        const charaste* cs = m.cs;
        auto bonus = [&](int q) { return soubibonus(*cs, m.soubino[std::size_t(q)], m.soubilv[std::size_t(q)]); };
        for (int rounds = 0; rounds < kSoubiSlots; ++rounds) {
            int piece = 0, material = 0;
            for (int p = 1; p <= kSoubiSlots; ++p) {
                if (m.soubino[std::size_t(p)] <= 0 || (piece && bonus(p) <= bonus(piece))) continue;
                int weakest = 0;
                for (int q = 1; q <= kSoubiSlots; ++q)
                    if (q != p && m.soubino[std::size_t(q)] > 0 &&
                        growth::rarityOf(cs, m.soubino[std::size_t(q)]) >= growth::rarityOf(cs, m.soubino[std::size_t(p)]) &&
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

    // The money left buys levels at the level-up counter, the lowest member first.
    void buyLevels() {
        main& m = game_.game();
        for (;;) {
            int low = 0;
            for (int s = 1; s <= 5; ++s)
                if (const int c = m.mno[std::size_t(s)];
                    c > 0 && (low == 0 || m.clv1[std::size_t(c)] < m.clv1[std::size_t(low)]))
                    low = c;
            if (low == 0 || !lvupbuy(m, low)) break;
            ++bought_;
        }
        for (int s = 1; s <= 5; ++s)
            if (const int c = m.mno[std::size_t(s)]; c > 0) steup(m, c, s), soubisteup(m, c);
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
                if (battle::isStrike(n) && (best == 0 || m.skillap[std::size_t(n)] > m.skillap[std::size_t(best)])) best = n;
            }
            while (best && m.csp[std::size_t(c)] >= 1 && specaup(m, c, best)) {}
        }
        specalv(m);
        mset(m);
    }

    // Coins go to the banner of the leader's circle; every draw boosts one of its characters.
    void gacha() {
        main& m = game_.game();
        int banner = 0, first = 0, last = 0;
        for (int g = 0; g < kGatyaBanners; ++g)
            if (gatyarange(g, first, last) && m.mno[1] >= first && m.mno[1] <= last) banner = g;
        while (m.coin >= kGachaCost) {
            m.coin -= kGachaCost;
            gatya(m, banner);
        }
        for (int s = 1; s <= 5; ++s)
            if (const int c = m.mno[std::size_t(s)]; c > 0) ste2(m, c);
    }

    const SimOptions& o_;
    SimGame game_;
    std::vector<CampaignEvent>& events_;
    std::vector<QuestLine> quests_;
    double clock_ = 0, hours_ = 0;
    int dungeon_ = 0, deepest_ = 0;
    int cleared_ = 0, battles_ = 0, wins_ = 0, enhanced_ = 0, bought_ = 0;
};

}  // namespace

std::vector<CampaignDay> campaign(const SimOptions& o, const GameContent& content, const platform::MemoryKvStore& save,
                                  std::vector<CampaignEvent>& events) {
    Player p(o, content, save, events);
    std::vector<CampaignDay> days;
    for (int d = 1; d <= o.campaignDays; ++d) days.push_back(p.day(d));
    if (!o.campaignSave.empty()) p.saveTo(o.campaignSave);
    return days;
}

void printCampaign(const std::vector<CampaignDay>& days, const std::vector<CampaignEvent>& events, std::ostream& out) {
    out << "  day  hours  leader lv  dungeon  deepest  tower  battles   won %      money  coins  quests  forged  bought\n";
    char line[160];
    for (const CampaignDay& d : days) {
        std::snprintf(line, sizeof line, "%5d %6.1f %10d %8d %8d %6d %8d %7.1f %10.0f %6d %7d %7d %7d\n", d.day,
                      d.hours, d.level, d.dungeon, d.deepest, d.tower, d.battles,
                      d.battles ? 100.0 * d.wins / d.battles : 0.0, double(d.money), d.coins, d.quests, d.forged, d.bought);
        out << line;
    }
    out << "\nfirst reached                          day   hours  leader lv\n";
    for (const CampaignEvent& e : events) {
        std::snprintf(line, sizeof line, "%-36s %5d %7.1f %10d\n", e.what.c_str(), e.day, e.hours, e.level);
        out << line;
    }
}

}  // namespace yoi::app
