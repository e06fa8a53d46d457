// Reading and checking the story scripts of content/stories/.
#include "story/scripts.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/numfmt.h"
#include "platform/textnum.h"
#include "platform/file_io.h"
#include "story/lines.h"

namespace yoi {

// Reads the story scripts into a StoryBook and compares them with a fixed list of what each story
// number must contain. loadStories passes the files in sorted order to parseStories, all into one
// book, so a story number has to be unique across files. A story enters the book once its last
// page has been read and only if none of its faults ruled it out. checkStories comes last and
// compares page counts, cast and setup. Faults go to the caller's problem list. find returns null
// for an unknown number, otherwise a pointer into the book.
const StoryScript* StoryBook::find(int n) const {
    auto it = scripts.find(n);
    return it == scripts.end() ? nullptr : &it->second;
}

namespace {

// Strips spaces and tabs only. The early return for an all-blank text is needed because substr
// with npos as its start would throw.
std::string trim(const std::string& s) {
    std::size_t a = s.find_first_not_of(" \t");
    if (a == std::string::npos) return "";
    std::size_t b = s.find_last_not_of(" \t");
    return s.substr(a, b - a + 1);
}

// Splits off the first blank-separated word of `rest`.
std::string word(std::string& rest) {
    // `rest` keeps the blank after the word, which the next call trims away. From "1007 setup 1007
    // 3" the first call takes "1007" and leaves " setup 1007 3". Once nothing is left the result
    // is "", which callers use as the end mark.
    rest = trim(rest);
    std::size_t e = rest.find_first_of(" \t");
    std::string w = rest.substr(0, e);
    rest = e == std::string::npos ? "" : rest.substr(e);
    return w;
}

// The set is sorted, so the numbers come out in ascending order and two casts can be compared by
// eye.
std::string castText(const std::set<int>& cast) {
    std::string s;
    for (int c : cast) s += (s.empty() ? "" : " ") + std::to_string(c);
    return s.empty() ? "(none)" : s;
}

}  // namespace

// Works through the lines with one story open at a time: a header line closes the story before it
// and opens the next, and the other lines with content add pages to `cur`. After a fault the
// story's remaining lines are still checked, though the story itself is no longer kept.
void parseStories(std::istream& in, const std::string& file, StoryBook& book, std::vector<Problem>& problems) {
    auto problem = [&](int line, const std::string& what) { problems.push_back({file, line, what}); };
    StoryScript cur;
    bool open = false;  // a header has been read
    bool keep = false;  // the open story is sound enough to be kept
    // Called at each header and once at the end of the file. With no story open it does nothing,
    // which is the case at the first header.
    auto close = [&]() {
        if (!open) return;
        // Having no pages is reported but doesn't by itself keep the story out of the book.
        if (cur.pages.empty()) problem(cur.line, "story " + std::to_string(cur.number) + " has no pages");
        // emplace leaves an existing entry alone. `cur` is copied, and the next header resets it.
        if (keep) book.scripts.emplace(cur.number, cur);
        open = false;
    };
    std::string raw;
    int line = 0;
    while (readTextLine(in, raw, line, file, problems)) {
        // Because the line is trimmed first, headers, comments and pages may all be indented.
        const std::string s = trim(raw);
        if (s.empty() || s[0] == '#') continue;
        if (s.rfind("==", 0) == 0) {
            // Must run before `cur` is reset, or the story just read would be lost.
            close();
            cur = StoryScript{};
            cur.file = file;
            cur.line = line;
            open = true;
            keep = true;
            // Only the two signs are cut off, so the number may follow with or without a blank:
            // "==1007" and "== 1007" read the same.
            std::string rest = s.substr(2);
            const std::string num = word(rest);
            if (num.empty() || !parseInt(num, cur.number) || cur.number < 1) {
                problem(line, "story header needs a story number, found \"" + num + "\"");
                keep = false;
            }
            // Takes the words after the number in any order until word returns "". An unknown word
            // is reported and the loop goes on to the next one.
            for (std::string w = word(rest); !w.empty(); w = word(rest)) {
                if (w == "draft") {
                    cur.draft = true;
                } else if (w == "setup") {
                    // The two words are taken from left to right, so "== 1007 setup 1007 3" gives
                    // setupK 1007 and setupP 3. If one is missing it is empty, and the message
                    // shows the gap.
                    const std::string k = word(rest), p = word(rest);
                    if (!parseInt(k, cur.setupK) || !parseInt(p, cur.setupP) || cur.setupP < 0) {
                        problem(line,
                                "setup needs two whole numbers (battle and quest), found \"" + k + " " + p + "\"");
                        keep = false;
                    }
                    cur.hasSetup = true;
                } else {
                    problem(line, "unknown word \"" + w + "\" in a story header (setup K P or draft)");
                    keep = false;
                }
            }
            // Finds stories from earlier files as well as those closed earlier in this one, and
            // the first one kept wins. An earlier story that was dropped for a fault isn't in the
            // book, so it doesn't block a later one with the same number. `keep` is tested first
            // so that an invalid number is never looked up.
            if (keep && book.find(cur.number)) {
                const StoryScript& first = *book.find(cur.number);
                problem(line, "story " + std::to_string(cur.number) + " is already written at " + first.file + ":" +
                                  std::to_string(first.line));
                keep = false;
            }
            continue;
        }
        // Such a line has no story to belong to, so it is reported and skipped.
        if (!open) {
            problem(line, "a page before the first story header (== NUMBER)");
            continue;
        }
        std::string rest = s;
        // A page line is speaker, portrait, an optional @expression and the text. "1 2 @smile
        // Hello" gives speaker 1, portrait 2, the smile expression and the text "Hello".
        const std::string sp = word(rest), pt = word(rest);
        StoryPage page;
        // Once this is cleared the later checks are skipped, so a page line reports its first
        // fault only.
        bool ok = true;
        if (!parseInt(sp, page.speaker) || page.speaker < 0 || page.speaker > kLastCharacter) {
            problem(line, "speaker \"" + sp + "\" is not a character number 0.." + std::to_string(kLastCharacter));
            ok = false;
        }
        if (ok && (!parseInt(pt, page.portrait) || page.portrait < 0 || page.portrait > kLastCharacter)) {
            problem(line, "portrait \"" + pt + "\" is not a character number 0.." + std::to_string(kLastCharacter));
            ok = false;
        }
        rest = trim(rest);
        // Only a word directly after the two numbers is taken as an expression; an @ further into
        // the text is ordinary text. A text can't begin with @ unless an expression comes before
        // it.
        if (ok && !rest.empty() && rest[0] == '@') {
            const std::string md = word(rest);
            int found = -1;
            // The position in kMoodNames is the stored mood number, so reordering the names
            // changes what a page's mood means.
            for (int k = 0; k < kMoods; ++k)
                if (md == std::string("@") + kMoodNames[k]) found = k;
            if (found < 0) {
                problem(line, "unknown expression \"" + md + "\" (@calm @smile @angry @sad @surprised)");
                ok = false;
            }
            // Turns the "not found" value -1 into 0, so the field never holds a negative mood. The
            // page is dropped in that case anyway.
            page.mood = std::max(found, 0);
        }
        // Looks at the text as written, with its escapes, so this has to come before unescape:
        // afterwards a stray backslash could no longer be told from an escaped one.
        if (const std::string why = shownTextProblem(trim(rest), kMaxPageBytes); ok && !why.empty()) {
            problem(line, why);
            ok = false;
        }
        page.text = platform::unescape(trim(rest));
        if (ok && page.text.empty()) {
            problem(line, "page has no text");
            ok = false;
        }
        // Counts the pages already stored, so the first page beyond the limit is the first one
        // refused, and each page after it is reported too.
        if (ok && int(cur.pages.size()) >= kMaxStoryPages) {
            problem(line, "story " + std::to_string(cur.number) + " has more than " + std::to_string(kMaxStoryPages) +
                              " pages");
            ok = false;
        }
        // A single bad page costs the whole story its place in the book; otherwise it would be
        // kept with a page missing from the middle.
        if (ok) cur.pages.push_back(std::move(page));
        else keep = false;
    }
    // No header follows the last story, so it has to be closed here or it would never reach the
    // book.
    close();
}

// A missing folder gives an empty book and one problem. A file that can't be read is reported and
// the others are still loaded.
StoryBook loadStories(const std::string& dir, std::vector<Problem>& problems) {
    namespace fs = std::filesystem;
    StoryBook book;
    const fs::path folder = fs::path(dir) / "stories";
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) {
        problems.push_back({"stories", 0, "missing folder"});
        return book;
    }
    std::vector<fs::path> files;
    // Looks only at regular .txt files directly in the folder; subfolders aren't entered. If the
    // folder can't be opened, the error code takes the failure and the loop sees no files.
    for (const auto& e : fs::directory_iterator(folder, ec))
        if (e.is_regular_file() && e.path().extension() == ".txt") files.push_back(e.path());
    // The iterator gives the files in no fixed order. Sorting makes it repeatable which of two
    // equal story numbers is kept and in what order the problems appear.
    std::sort(files.begin(), files.end());
    for (const fs::path& p : files) {
        const std::string name = "stories/" + p.filename().string();
        std::string text, why;
        if (!platform::readRegularFile(p.string(), platform::kMaxContentBytes, text, why)) {
            problems.push_back({name, 0, why});
            continue;
        }
        std::istringstream in(text);
        // The same book goes into each call, which is how a duplicate in another file is found.
        parseStories(in, name, book, problems);
    }
    return book;
}

