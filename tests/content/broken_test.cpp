// Broken content: each case copies the shipped tables into a scratch folder, breaks them and expects exactly
// the listed problems, each at the right file:line.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "content_fixture.h"
#include "battle/content_check.h"
#include "platform/audio.h"
#include "support/shipped_content.h"
#include "support/work_dir.h"

namespace fs = std::filesystem;

namespace yoi::testing {
namespace {

// Runs the content loaders over deliberately damaged copies of the shipped content and compares
// the problems they report with a written-out list. A case's breakIt function both damages the
// scratch folder and returns the expected problems, because the line numbers come from the edit
// itself. The test body then loads the folder and hands both lists to expectProblems. Table cases
// pass one problem list through loadTables and then checkBattleContent; whole-content cases use
// loadGameContent. The damage must be done before the load, and each folder lives only as long as
// its scratch object.
class Scratch {
public:
    // The process id and the case name make the folder unique, so test processes running side by
    // side don't share one; clearing it first drops what an aborted run with the same id left
    // behind. The tables are real copies because the cases edit them.
    explicit Scratch(const std::string& name) {
        root_ = support::workDir() / ("yoi_content_" + std::to_string(getpid()) + "_" + name);
        fs::remove_all(root_);
        fs::create_directories(root_);
        fs::copy(fs::path(shippedDir()) / "tables", root_ / "tables", fs::copy_options::recursive);
        // The picture folders are only linked, which keeps a case cheap. A case must therefore not
        // write or delete below them: that would reach the shipped files. Cases that need to
        // remove pictures use GameScratch.
        for (const char* d : {"portraits", "battle", "icons"})
            if (fs::exists(fs::path(shippedDir()) / d))
                fs::create_directory_symlink(fs::path(shippedDir()) / d, root_ / d);
    }
    // remove_all deletes a symbolic link itself and doesn't follow it, so the linked picture
    // folders vanish from the scratch folder while the shipped pictures stay.
    ~Scratch() { fs::remove_all(root_); }
    std::string dir() const { return root_.string(); }

    // Element i is line i + 1 of the file. Comment and blank lines are kept as elements, so
    // positions here match the line numbers in the reported problems; a newline at the end of the
    // file adds no empty element.
    std::vector<std::string> lines(const std::string& file) const {
        std::ifstream in(root_ / "tables" / file);
        std::vector<std::string> out;
        for (std::string l; std::getline(in, l);) out.push_back(l);
        return out;
    }
    // Replaces the whole file and ends each element with a newline, so a list from lines() goes
    // back with the same numbering.
    void write(const std::string& file, const std::vector<std::string>& ls) const {
        std::ofstream out(root_ / "tables" / file);
        for (auto& l : ls) out << l << "\n";
    }
    void writeText(const std::string& file, const std::string& text) const {
        std::ofstream(root_ / "tables" / file) << text;
    }
    void remove(const std::string& file) const { fs::remove(root_ / "tables" / file); }

