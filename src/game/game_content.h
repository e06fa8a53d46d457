#pragma once
// Everything the game scene is given from content/: tables, maps, skin. Loaded once, checked when it loads.
#include <memory>
#include <string>
#include <vector>

#include "core/problem.h"
#include "screens/styles.h"
#include "story/boards.h"
#include "story/help.h"
#include "story/scripts.h"

namespace yoi {

struct TablesContent;  // growth/content.h
struct MapsContent;    // field/maps.h

struct GameContent {
    GameContent();
    ~GameContent();
    std::string dir;
    std::unique_ptr<TablesContent> tables;
    std::unique_ptr<MapsContent> maps;
    Styles styles = defaultStyles();  // content/ui/styles.json
    StoryBook stories;                // content/stories/*.txt
    BoardTable boards;                // content/tables/boards.tsv
    HelpBook help;                    // content/help/pages.tsv
};

// Loads and checks every content file; returns every problem found (empty = good).
std::vector<Problem> loadGameContent(const std::string& dir, GameContent& out);

}  // namespace yoi
