#pragma once
// The simulator's campaign: a person's days of play on one game scene, with a clock of play time. It walks
// to boards, counters and doors by the maps' paths, takes the quests a battle clears, climbs the tower,
// dives as deep as its party wins reliably (healing items first, home on low HP), buys levels at the
// counter or the training booth, whichever is the better buy, forges, wears the best pieces, spends spell
// points and gacha coins, fields its strongest five (or a party of one kind at a barrier that asks for it),
// and notes every first: a new map, area, enemy kind, spell card, story, barrier, tower floor, quest board.
#include <iosfwd>
#include <map>
#include <string>
#include <vector>

#include "app/simulate.h"
#include "platform/kvstore.h"

namespace yoi::app {

struct CampaignDay {
    int day = 0;
    double hours = 0;  // of play so far
    int level = 0;     // the leader's
    int dungeon = 0;   // the newest dungeon (where the day's first trip goes)
    int deepest = 0;   // the deepest floor reached this day, in any dungeon
    int tower = 0;     // the tower floor to be fought next, counting laps (8 = lap 2, floor 1)
    float money = 0;
    int coins = 0, quests = 0, battles = 0, wins = 0;
    int forged = 0;   // enhancements tried at the forge so far
    int bought = 0;   // levels bought at the counter so far
    int trained = 0;  // training booth battles so far
};

struct CampaignEvent {
    // "map", "area", "enemy", "spell", "story", "barrier", "tower", "board": firsts, which the pacing
    // counts; "level", "floor", "dungeon", "quest": milestones, which it does not.
    std::string kind;
    std::string what;  // "map 4 木霊の森", "enemy 11 …", "tower lap 1 floor 3 won", "leader level 50", …
    int day = 0;
    double hours = 0;
    int level = 0;
};

bool countsAsFirst(const CampaignEvent& e);

// Plays o.campaignDays days from the options' party; `events` gets each first, in order. With
// o.campaignSave the end is saved to that new file (throws std::runtime_error naming it when it exists or
// cannot be written). `boards` (may be null) gets the save of the party as it first stands at each quest
// board, by board number.
std::vector<CampaignDay> campaign(const SimOptions& o, const GameContent& content, const platform::MemoryKvStore& save,
                                  std::vector<CampaignEvent>& events,
                                  std::map<int, platform::MemoryKvStore>* boards = nullptr);
void printCampaign(const std::vector<CampaignDay>& days, const std::vector<CampaignEvent>& events, std::ostream& out);

// The longest stretches of play without a first: per band of ten hours (the part of a stretch that lies
// in it) and over the whole run.
struct PacingBand {
    double from = 0;  // the band's first hour
    int firsts = 0;
    double longest = 0, gapFrom = 0, gapTo = 0;
};
struct Pacing {
    std::vector<PacingBand> bands;
    double longest = 0, gapFrom = 0, gapTo = 0;
};
Pacing pacing(const std::vector<CampaignEvent>& events, double hours);
void printPacing(const Pacing& p, std::ostream& out);  // its last line: "longest stretch without a first: …"
void printCampaignJson(const std::vector<CampaignDay>& days, const std::vector<CampaignEvent>& events, const Pacing* p,
                       std::ostream& out);

// Every scripted quest battle of the boards a campaign of o.campaignDays reaches, fought o.battles times at
// quest level 0 by the party the campaign had as it first stood at the quest's board.
struct ArrivalQuest {
    int quest = 0, board = 0, battleK = 0, battleP = 0;
    double hours = 0;  // when the campaign first stood at the board
    int level = 0;     // its leader's level then
    DepthFigures f;
};
std::vector<ArrivalQuest> questsAtArrival(const SimOptions& o, const GameContent& content,
                                          const platform::MemoryKvStore& save);
void printArrivalQuests(const std::vector<ArrivalQuest>& q, bool json, std::ostream& out);

}  // namespace yoi::app