// Each row holds the first and last story number it covers, the page count, the cast, whether
// there is a setup, and its two numbers. The row {973, 995, 1, {1}, ...} covers 23 stories, each
// with one page and character 1 alone. The rows needn't be in order, but their ranges mustn't
// overlap, because storyShape takes the first match.
const std::vector<StoryShape>& storyTable() {
    static const std::vector<StoryShape> rows = {
        {11, 11, 37, {0, 1, 2, 9, 10, 21, 30, 31, 33, 41, 45, 53, 79, 92, 97, 98}, false, 0, 0},
        {880, 880, 8, {1, 83, 84}, false, 0, 0},
        {881, 881, 11, {1, 39}, false, 0, 0},
        {882, 882, 7, {1, 54}, false, 0, 0},
        {900, 900, 16, {1, 97, 98}, false, 0, 0},
        {901, 901, 13, {1, 97, 98}, false, 0, 0},
        {902, 902, 10, {0, 1, 97, 98}, false, 0, 0},
        {903, 903, 7, {0, 1, 97, 98}, false, 0, 0},
        {904, 904, 5, {0, 1, 97}, false, 0, 0},
        {905, 905, 9, {1, 97, 98}, false, 0, 0},
        {906, 906, 13, {1, 97, 98}, false, 0, 0},
        {970, 970, 1, {1}, false, 0, 0},
        {973, 995, 1, {1}, false, 0, 0},
        {997, 1001, 1, {1}, false, 0, 0},
        {1003, 1003, 1, {1}, false, 0, 0},
        {996, 996, 17, {1, 121, 122}, false, 0, 0},
        {1002, 1002, 9, {1, 139}, false, 0, 0},
        {1004, 1006, 1, {2}, false, 0, 0},
        {1007, 1007, 13, {1, 2, 6}, true, 1007, 3},
        {1008, 1008, 10, {1, 3, 4, 5, 6}, true, 1008, 4},
        {1009, 1009, 15, {1, 9, 53, 60, 71}, true, 1009, 5},
        {1010, 1010, 16, {0, 1, 7, 8}, false, 0, 0},
        {1011, 1011, 2, {1, 8}, false, 0, 0},
        {1012, 1012, 9, {1, 9}, false, 0, 0},
        {1013, 1013, 2, {1, 9}, false, 0, 0},
        {1014, 1014, 8, {1, 10}, false, 0, 0},
        {1015, 1015, 6, {0, 1, 10}, false, 0, 0},
        {1016, 1016, 20, {0, 1, 6, 7, 8, 9, 10, 11}, true, 1013, 14},
        {1017, 1017, 5, {1, 11}, true, 1011, 12},
        {1018, 1018, 10, {1, 6, 11}, true, 1012, 13},
        {1019, 1019, 1, {0}, true, 1010, 6},
        {1020, 1020, 8, {1, 15, 16, 17}, true, 1014, 15},
        {1021, 1021, 10, {1, 15, 16, 17, 76, 77}, true, 1015, 16},
        {1022, 1022, 14, {1, 16, 76, 77, 80}, true, 1016, 17},
        {1023, 1023, 6, {1, 18}, true, 1017, 18},
        {1024, 1024, 6, {1, 18}, true, 1018, 19},
        {1025, 1025, 9, {1, 18, 19}, true, 1019, 20},
        {1026, 1026, 8, {1, 18, 19}, false, 0, 0},
        {1027, 1027, 11, {1, 13, 20}, false, 0, 0},
        {1028, 1028, 12, {1, 13, 20}, false, 0, 0},
        {1029, 1029, 8, {1, 21}, true, 1020, 30},
        {1030, 1030, 4, {1, 21}, true, 1021, 31},
        {1031, 1031, 11, {1, 19, 21, 30}, true, 1022, 32},
        {1032, 1032, 7, {1, 24, 28, 29}, true, 1023, 33},
        {1033, 1033, 9, {1, 24, 25, 26, 28, 29}, true, 1024, 34},
        {1034, 1034, 9, {1, 24, 25, 26, 27, 28, 29}, true, 1025, 35},
        {1035, 1035, 3, {1, 26}, false, 0, 0},
        {1036, 1036, 5, {1, 28, 29}, false, 0, 0},
        {1037, 1037, 7, {1, 29}, false, 0, 0},
        {1038, 1038, 6, {1, 33}, false, 0, 0},
        {1039, 1039, 6, {1, 32}, false, 0, 0},
        {1040, 1040, 15, {1, 22, 125, 126}, true, 1026, 51},
        {1041, 1041, 9, {1, 22, 33, 125, 126}, true, 1027, 52},
        {1042, 1042, 8, {1, 22, 33}, true, 1028, 53},
        {1043, 1043, 8, {1, 34}, false, 0, 0},
        {1044, 1044, 7, {1, 38}, false, 0, 0},
        {1045, 1045, 8, {1, 41}, true, 1029, 60},
        {1046, 1046, 11, {1, 41, 42, 43}, true, 1030, 61},
        {1047, 1047, 21, {0, 1, 36, 37, 41, 42, 43, 53}, true, 1031, 62},
        {1048, 1048, 9, {1, 36, 37}, false, 0, 0},
        {1049, 1049, 9, {1, 42}, false, 0, 0},
        {1050, 1050, 8, {1, 55}, true, 1032, 69},
        {1051, 1051, 8, {1, 55, 58, 59}, true, 1033, 70},
        {1052, 1052, 13, {1, 54, 55, 56, 57, 58, 59}, true, 1034, 71},
        {1053, 1053, 9, {1, 58}, false, 0, 0},
        {1054, 1054, 10, {1, 59}, false, 0, 0},
        {1055, 1055, 4, {1, 65}, false, 0, 0},
        {1056, 1056, 9, {1, 30}, false, 0, 0},
        {1057, 1057, 15, {1, 14}, false, 0, 0},
        {1058, 1058, 9, {1, 43}, false, 0, 0},
        {1059, 1059, 10, {1, 48}, false, 0, 0},
        {1060, 1060, 7, {1, 47}, false, 0, 0},
        {1061, 1061, 10, {1, 50}, false, 0, 0},
        {1062, 1062, 9, {1, 52}, true, 1035, 90},
        {1063, 1063, 8, {1, 50, 52}, true, 1036, 91},
        {1064, 1064, 10, {1, 50, 51, 52, 53}, true, 1037, 92},
        {1066, 1066, 8, {1, 66, 67}, false, 0, 0},
        {1067, 1067, 4, {1, 66}, true, 1038, 96},
        {1068, 1068, 12, {1, 66, 67}, true, 1039, 97},
        {1069, 1069, 10, {1, 66, 67, 68, 69, 70}, true, 1040, 98},
        {1070, 1070, 9, {1, 51}, false, 0, 0},
        {1071, 1071, 8, {1, 69}, false, 0, 0},
        {1072, 1072, 12, {1, 70}, false, 0, 0},
        {1073, 1073, 8, {1, 87}, false, 0, 0},
        {1074, 1074, 3, {0, 1}, false, 0, 0},
        {1075, 1075, 8, {1, 45}, true, 1041, 136},
        {1076, 1076, 9, {1, 44, 45}, true, 1042, 137},
        {1077, 1077, 11, {1, 30, 45, 49, 97, 98}, true, 1043, 138},
        {1078, 1078, 8, {1, 44}, false, 0, 0},
        {1079, 1079, 8, {1, 78}, true, 1044, 142},
        {1080, 1080, 7, {1, 78, 79}, true, 1045, 143},
        {1081, 1081, 12, {1, 78, 79, 80}, true, 1046, 144},
        {1082, 1082, 6, {1, 79}, false, 0, 0},
        {1083, 1083, 14, {1, 86}, false, 0, 0},
        {1084, 1084, 11, {1, 85}, false, 0, 0},
        {1085, 1085, 8, {1, 94}, false, 0, 0},
        {1086, 1086, 10, {1, 95}, false, 0, 0},
        {1087, 1087, 10, {1, 99}, false, 0, 0},
        {1088, 1088, 8, {1, 101}, false, 0, 0},
        {1090, 1090, 7, {1, 102}, true, 1047, 166},
        {1091, 1091, 9, {1, 3, 23, 46, 47, 102}, true, 1048, 167},
        {1092, 1092, 11, {0, 1, 102, 104, 105}, true, 1049, 168},
        {1093, 1093, 9, {1, 105}, true, 1050, 169},
        {1094, 1094, 9, {1, 31, 52, 105}, true, 1051, 170},
        {1095, 1095, 17, {0, 1, 69, 70, 105}, true, 1052, 171},
        {1096, 1096, 11, {1, 103, 104}, true, 1053, 172},
        {1097, 1097, 14, {1, 41, 103, 104}, true, 1054, 173},
        {1098, 1098, 18, {1, 41, 42, 43, 103, 104}, true, 1055, 174},
        {1099, 1099, 10, {1, 89}, true, 1056, 175},
        {1100, 1100, 6, {1, 87, 88, 89}, true, 1057, 176},
        {1101, 1101, 7, {1, 87, 88, 89}, true, 1058, 177},
        {1102, 1102, 8, {1, 106}, true, 1059, 178},
        {1103, 1103, 10, {1, 106}, true, 1060, 179},
        {1104, 1104, 6, {1, 106}, true, 1061, 180},
        {1105, 1105, 6, {1, 114}, true, 1062, 181},
        {1106, 1106, 8, {1, 114}, true, 1063, 182},
        {1107, 1107, 10, {1, 114}, true, 1064, 183},
        {1108, 1108, 9, {1, 128}, true, 1065, 184},
        {1109, 1109, 11, {1, 128, 129}, true, 1066, 185},
        {1110, 1110, 9, {1, 128, 129}, true, 1067, 186},
        {1111, 1111, 8, {1, 122}, true, 1068, 187},
        {1112, 1112, 9, {1, 121, 122}, true, 1069, 188},
        {1113, 1113, 11, {1, 121, 122}, true, 1070, 189},
        {1114, 1114, 13, {1, 130, 131, 133, 134}, true, 1071, 190},
        {1115, 1115, 14, {1, 130, 131, 132, 134, 135}, true, 1072, 191},
        {1116, 1116, 9, {1, 135, 136}, true, 1073, 192},
    };
    return rows;
}