    // 1-based line of the row with this id (first cell), or of the header when id is empty.
    int lineOf(const std::string& file, const std::string& id) const {
        auto ls = lines(file);
        bool header = false;
        for (size_t i = 0; i < ls.size(); ++i) {
            if (ls[i].empty() || ls[i][0] == '#') continue;
            if (!header) {
                header = true;
                if (id.empty()) return static_cast<int>(i) + 1;
                continue;
            }
            if (ls[i].substr(0, ls[i].find('\t')) == id) return static_cast<int>(i) + 1;
        }
        ADD_FAILURE() << file << " has no row " << id;
        return -1;
    }
    // Replaces cell `col` of row `id`; returns its line.
    int setCell(const std::string& file, const std::string& id, size_t col, const std::string& value) const {
        // The line is looked up before the edit. That matters when column 0 is replaced, since the
        // old id can't be found afterwards; the number stays right because the edit neither adds
        // nor removes lines.
        int n = lineOf(file, id);
        auto ls = lines(file);
        auto cells = split(ls[n - 1]);
        // Columns count from 0, so column 4 is the fifth cell; at() throws if the row is too
        // short, instead of silently editing nothing.
        cells.at(col) = value;
        ls[n - 1] = join(cells);
        write(file, ls);
        return n;
    }
    static std::vector<std::string> split(const std::string& l) {
        std::vector<std::string> c;
        std::stringstream ss(l);
        for (std::string x; std::getline(ss, x, '\t');) c.push_back(x);
        // getline yields nothing after a final tab, so an empty last cell has to be added by hand.
        // "a\tb\t" gives a, b and an empty cell; without this, join would write the row back one
        // column short and a second problem would appear.
        if (!l.empty() && l.back() == '\t') c.push_back("");
        return c;
    }
    static std::string join(const std::vector<std::string>& c) {
        std::string s;
        for (size_t i = 0; i < c.size(); ++i) s += (i ? "\t" : "") + c[i];
        return s;
    }

private:
    fs::path root_;
};

struct Expect {
    std::string file;
    int line;
    std::string what;  // a part of the message
};

// Exactly the expected problems, in order, each at its file and line.
void expectProblems(const std::vector<Problem>& problems, const std::vector<Expect>& expected) {
    // A wrong count ends the function here, so the loop below can index both lists with the same
    // i. The whole problem text is printed on each failure, since one surplus problem shifts all
    // later positions.
    ASSERT_EQ(problems.size(), expected.size()) << problemText(problems);
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(problems[i].file, expected[i].file) << problemText(problems);
        EXPECT_EQ(problems[i].line, expected[i].line) << problemText(problems);
        EXPECT_NE(problems[i].what.find(expected[i].what), std::string::npos) << problemText(problems);
    }
}

// The name serves twice: as the end of the scratch folder's name and as the end of the test's
// name. It must be unique and made of letters, digits or underscores, which the test library
// demands.
struct Case {
    const char* name;
    std::function<std::vector<Expect>(Scratch&)> breakIt;
};

const std::string kStart =
    "{\n  \"party\": [1, 2, 3, 4, 5],\n  \"money\": 100,\n  \"worn\": {\"1\": 7},\n  \"items\": {\"1\": 3},\n"
    "  \"store\": [2]\n}\n";

// In most cases the setCell call sits inside the expected list: building the list does the damage
// and supplies the line. Where a case makes several edits, it stores the lines first.
const Case kCases[] = {
    {"BadWholeNumber",
     [](Scratch& s) {
         // The second character is the letter O. A parser that stopped at the first non-digit
         // would accept this cell as 4, so the case shows that the whole cell has to be a number.
         return std::vector<Expect>{{"tables/enemies.tsv", s.setCell("enemies.tsv", "11", 4, "4O"), "hp \"4O\""}};
     }},
    {"BadDecimal",
     [](Scratch& s) {
         // A comma instead of a point: reading only the leading part would give 1 and lose the
         // rest unnoticed.
         return std::vector<Expect>{{"tables/spells.tsv", s.setCell("spells.tsv", "7", 4, "1,5"), "power"}};
     }},
    {"CostThatWouldWrap",
     [](Scratch& s) {
         // 215 is the first value above the permitted range, so the case pins the upper bound
         // itself.
         return std::vector<Expect>{{"tables/spells.tsv", s.setCell("spells.tsv", "1", 3, "215"), "outside 0..214"}};
     }},
    {"MissingColumn",
     [](Scratch& s) {
         auto ls = s.lines("equipment.tsv");
         // Cuts the last cell from the header and from each row alike. The rows then agree with
         // the header, and one problem at the header is expected rather than one for each row.
         for (auto& l : ls)
             if (!l.empty() && l[0] != '#') l = l.substr(0, l.rfind('\t'));
         s.write("equipment.tsv", ls);
         return std::vector<Expect>{{"tables/equipment.tsv", s.lineOf("equipment.tsv", ""), "missing: kind"}};
     }},
    {"ShortRow",
     [](Scratch& s) {
         int n = s.lineOf("items.tsv", "12");
         auto ls = s.lines("items.tsv");
         // Only this row loses its last cell, together with the tab before it. The header still
         // promises four columns, and the id in the first cell is untouched.
         ls[n - 1] = ls[n - 1].substr(0, ls[n - 1].rfind('\t'));
         s.write("items.tsv", ls);
         return std::vector<Expect>{{"tables/items.tsv", n, "expected 4 columns, found 3"}};
     }},
    {"DuplicateId",
     [](Scratch& s) {
         int first = s.lineOf("items.tsv", "11");
         auto ls = s.lines("items.tsv");
         // The copy becomes the last line, so ls.size() after this step is its line number. The
         // problem is reported at the copy, and its message points back to the first row.
         ls.push_back(ls[first - 1]);
         s.write("items.tsv", ls);
         return std::vector<Expect>{
             {"tables/items.tsv", static_cast<int>(ls.size()), "already defined on line " + std::to_string(first)}};
     }},
    {"EnemySpellThatDoesNotExist",
     [](Scratch& s) {
         // The cell is a well-formed number, so the fault shows only when it is matched against
         // the other table.
         return std::vector<Expect>{
             {"tables/enemies.tsv", s.setCell("enemies.tsv", "11", 11, "50"), "spell 50 is not in enemy_spells.tsv"}};
     }},
    {"SecondActionSpellThatDoesNotExist",
     [](Scratch& s) {
         // 119 acts twice, so it also casts 271 (no such spell).
         return std::vector<Expect>{{"tables/enemies.tsv", s.setCell("enemies.tsv", "119", 11, "270"), "271"}};
     }},
    {"SecondActionSpellPastTheTable",
     [](Scratch& s) {
         // 299 is the last enemy spell id: 119 acting twice would cast 300, which no table holds.
         auto ls = s.lines("enemy_spells.tsv");
         // The new row makes the first cast, 299, valid. Without it that spell would be missing as
         // well, and the case could no longer tell the first action from the second.
         ls.push_back("299\t宵の果ての術");
         s.write("enemy_spells.tsv", ls);
         return std::vector<Expect>{{"tables/enemies.tsv", s.setCell("enemies.tsv", "119", 11, "299"),
                                     "casts spell 300 on its second action, past the last enemy spell id 299"}};
     }},
    {"ReservedEnemyId",
     [](Scratch& s) {
         // Renaming the row also takes enemy 11 out of the table, yet no gap is expected for it,
         // unlike the equipment case further down. Enemy ids may have holes as far as these checks
         // go.
         return std::vector<Expect>{{"tables/enemies.tsv", s.setCell("enemies.tsv", "11", 0, "2"), "ids 1..3"}};
     }},
    {"ParticleThatDoesNotExist",
     [](Scratch& s) {
         return std::vector<Expect>{{"tables/spells.tsv", s.setCell("spells.tsv", "1", 6, "27"), "particle 27"}};
     }},
    {"KindThatDoesNotExist",
     [](Scratch& s) {
         return std::vector<Expect>{{"tables/equipment.tsv", s.setCell("equipment.tsv", "50", 4, "15"), "kind 15"}};
     }},
    {"MissingIcon",
     [](Scratch& s) {
         return std::vector<Expect>{
             {"tables/items.tsv", s.setCell("items.tsv", "1", 3, "icons/items/none.png"), "does not exist"}};
     }},
    {"MissingPortrait",
     [](Scratch& s) {
         return std::vector<Expect>{
             {"tables/characters.tsv", s.setCell("characters.tsv", "5", 11, "portraits/none.png"), "does not exist"}};
     }},
    {"PictureOutsideTheContent",
     [](Scratch& s) {
         // The expected word shows that the path is refused for leaving the content folder, not
         // for a file that can't be found.
         return std::vector<Expect>{
             {"tables/enemies.tsv", s.setCell("enemies.tsv", "12", 12, "../content/icons/attr1.png"), "inside"}};
     }},
    {"UnknownRace",
     [](Scratch& s) {
         return std::vector<Expect>{{"tables/characters.tsv", s.setCell("characters.tsv", "5", 2, "猫"), "race"}};
     }},
    {"IdOutOfRangeLeavesAGap",
     [](Scratch& s) {
         return std::vector<Expect>{{"tables/equipment.tsv", s.setCell("equipment.tsv", "50", 0, "120"), "1..119"},
                                    {"tables/equipment.tsv", 0, "missing equipment: 50"}};
     }},
    {"MissingRequiredRows",
     [](Scratch& s) {
         auto ls = s.lines("spells.tsv");
         // Both lines are looked up before anything is erased, and the lower row goes first.
         // Erasing row 3 first would move row 898 up by one line, and the second erase would hit
         // its neighbour. Both ids are expected in a single problem.
         int a = s.lineOf("spells.tsv", "3"), b = s.lineOf("spells.tsv", "898");
         ls.erase(ls.begin() + (b - 1));
         ls.erase(ls.begin() + (a - 1));
         s.write("spells.tsv", ls);
         return std::vector<Expect>{{"tables/spells.tsv", 0, "missing spells: 3, 898"}};
     }},
    {"MissingFile",
     [](Scratch& s) {
         s.remove("gacha.tsv");
         return std::vector<Expect>{{"tables/gacha.tsv", 0, "missing file"}};
     }},
    {"TwoFaultsInTwoFiles",
     [](Scratch& s) {
         // The edits are made in one order and expected in the other: the list follows the order
         // in which problems are reported, not the order of the damage.
         int a = s.setCell("enemies.tsv", "20", 10, "-3");
         int b = s.setCell("attributes.tsv", "4", 2, "icons/nope.png");
         return std::vector<Expect>{{"tables/attributes.tsv", b, "does not exist"}, {"tables/enemies.tsv", a, "exp"}};
     }},
    {"StartPartyTwice",
     [](Scratch& s) {
         std::string t = kStart;
         // 15 is the length of the searched text. Character 1 now stands both first and last, so
         // the party still has five entries and only the repetition is wrong.
         t.replace(t.find("[1, 2, 3, 4, 5]"), 15, "[1, 2, 3, 4, 1]");
         s.writeText("start.json", t);
         return std::vector<Expect>{{"tables/start.json", 2, "appears twice"}};
     }},
    {"StartNotJson",
     [](Scratch& s) {
         std::string t = kStart;
         // The zeros become two letters O, which breaks the JSON syntax itself; the expected line
         // is where parsing stops.
         t.replace(t.find("\"money\": 100,"), 13, "\"money\": 1OO,");
         s.writeText("start.json", t);
         return std::vector<Expect>{{"tables/start.json", 3, "not valid JSON"}};
     }},
    {"StartWornOnNoSlot",
     [](Scratch& s) {
         std::string t = kStart;
         // With pieces stored at 6 * c - 5 + u for u from 0 to 4, character 1 holds 1 to 5 and
         // character 2 begins at 7. Index 6 lies in the gap between them.
         t.replace(t.find("{\"1\": 7}"), 8, "{\"6\": 7}");
         s.writeText("start.json", t);
         return std::vector<Expect>{{"tables/start.json", 4, "not an equip index"}};
     }},
    {"StartUnknownItem",
     [](Scratch& s) {
         std::string t = kStart;
         t.replace(t.find("{\"1\": 3}"), 8, "{\"239\": 3}");
         s.writeText("start.json", t);
         return std::vector<Expect>{{"tables/start.json", 5, "239"}};
     }},
};

// The instantiated suite is registered as Content/Broken, so the plain tests below can use the
// name Broken without clashing with this fixture.
class Broken : public ::testing::TestWithParam<Case> {};

TEST_P(Broken, ReportsEachProblemWhereItIs) {
    Scratch s(GetParam().name);
    auto expected = GetParam().breakIt(s);
    TablesContent out;
    std::vector<Problem> problems;
    loadTables(s.dir(), out, problems);
    // Gets the same list as loadTables, so whatever it adds comes after the loader's problems.
    // expectProblems compares by position, which makes the order of these two calls part of the
    // test.
    checkBattleContent(out, problems);
    expectProblems(problems, expected);
}

// Without the naming function the tests would be numbered, and a failure wouldn't say which case
// broke.
INSTANTIATE_TEST_SUITE_P(Content, Broken, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& i) { return std::string(i.param.name); });

