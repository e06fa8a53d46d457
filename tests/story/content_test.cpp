// The story scripts, the board table and the help book: their formats, their checks, and the content as
// shipped.
#include <gtest/gtest.h>

#include <sstream>

#include "game/game_content.h"
#include "story/boards.h"
#include "story/help.h"
#include "story/scripts.h"

namespace yoi {
namespace {

// Feeds small in-memory texts to the story, board and help parsers and compares what they store
// and which Problem entries they append. The parsers collect problems in a vector, so one run can
// report several. The table checks, checkStories and checkBoards, run as a second step on the
// filled structures, because a text can be well formed and still disagree with what the game
// needs. The last test instead loads the real content folder through loadGameContent and expects
// no problem at all.
std::vector<Problem> parse(const std::string& src, StoryBook* out = nullptr) {
    StoryBook book;
    std::vector<Problem> p;
    std::istringstream in(src);
    parseStories(in, "stories/t.txt", book, p);
    // The copy happens even when problems were found, so a test can go on with a partly valid
    // book; it replaces whatever an earlier call left in out.
    if (out) *out = book;
    return p;
}

TEST(StoryScripts, ReadsPagesSetupAndDraftMark) {
    StoryBook b;
    auto p = parse(
        "# a note\n\n== 1007 setup 1007 3\n1 2 一行目\\n二行目\n  6 6   狛犬の台詞  \n== 970 draft\n1 1 ひとこと\n",
        &b);
    // The message after << is evaluated only on failure, so p[0] is not touched while p is empty.
    ASSERT_TRUE(p.empty()) << p[0].text();
    const StoryScript* s = b.find(1007);
    ASSERT_NE(s, nullptr);
    ASSERT_EQ(s->pages.size(), 2u);
    // The C++ source escapes the backslash, so the script holds a backslash and an n, and the
    // parser turns that pair into a real line break.
    EXPECT_EQ(s->pages[0].text, "一行目\n二行目");
    EXPECT_EQ(s->pages[1].speaker, 6);
    // The blanks before the speaker number and around the text are dropped.
    EXPECT_EQ(s->pages[1].text, "狛犬の台詞");
    EXPECT_TRUE(s->hasSetup);
    EXPECT_EQ(s->setupK, 1007);
    EXPECT_EQ(s->setupP, 3);
    EXPECT_EQ(s->line, 3);
    EXPECT_TRUE(b.find(970)->draft);
    EXPECT_EQ(b.find(11), nullptr);
}

TEST(StoryScripts, BrokenScriptsAreReportedWithTheirLine) {
    struct Case {
        const char* src;
        int line;
        const char* says;
    } cases[] = {
        {"1 1 before any header\n", 1, "before the first story header"},
        {"== x\n1 1 a\n", 1, "needs a story number"},
        {"== 11 setup 3\n1 1 a\n", 1, "setup needs two whole numbers"},
        {"== 11 later\n1 1 a\n", 1, "unknown word \"later\""},
        {"== 11\n150 1 a\n", 2, "speaker \"150\""},
        {"== 11\n1 -1 a\n", 2, "portrait \"-1\""},
        {"== 11\n1 x a\n", 2, "portrait \"x\""},
        {"== 11\n1 1\n", 2, "page has no text"},
        {"== 11\n1 1 @grin a\n", 2, "unknown expression \"@grin\""},
        {"== 11\n== 12\n1 1 a\n", 1, "story 11 has no pages"},
        {"== 11\n1 1 a\n\n== 11\n1 1 b\n", 4, "already written at stories/t.txt:1"},
    };
    for (const Case& c : cases) {
        auto p = parse(c.src);
        ASSERT_FALSE(p.empty()) << c.src;
        EXPECT_EQ(p[0].file, "stories/t.txt");
        EXPECT_EQ(p[0].line, c.line) << c.src;
        EXPECT_NE(p[0].what.find(c.says), std::string::npos) << c.src << " -> " << p[0].what;
    }
}

TEST(StoryScripts, AnExpressionAfterThePortraitBelongsToThePage) {
    StoryBook b;
    auto p = parse("== 11\n1 2 @smile ありがとう\n2 2 @surprised えっ\n2 2 @calm ふつう\n1 2 @ではない\n", &b);
    ASSERT_EQ(p.size(), 1u);  // "@ではない" is no expression
    EXPECT_NE(p[0].what.find("unknown expression"), std::string::npos);
    // The full-width ＠ does not start an expression, so this text parses as plain words, while the
    // ASCII @ in the first script was refused.
    parse("== 11\n1 2 @smile ありがとう\n2 2 @surprised えっ\n2 2 @calm ふつう\n2 2 ＠は文字\n", &b);
    const auto& pg = b.find(11)->pages;
    ASSERT_EQ(pg.size(), 4u);
    EXPECT_EQ(pg[0].mood, 1);
    EXPECT_EQ(pg[0].text, "ありがとう");
    EXPECT_EQ(pg[1].mood, 4);
    EXPECT_EQ(pg[2].mood, 0);
    // A page without a mark gets the same mood as @calm, 0.
    EXPECT_EQ(pg[3].mood, 0);
    EXPECT_EQ(pg[3].text, "＠は文字");
}

TEST(StoryScripts, TooManyPagesAreRefused) {
    std::string src = "== 11\n";
    for (int k = 0; k <= kMaxStoryPages; ++k) src += "1 1 p\n";
    auto p = parse(src);
    ASSERT_EQ(p.size(), 1u);
    EXPECT_EQ(p[0].line, kMaxStoryPages + 2);
}

TEST(StoryScripts, TheTableCheckNamesPagesCastSetupAndStrayNumbers) {
    StoryBook b;
    // 1011 must be 2 pages, cast 1 8, no setup; 1007 needs setup 1007 3; 12 is no story number.
    parse("== 1011\n8 8 a\n1 7 b\n== 1007 setup 1007 4\n1 2 a\n== 12\n1 1 a\n", &b);
    std::vector<Problem> p;
    checkStories(b, p);
    // Searches all problems for a fragment, so neither their order nor the many reports about
    // unwritten stories matter.
    auto has = [&](const std::string& what) {
        for (const Problem& x : p)
            if (x.text().find(what) != std::string::npos) return true;
        return false;
    };
    // The 7 is the portrait of the second page: speakers and portraits both count towards the
    // cast, listed once each in rising order.
    EXPECT_TRUE(has("stories/t.txt:1: story 1011 casts 1 7 8, it needs 1 8"));
    EXPECT_TRUE(has("stories/t.txt:4: story 1007 has 1 pages, it needs 13"));
    EXPECT_TRUE(has("story 1007 has setup 1007 4, it needs setup 1007 3"));
    EXPECT_TRUE(has("stories/t.txt:6: story 12 is not a story number"));
    EXPECT_TRUE(has("stories:0: story 1016 has no script"));
    EXPECT_FALSE(has("story 1011 has"));  // its page count is right
}

TEST(StoryScripts, TableShapesAtTheEdgesOfTheRanges) {
    struct Case {
        int n;
        int pages;  // 0 = no script
    } cases[] = {{10, 0},   {11, 37},  {12, 0},   {970, 1},  {971, 0},  {995, 1}, {996, 17},
                 {1003, 1}, {1006, 1}, {1065, 0}, {1089, 0}, {1116, 9}, {1117, 0}};
    for (const Case& c : cases) {
        const StoryShape* s = storyShape(c.n);
        // Numbers outside the table give a null shape, which is counted here as 0 pages.
        EXPECT_EQ(s ? s->pages : 0, c.pages) << c.n;
    }
    // A setup may name another story's number: 1016 needs setup 1013 14, while 1007 names itself.
    EXPECT_EQ(storyShape(1016)->setupK, 1013);
    EXPECT_EQ(storyShape(1016)->setupP, 14);
}

std::vector<Problem> parseB(const std::string& rows, BoardTable* out = nullptr) {
    BoardTable t;
    std::vector<Problem> p;
    std::istringstream in("board\tslot\tquest\tstory\tmoney\tcount\titembase\ttitle\n" + rows);
    parseBoards(in, "tables/boards.tsv", t, p);
    if (out) *out = t;
    return p;
}

TEST(Boards, ReadsBoardRowsAndSlots) {
    BoardTable t;
    auto p = parseB("102\t0\t-\t-\t-\t-\t0\t石段の板\\n閉じる\n102\t1\t104\t1057\t100000\t1\t-\t十階へ\n", &t);
    ASSERT_TRUE(p.empty()) << p[0].text();
    const Board* b = t.find(102);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->text, "石段の板\n閉じる");
    // An item base of 0 is a real value; the flag tells it apart from a cell holding "-".
    EXPECT_TRUE(b->hasItemBase);
    EXPECT_EQ(b->itemBase, 0);
    EXPECT_EQ(b->slots[1].quest, 104);
    EXPECT_EQ(b->slots[1].money, 100000);
    EXPECT_EQ(b->slots[1].line, 3);
    // A slot without a row keeps quest 0.
    EXPECT_EQ(b->slots[2].quest, 0);
}

TEST(Boards, BrokenRowsAreReportedWithTheirLine) {
    struct Case {
        const char* rows;
        int line;
        const char* says;
    } cases[] = {
        {"2\t0\t-\t-\t-\t-\t-\t板\n2\t6\t3\t1007\t1\t1\t-\tt\n", 3, "slot \"6\""},
        {"2\t0\t-\t-\t-\t-\t-\t板\n2\t1\t193\t1007\t1\t1\t-\tt\n", 3, "quest \"193\""},
        {"2\t0\t-\t-\t-\t-\t-\t板\n2\t1\t3\t1007\t1\t1\t-\t\n", 3, "quest title is empty"},
        {"2\t0\t-\t-\t-\t-\t-\t板\n2\t1\t3\t1007\t1\t1\t5\tt\n", 3, "itembase belongs on the board row"},
        {"2\t0\t3\t-\t-\t-\t-\t板\n", 2, "quest belongs on the slot rows"},
        {"2\t0\t-\t-\t-\t-\t-\t\n", 2, "board 2 has no text"},
        {"2\t0\t-\t-\t-\t-\t-\t板\n2\t0\t-\t-\t-\t-\t-\t板\n", 3, "already given at line 2"},
        {"2\t1\t3\t1007\t1\t1\t-\tt\n", 2, "has quests but no board row"},
        {"2\t0\t-\n", 2, "has 3 cells, needs 8"},
    };
    for (const Case& c : cases) {
        auto p = parseB(c.rows);
        ASSERT_FALSE(p.empty()) << c.rows;
        EXPECT_EQ(p[0].line, c.line) << c.rows;
        EXPECT_NE(p[0].what.find(c.says), std::string::npos) << c.rows << " -> " << p[0].what;
    }
    // Calls parseBoards directly because parseB would supply a correct header. A wrong header
    // yields a single problem.
    BoardTable t;
    std::vector<Problem> p;
    std::istringstream in("board\tslot\n");
    parseBoards(in, "tables/boards.tsv", t, p);
    ASSERT_EQ(p.size(), 1u);
    EXPECT_NE(p[0].what.find("header must be"), std::string::npos);
}

TEST(Boards, TheTableCheckNamesWrongQuestsAndItemBases) {
    BoardTable t;
    parseB(
        "2\t0\t-\t-\t-\t-\t-\t板\n2\t1\t3\t1007\t10000\t2\t-\tt\n2\t2\t4\t1008\t30000\t1\t-\tt\n"
        "101\t0\t-\t-\t-\t-\t150\t板\n7777\t0\t-\t-\t-\t-\t-\t板\n",
        &t);
    std::vector<Problem> p;
    checkBoards(t, p);
    auto has = [&](const std::string& what) {
        for (const Problem& x : p)
            if (x.text().find(what) != std::string::npos) return true;
        return false;
    };
    EXPECT_TRUE(
        has("tables/boards.tsv:3: board 2 slot 1 is quest 3 story 1007 money 10000 count 2, it needs quest 3 story "
            "1007 money 10000 count 1"));
    // Slot 3 has no row, yet it is reported because the game's own table expects a quest there.
    // Slot 2 matches that table and must stay unmentioned.
    EXPECT_TRUE(has("board 2 slot 3 is empty, it needs quest 5 story 1009 money 50000 count 1"));
    EXPECT_FALSE(has("board 2 slot 2"));
    EXPECT_TRUE(has("board 101 needs item base 149"));
    EXPECT_TRUE(has("board 7777 is not a board of the game"));
    EXPECT_TRUE(has("board 10011 is missing"));
}

TEST(HelpBook, EveryPageNeedsAPictureAndAText) {
    HelpBook b;
    std::vector<Problem> p;
    std::istringstream in("page\tpicture\ttext\n1\thelp/page1.png\t歩く\\n走る\n2\t\t\n2\thelp/x.png\tt\n9\ta\tb\n");
    parseHelp(in, "help/pages.tsv", b, p);
    EXPECT_EQ(b.pages[1].text, "歩く\n走る");
    std::vector<std::string> got;
    for (const Problem& x : p) got.push_back(x.text());
    EXPECT_EQ(got.at(0), "help/pages.tsv:3: page 2 has no picture");
    EXPECT_EQ(got.at(1), "help/pages.tsv:3: page 2 has no text");
    EXPECT_EQ(got.at(2), "help/pages.tsv:4: page 2 is already given at line 3");
    EXPECT_EQ(got.at(3), "help/pages.tsv:5: page \"9\" is not a page 1..8");
    EXPECT_EQ(got.at(4), "help/pages.tsv:0: help page 3 is missing");
}

// The shipped content: every story of the table written, the first stretch in prose, every board as the
// rules expect.
TEST(ShippedStories, AllCheckAndEveryStoryIsWritten) {
    GameContent c;
    std::vector<Problem> p = loadGameContent(YOI_SOURCE_CONTENT, c);
    for (const Problem& x : p) ADD_FAILURE() << x.text();
    // Without this stop, an empty book would pass the loop below with nothing checked.
    ASSERT_FALSE(c.stories.scripts.empty());
    for (const auto& [n, s] : c.stories.scripts) {
        EXPECT_FALSE(s.draft) << n;
        // Looks for the marker word inside the prose itself, since a page could contain it without
        // the header's draft mark.
        for (const StoryPage& pg : s.pages) EXPECT_EQ(pg.text.find("下書き"), std::string::npos) << n;
    }
    // Pages are indexed by their printed number, from 1 up to and including kHelpPages.
    for (int n = 1; n <= kHelpPages; ++n) EXPECT_FALSE(c.help.pages[std::size_t(n)].text.empty()) << n;
}

}  // namespace
}  // namespace yoi