// Returns the first row whose range holds `n`, or null for a number in none of them, such as 1065
// or 1089. The pointer stays valid because the list is never changed or freed while the program
// runs.
const StoryShape* storyShape(int n) {
    for (const StoryShape& s : storyTable())
        if (n >= s.lo && n <= s.hi) return &s;
    return nullptr;
}

// Works in both directions: each script in the book must match a row, and each number the rows
// cover must have a script. The draft flag plays no part here.
void checkStories(const StoryBook& book, std::vector<Problem>& problems) {
    for (const auto& [n, sc] : book.scripts) {
        const std::string name = "story " + std::to_string(n);
        const StoryShape* shape = storyShape(n);
        // Without a row there is nothing to compare with, so this is the only problem reported for
        // such a script.
        if (!shape) {
            problems.push_back(
                {sc.file, sc.line, name + " is not a story number of the game (it must have no script)"});
            continue;
        }
        if (int(sc.pages.size()) != shape->pages)
            problems.push_back({sc.file, sc.line,
                                name + " has " + std::to_string(sc.pages.size()) + " pages, it needs " +
                                    std::to_string(shape->pages)});
        // Collects speakers and portraits of all pages together, so a character who is only
        // pictured counts as cast too. The sets must be equal: one character missing and one too
        // many are both reported.
        std::set<int> cast;
        for (const StoryPage& p : sc.pages) {
            cast.insert(p.speaker);
            cast.insert(p.portrait);
        }
        if (cast != shape->cast)
            problems.push_back(
                {sc.file, sc.line, name + " casts " + castText(cast) + ", it needs " + castText(shape->cast)});
        // The two numbers are compared along with the flag, so a setup that names the wrong battle
        // or quest is found as well.
        if (sc.hasSetup != shape->hasSetup || sc.setupK != shape->setupK || sc.setupP != shape->setupP) {
            auto setup = [](bool has, int k, int p) {
                return has ? "setup " + std::to_string(k) + " " + std::to_string(p) : std::string("no setup");
            };
            problems.push_back({sc.file, sc.line,
                                name + " has " + setup(sc.hasSetup, sc.setupK, sc.setupP) + ", it needs " +
                                    setup(shape->hasSetup, shape->setupK, shape->setupP)});
        }
    }
    // Goes through each number of a range, so a gap in 973 to 995 is reported by its own number. A
    // story that parseStories dropped for a fault turns up here too, in addition to the fault
    // itself.
    for (const StoryShape& s : storyTable())
        for (int n = s.lo; n <= s.hi; ++n)
            if (!book.find(n)) problems.push_back({"stories", 0, "story " + std::to_string(n) + " has no script"});
}

}  // namespace yoi