TEST(Broken, LinesCountCommentsAndSurviveAByteOrderMarkAndWindowsLineEnds) {
    Scratch s("crlf");
    int n = s.setCell("enemies.tsv", "11", 5, "x");
    auto ls = s.lines("enemies.tsv");
    // The byte order mark stands directly before the #. A loader that kept it would not see a
    // comment there and would take this line for the header. The comment and the blank line push
    // each row down by two, hence n + 2 below.
    std::string text = "\xEF\xBB\xBF# edited elsewhere\r\n\r\n";
    for (auto& l : ls) text += l + "\r\n";
    s.writeText("enemies.tsv", text);
    TablesContent out;
    std::vector<Problem> problems;
    loadTables(s.dir(), out, problems);
    ASSERT_EQ(problems.size(), 1u) << problemText(problems);
    // Everything up to the first space is the file:line: part, so the test fixes the location and
    // leaves the wording of the message open.
    EXPECT_EQ(problems[0].text().substr(0, problems[0].text().find(' ')),
              "tables/enemies.tsv:" + std::to_string(n + 2) + ":");
    EXPECT_EQ(out.tables.ename[12], shipped().tables.tables.ename[12]) << "the other rows still load";
    EXPECT_EQ(out.enemyFigures[12], shipped().tables.enemyFigures[12]) << "no stray carriage return in the last cell";
}

