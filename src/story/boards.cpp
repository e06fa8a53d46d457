// Reading and checking the quest board table.
#include "story/boards.h"

#include <algorithm>
#include <sstream>
#include <fstream>
#include <set>

#include "core/numfmt.h"
#include "platform/textnum.h"
#include "story/lines.h"
#include "platform/content_path.h"
#include "platform/file_io.h"

namespace yoi {

// Turns the tab-separated board table into Board records and compares them with a fixed list held
// in code. loadBoards reads the file as a whole and passes it to parseBoards, which fills a
// BoardTable; checkBoards then looks up the expected boards through find, so it belongs after the
// parsing. Faulty content is appended to the caller's problem list, and reading goes on wherever
// the next row can still be understood. The parser judges the form of the rows, checkBoards the
// values in them. find gives null for an unknown number; otherwise the pointer refers into the map
// and holds while that board stays there.
const Board* BoardTable::find(int n) const {
    auto it = boards.find(n);
    return it == boards.end() ? nullptr : &it->second;
}

namespace {

// The order fixes the cell numbers parseBoards uses, from c[0] for board to c[7] for title. The
// size is also the required cell count, and the names appear in the problem messages, so a new
// column means changing the indices below too.
const std::vector<std::string> kColumns = {"board", "slot", "quest", "story", "money", "count", "itembase", "title"};

}  // namespace

// Handles one row at a time: a faulty row is reported and left out, and the rows after it are
// still read. Slot rows are collected in `pending` and joined to their boards at the end, so a
// board's row may stand before or after its slots.
void parseBoards(std::istream& in, const std::string& file, BoardTable& out, std::vector<Problem>& problems) {
    auto problem = [&](int line, const std::string& what) { problems.push_back({file, line, what}); };
    std::string raw;
    int line = 0;
    bool header = false;
    std::map<int, std::vector<std::pair<int, QuestSlot>>> pending;  // slot rows, placed once their board is known
    std::map<int, std::map<int, int>> seen;                         // board -> slot -> line
    while (readTextLine(in, raw, line, file, problems)) {
        // Blank lines and comments may also stand above the header. They are already counted in
        // `line`, so the reported numbers match the file.
        if (raw.empty() || raw[0] == '#') continue;
        std::vector<std::string> c = platform::splitTabs(raw);
        if (!header) {
            // The first line with content has to be the header, cell for cell. Otherwise parsing
            // stops here, because the meaning of the cells below would be unknown.
            if (c != kColumns) {
                problem(line, "header must be: board slot quest story money count itembase title (tab-separated)");
                return;
            }
            header = true;
            continue;
        }
        // This has to come before the cells are used: the code below indexes c[0] to c[7] without
        // further bounds checks.
        if (c.size() != kColumns.size()) {
            problem(line, "has " + std::to_string(c.size()) + " cells, needs " + std::to_string(kColumns.size()));
            continue;
        }
        bool ok = true;
        // "-" is an empty cell; anything else must be a whole number within lo..hi.
        auto num = [&](std::size_t i, int lo, int hi, bool dashOk) {
            // A permitted dash counts as 0 and leaves `ok` alone. Only the itembase cell of a
            // board row permits it.
            if (c[i] == "-" && dashOk) return 0;
            int v = 0;
            // A slot cell of "6" fails here and reads: slot "6" is not a whole number 0..5. The
            // value returned after a failure doesn't matter, because the cleared `ok` keeps the
            // row out of the table.
            if (!parseInt(c[i], v) || v < lo || v > hi) {
                problem(line, kColumns[i] + " \"" + c[i] + "\" is not a whole number " + std::to_string(lo) + ".." +
                                  std::to_string(hi));
                ok = false;
            }
            return v;
        };
        const int board = num(0, 1, 99999, false);
        const int slot = num(1, 0, kBoardSlots, false);
        // Board and slot are the keys for the duplicate check and for storing, so a row without
        // both can't be followed any further.
        if (!ok) continue;
        // Slot 0 is the row of the board itself; 1 to 5 are its quests.
        const bool isBoard = slot == 0;
        // Checked on the cell as written, before the escapes are read, so a written \n counts as
        // two bytes towards the limit.
        if (const std::string why = shownTextProblem(c[7], kMaxBoardTextBytes); !why.empty()) {
            problem(line, why);
            continue;
        }
        const std::string text = platform::unescape(c[7]);
        // Clears `ok` without leaving, so that other faults in the same row are reported in the
        // same run.
        if (text.empty()) {
            problem(line, isBoard ? "board " + std::to_string(board) + " has no text" : "quest title is empty");
            ok = false;
        }
        // A row that was dropped for a bad number further along still holds its place here, so a
        // second row for the same slot is called a duplicate. Both paths leave seen[board] with at
        // least one entry, which the final loop relies on.
        if (seen[board].count(slot)) {
            problem(line, "board " + std::to_string(board) + " slot " + std::to_string(slot) +
                              " is already given at line " + std::to_string(seen[board][slot]));
            continue;
        }
        seen[board][slot] = line;
        if (isBoard) {
            // Cells 2 to 5 are quest, story, money and count, which have no meaning for a board
            // row.
            for (std::size_t i = 2; i <= 5; ++i)
                if (c[i] != "-") {
                    problem(line, kColumns[i] + " belongs on the slot rows; the board row has \"-\"");
                    ok = false;
                }
            Board b;
            b.number = board;
            b.text = text;
            // Kept apart from the number because "-" and a written 0 both give itemBase 0. Board
            // 102 needs the written 0, while board 1 needs the dash.
            b.hasItemBase = c[6] != "-";
            b.itemBase = num(6, 0, 240, true);
            b.file = file;
            b.line = line;
            // Tested after num has run on the item base, since that call can clear `ok` as well.
            // If the board row is dropped, its quests have no board to join and are reported at
            // the end.
            if (ok) out.boards[board] = b;
            continue;
        }
        QuestSlot q;
        // None of these four may be a dash. The quest number starts at 1, which leaves 0 free to
        // mean an empty slot, and the highest money value still fits a 32-bit int.
        q.quest = num(2, 1, kLastQuest, false);
        q.story = num(3, 1, 99999, false);
        q.money = num(4, 0, 2000000000, false);
        q.count = num(5, 0, 100000, false);
        q.title = text;
        q.line = line;
        if (c[6] != "-") {
            problem(line, "itembase belongs on the board row (slot 0); a slot row has \"-\"");
            ok = false;
        }
        if (ok) pending[board].push_back({slot, q});
    }
    if (!header) problem(0, "missing header");
    for (auto& [board, slots] : pending) {
        auto it = out.boards.find(board);
        if (it == out.boards.end()) {
            // `seen` is ordered by slot, so this names the row with the lowest slot number, which
            // is the board row itself if that was read but dropped.
            problem(seen[board].begin()->second,
                    "board " + std::to_string(board) + " has quests but no board row (slot 0)");
            continue;
        }
        // The slot number is the index, and entry 0 of the array stays unused. num has already
        // limited it to 1..5, so it is within the array.
        for (auto& [s, q] : slots) it->second.slots[std::size_t(s)] = q;
    }
}

// When the file can't be read, the result is an empty table plus one problem, so the caller has to
// look at `problems` to tell that from a file without boards.
BoardTable loadBoards(const std::string& dir, std::vector<Problem>& problems) {
    BoardTable t;
    const std::string file = "tables/boards.tsv";
    std::string text, why;
    if (!platform::readRegularFile(platform::contentFile(dir, file), platform::kMaxContentBytes, text, why)) {
        // rfind with position 0 tests how the message begins. A message about the size is passed
        // on as it is; other read failures are reported as a missing file.
        problems.push_back({file, 0, why.rfind("is larger", 0) == 0 ? why : "missing file"});
        return t;
    }
    std::istringstream in(text);
    parseBoards(in, file, t, problems);
    return t;
}

// Each row gives number, hasItemBase, itemBase and the quests. In board 1 the second quest, {2,
// 1004, 100000, 10}, means quest 2, story 1004, money 100000, count 10 in slot 2. The list is
// built on the first call and lives until the program ends, so the reference can be kept.
const std::vector<BoardShape>& boardTable() {
    static const std::vector<BoardShape> rows = {
        {1, false, 0, {{1, 1004, 10000, 10}, {2, 1004, 100000, 10}}},
        {2, false, 0, {{3, 1007, 10000, 1}, {4, 1008, 30000, 1}, {5, 1009, 50000, 1}}},
        {3, false, 0, {{6, 1010, 10000, 10}, {7, 1011, 30000, 10}, {8, 1011, 50000, 10}}},
        {4, false, 0, {{9, 1012, 10000, 10}, {10, 1013, 30000, 10}, {11, 1013, 50000, 10}}},
        {5, false, 0, {{12, 1014, 50000, 1}, {13, 1015, 100000, 1}, {14, 1016, 150000, 1}}},
        {6, false, 0, {{15, 1020, 10000, 1}, {16, 1021, 50000, 1}, {17, 1022, 150000, 1}}},
        {7, false, 0, {{18, 1023, 10000, 1}, {19, 1024, 10000, 1}, {20, 1025, 10000, 1}}},
        {8, false, 0, {{21, 1026, 10000, 10}, {22, 1026, 30000, 10}, {23, 1026, 50000, 10}}},
        {9, false, 0, {{24, 1027, 10000, 10}, {25, 1027, 30000, 10}, {26, 1027, 50000, 10}}},
        {10, false, 0, {{27, 1028, 10000, 10}, {28, 1028, 30000, 10}, {29, 1028, 50000, 10}}},
        {11, false, 0, {{30, 1029, 10000, 1}, {31, 1030, 50000, 1}, {32, 1031, 150000, 1}}},
        {12, false, 0, {{33, 1032, 10000, 1}, {34, 1033, 50000, 1}, {35, 1034, 200000, 1}}},
        {13, false, 0, {{36, 1035, 10000, 10}, {37, 1035, 30000, 10}, {38, 1035, 50000, 10}}},
        {14, false, 0, {{39, 1036, 10000, 10}, {40, 1036, 30000, 10}, {41, 1036, 50000, 10}}},
        {15, false, 0, {{42, 1037, 10000, 1}, {43, 1037, 30000, 1}, {44, 1037, 50000, 1}}},
        {16, false, 0, {{45, 1038, 10000, 1}, {46, 1038, 30000, 1}, {47, 1038, 50000, 1}}},
        {17, false, 0, {{48, 1039, 10000, 10}, {49, 1039, 30000, 10}, {50, 1039, 50000, 10}}},
        {18, false, 0, {{51, 1040, 10000, 1}, {52, 1041, 150000, 1}, {53, 1042, 200000, 1}}},
        {19, false, 0, {{54, 1043, 10000, 10}, {55, 1043, 30000, 10}, {56, 1043, 50000, 10}}},
        {20, false, 0, {{57, 1044, 10000, 10}, {58, 1044, 30000, 10}, {59, 1044, 50000, 10}}},
        {21, false, 0, {{60, 1045, 10000, 1}, {61, 1046, 50000, 1}, {62, 1047, 150000, 1}}},
        {22, false, 0, {{63, 1048, 10000, 10}, {64, 1048, 30000, 10}, {65, 1048, 50000, 10}}},
        {23, false, 0, {{66, 1049, 10000, 10}, {67, 1049, 30000, 10}, {68, 1049, 50000, 10}}},
        {24, false, 0, {{69, 1050, 10000, 1}, {70, 1051, 50000, 1}, {71, 1052, 200000, 1}}},
        {25, false, 0, {{72, 1053, 30000, 1}, {73, 1053, 50000, 1}, {74, 1053, 100000, 1}}},
        {26, false, 0, {{75, 1054, 10000, 1}, {76, 1054, 50000, 1}, {77, 1054, 100000, 1}}},
        {27, false, 0, {{78, 1055, 10000, 10}, {79, 1055, 30000, 10}, {80, 1055, 50000, 10}}},
        {28, false, 0, {{81, 1059, 10000, 1}, {82, 1059, 30000, 1}, {83, 1059, 50000, 1}}},
        {29, false, 0, {{84, 1060, 10000, 10}, {85, 1060, 30000, 10}, {86, 1060, 50000, 10}}},
        {30, false, 0, {{87, 1061, 10000, 10}, {88, 1061, 30000, 10}, {89, 1061, 50000, 10}}},
        {31, false, 0, {{90, 1062, 10000, 1}, {91, 1063, 50000, 1}, {92, 1064, 100000, 1}}},
        {32, false, 0, {{93, 1066, 10000, 10}, {94, 1066, 30000, 10}, {95, 1066, 50000, 10}}},
        {33, false, 0, {{96, 1067, 10000, 1}, {97, 1068, 50000, 1}, {98, 1069, 100000, 1}}},
        {101, true, 149, {{101, 1056, 100000, 10}, {102, 1056, 150000, 10}, {103, 1056, 200000, 10}}},
        {102, true, 0, {{104, 1057, 100000, 1}, {105, 1057, 150000, 1}, {106, 1057, 200000, 1}}},
        {103, true, 152, {{107, 1058, 100000, 10}, {108, 1058, 150000, 10}, {109, 1058, 200000, 10}}},
        {104, true, 155, {{110, 1070, 100000, 10}, {111, 1070, 150000, 10}, {112, 1070, 200000, 10}}},
        {105, true, 158, {{113, 1071, 100000, 10}, {114, 1071, 150000, 10}, {115, 1071, 200000, 10}}},
        {106, true, 161, {{116, 1072, 100000, 10}, {117, 1072, 150000, 10}, {118, 1072, 200000, 10}}},
        {130, true, 120, {{130, 1073, 300000, 1}, {131, 1073, 350000, 1}, {132, 1073, 400000, 1}}},
        {131, true, 164, {{133, 1074, 300000, 10}, {134, 1074, 350000, 10}, {135, 1074, 400000, 10}}},
        {132, true, 120, {{136, 1075, 300000, 1}, {137, 1076, 350000, 1}, {138, 1077, 400000, 1}}},
        {133, true, 167, {{139, 1078, 300000, 10}, {140, 1078, 350000, 10}, {141, 1078, 400000, 10}}},
        {134, true, 120, {{142, 1079, 300000, 1}, {143, 1080, 350000, 1}, {144, 1081, 400000, 1}}},
        {135, true, 170, {{145, 1082, 300000, 10}, {146, 1082, 350000, 10}, {147, 1082, 400000, 10}}},
        {136, true, 120, {{148, 1083, 300000, 1}, {149, 1083, 350000, 1}, {150, 1083, 400000, 1}}},
        {137, true, 173, {{151, 1084, 300000, 10}, {152, 1084, 350000, 10}, {153, 1084, 400000, 10}}},
        {138, true, 120, {{154, 1085, 300000, 1}, {155, 1085, 350000, 1}, {156, 1085, 400000, 1}}},
        {139, true, 176, {{157, 1086, 300000, 10}, {158, 1086, 350000, 10}, {159, 1086, 400000, 10}}},
        {140, true, 179, {{160, 1087, 300000, 10}, {161, 1087, 350000, 10}, {162, 1087, 400000, 10}}},
        {141, true, 120, {{163, 1088, 300000, 1}, {164, 1088, 350000, 1}, {165, 1088, 400000, 1}}},
        {142, true, 120, {{166, 1090, 500000, 1}, {167, 1091, 600000, 1}, {168, 1092, 700000, 1}}},
        {143, true, 120, {{169, 1093, 500000, 1}, {170, 1094, 600000, 1}, {171, 1095, 700000, 1}}},
        {144, true, 120, {{172, 1096, 500000, 1}, {173, 1097, 600000, 1}, {174, 1098, 700000, 1}}},
        {145, true, 120, {{175, 1099, 500000, 1}, {176, 1100, 600000, 1}, {177, 1101, 700000, 1}}},
        {146, true, 120, {{178, 1102, 1000000, 1}, {179, 1103, 1200000, 1}, {180, 1104, 1500000, 1}}},
        {147, true, 120, {{181, 1105, 1000000, 1}, {182, 1106, 1200000, 1}, {183, 1107, 1500000, 1}}},
        {148, true, 120, {{184, 1108, 1000000, 1}, {185, 1109, 1200000, 1}, {186, 1110, 1500000, 1}}},
        {149, true, 120, {{187, 1111, 5000000, 1}, {188, 1112, 600000, 1}, {189, 1113, 700000, 1}}},
        {150, true, 120, {{190, 1114, 10000000, 1}, {191, 1115, 12000000, 1}, {192, 1116, 15000000, 1}}},
        {10009, false, 0, {}},
        {10011, false, 0, {}},
        {10019, false, 0, {}},
    };
    return rows;
}

// Compares in both directions: first each expected board against the table, then the table's
// boards against the expected numbers.
void checkBoards(const BoardTable& table, std::vector<Problem>& problems) {
    std::set<int> known;
    for (const BoardShape& s : boardTable()) {
        // Noted before the lookup, so `known` holds the full list of expected numbers for the last
        // loop.
        known.insert(s.number);
        const Board* b = table.find(s.number);
        const std::string name = "board " + std::to_string(s.number);
        // A missing board gives one problem instead of one for each of its slots.
        if (!b) {
            problems.push_back({"tables/boards.tsv", 0, name + " is missing"});
            continue;
        }
        if (b->hasItemBase != s.hasItemBase || b->itemBase != s.itemBase)
            problems.push_back(
                {b->file, b->line, name + " needs item base " + (s.hasItemBase ? std::to_string(s.itemBase) : "-")});
        // Runs over all five slots even where fewer quests are expected, so a quest too many is
        // found as well.
        for (int k = 1; k <= kBoardSlots; ++k) {
            const QuestSlot& q = b->slots[std::size_t(k)];
            // Four zeros are what an unfilled QuestSlot gives. Board 1 expects two quests, so for
            // slots 3 to 5 `want` stays zero and a quest there is reported as one that should be
            // empty.
            std::array<int, 4> want{};
            if (std::size_t(k) <= s.slots.size()) want = s.slots[std::size_t(k - 1)];
            // Only the four numbers are compared; the title may be any text the parser accepted.
            const std::array<int, 4> got = {q.quest, q.story, q.money, q.count};
            if (got != want) {
                auto text = [](const std::array<int, 4>& v) {
                    return v[0] == 0 ? std::string("empty")
                                     : "quest " + std::to_string(v[0]) + " story " + std::to_string(v[1]) + " money " +
                                           std::to_string(v[2]) + " count " + std::to_string(v[3]);
                };
                problems.push_back(
                    {b->file, q.line ? q.line : b->line,
                     name + " slot " + std::to_string(k) + " is " + text(got) + ", it needs " + text(want)});
            }
        }
    }
    for (const auto& [n, b] : table.boards)
        if (!known.count(n))
            problems.push_back({b.file, b.line, "board " + std::to_string(n) + " is not a board of the game"});
}

}  // namespace yoi
