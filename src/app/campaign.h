#pragma once
// The simulator's campaign: a sensible player's days (the quests a battle clears, the tower's next floor,
// dungeon trips that turn back at low HP, level catch-up, the forge, levels bought with the money left,
// the best pieces worn, spell points into the strongest card, coins into the gacha) on one game scene, with a clock of play time.
#include <iosfwd>
#include <string>
#include <vector>

#include "app/simulate.h"

namespace yoi::app {

struct CampaignDay {
    int day = 0;
    double hours = 0;  // of play so far
    int level = 0;     // the leader's
    int dungeon = 0, deepest = 0;  // the dungeon of the trips and its deepest floor so far
    int tower = 0;     // the tower floor to be fought next, counting laps (8 = lap 2, floor 1)
    float money = 0;
    int coins = 0, quests = 0, battles = 0, wins = 0;
    int forged = 0;    // enhancements tried at the forge so far
    int bought = 0;    // levels bought at the counter so far
};

struct CampaignEvent {
    std::string what;  // "dungeon 201 floor 10", "tower lap 1 floor 3 won", "leader level 50", …
    int day = 0;
    double hours = 0;
    int level = 0;
};

// Plays o.campaignDays days from the options' party; `events` gets each first, in order. With
// o.campaignSave the end is saved to that new file (throws std::runtime_error naming it when it exists or
// cannot be written).
std::vector<CampaignDay> campaign(const SimOptions& o, const GameContent& content, const platform::MemoryKvStore& save,
                                  std::vector<CampaignEvent>& events);
void printCampaign(const std::vector<CampaignDay>& days, const std::vector<CampaignEvent>& events, std::ostream& out);

}  // namespace yoi::app
