#pragma once
// Quest boards and signposts as written in content/tables/boards.tsv, and the fixed table they must match.
#include <array>
#include <istream>
#include <map>
#include <string>
#include <vector>

#include "core/problem.h"

namespace yoi {

constexpr int kBoardSlots = 5;
constexpr int kLastQuest = 192;

struct QuestSlot {
    std::string title;
    int quest = 0;  // 0 = empty slot
    int story = 0;
    int money = 0;
    int count = 0;
    int line = 0;  // of its row, 0 when the slot is empty
};

struct Board {
    int number = 0;
    std::string text;
    bool hasItemBase = false;  // boards that set none keep the field's value
    int itemBase = 0;
    std::array<QuestSlot, kBoardSlots + 1> slots{};  // 1..5
    std::string file;
    int line = 0;
};

struct BoardTable {
    std::map<int, Board> boards;
    const Board* find(int n) const;
};

// Reads the board table; `file` names it in problems.
void parseBoards(std::istream& in, const std::string& file, BoardTable& out, std::vector<Problem>& problems);
// Reads content/tables/boards.tsv under the content folder `dir`.
BoardTable loadBoards(const std::string& dir, std::vector<Problem>& problems);

// The fixed quests of every board, as the game's rules expect them.
struct BoardShape {
    int number = 0;
    bool hasItemBase = false;
    int itemBase = 0;
    std::vector<std::array<int, 4>> slots;  // quest, story, money, count, from slot 1
};
const std::vector<BoardShape>& boardTable();
constexpr std::array<int, 3> kSignposts = {10009, 10011, 10019};

// Every board and signpost present with its quests exactly; nothing else.
void checkBoards(const BoardTable& table, std::vector<Problem>& problems);

}  // namespace yoi