// The control for the cases above: an undamaged copy, with its linked pictures, reports nothing. A
// problem found in a case therefore comes from that case's edit.
TEST(Broken, TheScratchCopyItselfIsClean) {
    Scratch s("clean");
    TablesContent out;
    std::vector<Problem> problems;
    loadTables(s.dir(), out, problems);
    EXPECT_EQ(problemText(problems), "");
}

// Broken files outside the tables: a whole copy of the shipped content with one fault, checked the way
// --check-content checks it (every problem, as file:line).
class GameScratch {
public:
    // Copies everything instead of linking, because these cases delete pictures, sounds and pages.
    // That is slower than Scratch but keeps the shipped files out of reach.
    explicit GameScratch(const std::string& name)
        : root_(support::workDir() / ("yoi_game_" + std::to_string(getpid()) + "_" + name)) {
        fs::remove_all(root_);
        fs::copy(shippedDir(), root_, fs::copy_options::recursive);
    }
    ~GameScratch() { fs::remove_all(root_); }
    fs::path at(const std::string& rel) const { return root_ / rel; }
    void write(const std::string& rel, const std::string& bytes) const {
        std::ofstream(at(rel), std::ios::binary) << bytes;
    }
    // Appends a line to a file; returns its line number.
    int append(const std::string& rel, const std::string& line) const {
        // Counts the existing lines, then adds one. The result is right only if the file already
        // ends in a newline; otherwise the new text would join the last line.
        std::ifstream in(at(rel), std::ios::binary);
        int n = 0;
        for (std::string l; std::getline(in, l);) ++n;
        std::ofstream(at(rel), std::ios::binary | std::ios::app) << line << "\n";
        return n + 1;
    }
    // Replaces the cell `col` of the first row whose first cell is `id`; returns its line.
    int setCell(const std::string& rel, const std::string& id, std::size_t col, const std::string& value) const {
        std::ifstream in(at(rel), std::ios::binary);
        std::vector<std::string> ls;
        for (std::string l; std::getline(in, l);) ls.push_back(l);
        // Closed before the same file is opened for writing, which empties it. All lines are in
        // memory by then.
        in.close();
        for (std::size_t i = 0; i < ls.size(); ++i) {
            auto cells = Scratch::split(ls[i]);
            // Unlike Scratch::setCell this doesn't look for a header: the first line whose first
            // cell equals the id is taken, whatever its place in the file.
            if (cells.empty() || cells[0] != id) continue;
            cells.at(col) = value;
            ls[i] = Scratch::join(cells);
            std::ofstream out(at(rel), std::ios::binary);
            for (auto& l : ls) out << l << "\n";
            return int(i) + 1;
        }
        ADD_FAILURE() << rel << " has no row " << id;
        return -1;
    }
    std::string dir() const { return root_.string(); }

private:
    fs::path root_;
};

