#pragma once
// The quest report of the simulator: every quest's proof or counter and where it comes from, its battle
// at level 0, and its pay.
#include <iosfwd>
#include <string>
#include <vector>

#include "app/simulate.h"

namespace yoi::app {

struct QuestLine {
    int quest = 0, board = 0, slot = 0, map = 0;  // map: where its board stands
    std::string title;
    int story = 0;                     // played on accepting
    int item = 0, count = 0;           // the proof it takes
    std::vector<std::string> sources;  // of the proof, and ("counter: …") of the progress counter
    int battleK = 0, battleP = 0;      // its scripted battle (0: none)
    double win = 0;                    // won at quest level 0 by the party of the options (smart policy)
    int coins = 0, money = 0;
};

// Every quest of the boards, in board order; the battles are played with the options' party and seed.
std::vector<QuestLine> questLines(const SimOptions& o, const GameContent& content, const platform::MemoryKvStore& save);
void printQuests(const std::vector<QuestLine>& lines, std::ostream& out);

}  // namespace yoi::app
