#include "game/game_content.h"

#include "battle/content_check.h"
#include "field/maps.h"
#include "growth/content.h"

namespace yoi {

GameContent::GameContent() : tables(std::make_unique<TablesContent>()), maps(std::make_unique<MapsContent>()) {}
GameContent::~GameContent() = default;

std::vector<Problem> loadGameContent(const std::string& dir, GameContent& out) {
    std::vector<Problem> problems;
    out.dir = dir;
    loadTables(dir, *out.tables, problems);
    checkBattleContent(*out.tables, problems);
    loadMaps(dir, *out.maps, problems);
    out.styles = readStyles(dir, problems);
    out.stories = loadStories(dir, problems);
    checkStories(out.stories, problems);
    out.boards = loadBoards(dir, problems);
    checkBoards(out.boards, problems);
    out.help = loadHelp(dir, problems);
    return problems;
}

}  // namespace yoi
