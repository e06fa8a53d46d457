#include "game/game_content.h"

#include <filesystem>
#include <sstream>
#include <fstream>
#include <iterator>

#include "battle/content_check.h"
#include "battle/figures.h"
#include "core/textcheck.h"
#include "field/maps.h"
#include "game/start.h"
#include "growth/content.h"
#include "platform/assets.h"
#include "platform/audio.h"
#include "platform/content_path.h"
#include "platform/file_io.h"
#include "screens/title.h"

namespace yoi {

GameContent::GameContent() : tables(std::make_unique<TablesContent>()), maps(std::make_unique<MapsContent>()) {}
GameContent::~GameContent() = default;

namespace {

// The files the game reads later than the loaders: pictures when first shown, tunes and sound effects when
// first played, the privacy page when the title opens. Missing ones fail here rather than at the moment they are
// needed.
void checkLaterFiles(const std::string& dir, std::vector<Problem>& problems) {
    namespace fs = std::filesystem;
    std::error_code ec;
    std::vector<std::string> files = {kBattleBackground, screens::kTitlePicture, platform::kWindowIcon,
                                      screens::kTitleTune};
    for (const char* t : kTunes)
        if (t) files.push_back(t);
    for (const char* e : platform::kEffectNames) files.push_back(platform::effectFile(e));
    for (int code = 0; code < kConditionCodes; ++code)
        if (std::string icon = conditionIcon(code); !icon.empty()) files.push_back(icon);
    if (!fs::is_directory(platform::contentFile(dir, "audio"), ec)) problems.push_back({"audio", 0, "missing folder"});
    for (const std::string& f : files)
        if (!fs::is_regular_file(platform::contentFile(dir, f), ec)) problems.push_back({f, 0, "missing file"});

    // The privacy page is shown as it is: text, line by line.
    const std::string privacy = screens::kPrivacyFile;
    std::string text, why;
    if (!platform::readRegularFile(platform::contentFile(dir, privacy), platform::kMaxContentBytes, text, why)) {
        problems.push_back({privacy, 0, why.rfind("is larger", 0) == 0 ? why : "missing file"});
        return;
    }
    std::istringstream in(text);
    std::string line;
    int n = 0, shown = 0, faults = 0;
    while (std::getline(in, line)) {
        ++n;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (n == 1 && line.rfind("\xEF\xBB\xBF", 0) == 0) line.erase(0, 3);
        if (std::string why = textProblem(line); !why.empty()) {
            problems.push_back({privacy, n, why});
            if (++faults == 10) {  // a binary file: its first faults say enough
                problems.push_back({privacy, n, "and more: the page is not text"});
                return;
            }
        }
        shown += line.empty() ? 0 : 1;
    }
    if (shown == 0) problems.push_back({privacy, 0, "the page is empty"});
}

// A page's expression shows on its speaker's figure: the speaker must stand on the page (on the left, where
// the heroine and story 1016's guide stand, or as its portrait) and have a figure in that expression.
void checkStoryMoods(const StoryBook& book, const TablesContent& t, std::vector<Problem>& problems) {
    for (const auto& [n, sc] : book.scripts) {
        for (std::size_t k = 0; k < sc.pages.size(); ++k) {
            const StoryPage& pg = sc.pages[k];
            if (pg.mood <= 0 || pg.mood >= kMoods) continue;
            const std::string where =
                "story " + std::to_string(n) + " page " + std::to_string(k + 1) + ": @" + kMoodNames[pg.mood];
            const bool shown =
                pg.speaker == 1 || (n == 1016 && pg.speaker == 11) || (pg.speaker >= 2 && pg.speaker == pg.portrait);
            if (!shown) {
                problems.push_back(
                    {sc.file, sc.line,
                     where + " for speaker " + std::to_string(pg.speaker) + ", who is not shown on the page"});
                continue;
            }
            const std::size_t c = std::size_t(pg.speaker);
            if (c >= t.bustMoods.size() || t.bustMoods[c][std::size_t(pg.mood)].empty())
                problems.push_back({sc.file, sc.line,
                                    where + ": character " + std::to_string(pg.speaker) +
                                        " has no figure in that expression (busts/c..._" + kMoodNames[pg.mood] +
                                        ".png)"});
        }
    }
}

}  // namespace

std::vector<Problem> loadGameContent(const std::string& dir, GameContent& out) {
    std::vector<Problem> problems;
    out.dir = dir;
    loadTables(dir, *out.tables, problems);
    checkBattleContent(*out.tables, problems);
    loadMaps(dir, *out.maps, problems);
    out.styles = readStyles(dir, problems);
    out.stories = loadStories(dir, problems);
    checkStories(out.stories, problems);
    checkStoryMoods(out.stories, *out.tables, problems);
    out.boards = loadBoards(dir, problems);
    checkBoards(out.boards, problems);
    out.help = loadHelp(dir, problems);
    checkLaterFiles(dir, problems);
    return problems;
}

}  // namespace yoi