struct GameCase {
    const char* name;
    std::function<std::vector<Expect>(GameScratch&)> breakIt;
};

const GameCase kGameCases[] = {
    {"HelpPictureAbsolute",
     [](GameScratch& s) {
         // This path normally exists on the machine, so a test for existence alone would let it
         // through. Only a rule about the path itself can report it.
         return std::vector<Expect>{{"help/pages.tsv", s.setCell("help/pages.tsv", "1", 1, "/etc/passwd"),
                                     "picture /etc/passwd: an absolute path, outside the content folder"}};
     }},
    {"HelpPictureClimbsOut",
     [](GameScratch& s) {
         return std::vector<Expect>{{"help/pages.tsv", s.setCell("help/pages.tsv", "2", 1, "../../x.png"),
                                     "picture ../../x.png: a path that climbs out of the content folder"}};
     }},
    {"NoBattleBackground",
     [](GameScratch& s) {
         fs::remove(s.at("battle/background.png"));
         return std::vector<Expect>{{"battle/background.png", 0, "missing file"}};
     }},
    {"NoAudioFolder",
     [](GameScratch& s) {
         fs::remove_all(s.at("audio"));
         // The missing folder doesn't hide its contents: the folder comes first, then the four
         // pieces of music, then the effects. The effects come from the platform's own list, so a
         // new one is expected here without a change.
         std::vector<Expect> want{{"audio", 0, "missing folder"},
                                  {"audio/title.ogg", 0, "missing file"},
                                  {"audio/field.ogg", 0, "missing file"},
                                  {"audio/dungeon.ogg", 0, "missing file"},
                                  {"audio/battle.ogg", 0, "missing file"}};
         for (const char* e : platform::kEffectNames) want.push_back({platform::effectFile(e), 0, "missing file"});
         return want;
     }},
    {"NoSoundEffect",
     [](GameScratch& s) {
         fs::remove(s.at("audio/sfx/hit.ogg"));
         return std::vector<Expect>{{"audio/sfx/hit.ogg", 0, "missing file"}};
     }},
    {"NoPrivacyPage",
     [](GameScratch& s) {
         fs::remove(s.at("ui/privacy.txt"));
         return std::vector<Expect>{{"ui/privacy.txt", 0, "missing file"}};
     }},
    {"BinaryPrivacyPage",
     [](GameScratch& s) {
         s.write("ui/privacy.txt", std::string("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16));
         return std::vector<Expect>{{"ui/privacy.txt", 1, "invalid UTF-8 at byte 1"},
                                    {"ui/privacy.txt", 2, "control character 0x1A at byte 1"},
                                    {"ui/privacy.txt", 3, "control character 0x00 at byte 1"}};
     }},
    {"StoryTextNotUtf8",
     [](GameScratch& s) {
         // The prefix takes bytes 1 to 4 and the first character bytes 5 to 7. The sequence
         // starting at byte 8 needs three bytes but has two, and the problem names its start.
         return std::vector<Expect>{
             {"stories/first.txt", s.append("stories/first.txt", "1 1 夕\xE5\x87に"), "invalid UTF-8 at byte 8"}};
     }},
    {"StoryTextWithANulByte",
     [](GameScratch& s) {
         // The explicit length 8 carries the NUL at byte 6 into the file, plus the literal's
         // closing one. Only the first is reported.
         return std::vector<Expect>{{"stories/first.txt", s.append("stories/first.txt", std::string("1 1 a\0b", 8)),
                                     "control character 0x00 at byte 6"}};
     }},
    {"StoryTextWithAControlByte",
     [](GameScratch& s) {
         return std::vector<Expect>{{"stories/first.txt", s.append("stories/first.txt", "1 1 a\x1b[31mb"),
                                     "control character 0x1B at byte 6"}};
     }},
    // Texts a page or a board shows: bounded in length, LF line ends, backslashes only as escapes.
    {"StoryPageTooLong",
     [](GameScratch& s) {
         // 1001 is one byte over the limit, and the prefix "1 1 " isn't counted. The refused page
         // leaves its story empty, which causes the second problem.
         return std::vector<Expect>{
             {"stories/first.txt", s.append("stories/first.txt", "1 1 " + std::string(1001, 'a')),
              "the text is 1001 bytes long, more than the 1000 a page shows"},
             {"stories", 0, "has no script"}};  // the last story, whose page it was
     }},
    {"StoryPageEndsInABackslash",
     [](GameScratch& s) {
         return std::vector<Expect>{
             {"stories/first.txt", s.append("stories/first.txt", "1 1 ends here\\"), "the text ends in a backslash"},
             {"stories", 0, "has no script"}};  // the last story, whose page it was
     }},
    {"StoryPageWithAStrayBackslash",
     [](GameScratch& s) {
         // The doubled backslash puts a backslash and the letter t into the file, not a tab.
         return std::vector<Expect>{
             {"stories/first.txt", s.append("stories/first.txt", "1 1 a\\tb"), "a stray backslash"},
             {"stories", 0, "has no script"}};  // the last story, whose page it was
     }},
    {"StoryPageInCrLf",
     [](GameScratch& s) {
         // The carriage return comes from the text and the newline from append. Only one problem
         // is expected, so this page, unlike the three before it, still counts as its story's
         // script.
         return std::vector<Expect>{
             {"stories/first.txt", s.append("stories/first.txt", "1 1 text\r"), "ends in CR LF"}};
     }},
    {"BoardTextTooLong",
     [](GameScratch& s) {
         // Appended in its own statement to keep the line number; the long text fills the eighth
         // and last cell.
         const int line = s.append("tables/boards.tsv", "999\t0\t-\t-\t-\t-\t-\t" + std::string(301, 'x'));
         return std::vector<Expect>{{"tables/boards.tsv", line, "the text is 301 bytes long, more than the 300"}};
     }},
    {"StoryExpressionWithoutItsFigure",
     [](GameScratch& s) {
         // Story 1016: page 2 is "10 10 @smile ..."; character 10 has no angry figure, and 7 does not speak there.
         std::ifstream in(s.at("stories/first.txt"), std::ios::binary);
         std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
         in.close();
         const std::size_t head = text.find("== 1016 ");
         // The search starts at the story's heading, since an earlier story could contain the same
         // page text.
         const std::size_t page = text.find("10 10 @smile", head);
         text.replace(page, 12, "10 10 @angry");
         s.write("stories/first.txt", text);
         // The problem is reported at the story's heading and names the page in its text, so the
         // newlines before the heading are counted, plus one.
         const int line = 1 + int(std::count(text.begin(), text.begin() + std::ptrdiff_t(head), '\n'));
         return std::vector<Expect>{
             {"stories/first.txt", line, "story 1016 page 2: @angry: character 10 has no figure in that expression"}};
     }},
    {"StoryExpressionOfSomeoneNotShown",
     [](GameScratch& s) {
         std::ifstream in(s.at("stories/first.txt"), std::ios::binary);
         std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
         in.close();
         const std::size_t head = text.find("== 1016 ");
         const std::size_t page = text.find("10 10 @smile", head);
         text.replace(page, 12, "10 11 @smile");  // 10 speaks, 11 stands on the right
         s.write("stories/first.txt", text);
         const int line = 1 + int(std::count(text.begin(), text.begin() + std::ptrdiff_t(head), '\n'));
         return std::vector<Expect>{
             {"stories/first.txt", line, "story 1016 page 2: @smile for speaker 10, who is not shown"}};
     }},
};

class BrokenGame : public ::testing::TestWithParam<GameCase> {};

TEST_P(BrokenGame, ReportsEachProblemWhereItIs) {
    GameScratch s(GetParam().name);
    auto expected = GetParam().breakIt(s);
    GameContent c;
    // Returns the complete list in one call, so no separate battle check follows here.
    std::vector<Problem> problems = loadGameContent(s.dir(), c);
    expectProblems(problems, expected);
}

INSTANTIATE_TEST_SUITE_P(Content, BrokenGame, ::testing::ValuesIn(kGameCases),
                         [](const ::testing::TestParamInfo<GameCase>& i) { return std::string(i.param.name); });

// The shared fixtures load content through support::loadContentChecked: broken content fails the test.
TEST(Broken, AFixtureOnBrokenContentFails) {
    Scratch s("fixture");
    // Scratch holds only the tables and some picture folders, while the full loader wants
    // everything. The other entries are linked in; those already present are skipped, so the
    // editable copy of the tables stays in use.
    for (const auto& e : fs::directory_iterator(shippedDir()))
        if (!fs::exists(fs::path(s.dir()) / e.path().filename()))
            fs::create_directory_symlink(e.path(), fs::path(s.dir()) / e.path().filename());
    // Collects failures as text instead of letting them fail this test. The catcher must be gone
    // before the results are used, because while it exists it would swallow the expectations below
    // too.
    auto failures = [&s] {
        ::testing::TestPartResultArray results;
        {
            ::testing::ScopedFakeTestPartResultReporter catcher(&results);
            GameContent c;
            support::loadContentChecked(s.dir(), c);
        }
        std::string out;
        for (int k = 0; k < results.size(); ++k) out += std::string(results.GetTestPartResult(k).message()) + "\n";
        return out;
    };
    // The intact content must raise nothing first; otherwise the failure found after the edit
    // would prove little.
    EXPECT_EQ(failures(), "");
    const int n = s.setCell("enemies.tsv", "11", 4, "4O");
    EXPECT_NE(failures().find("content problem: tables/enemies.tsv:" + std::to_string(n) + ":"), std::string::npos);
}

}  // namespace
}  // namespace yoi::testing
