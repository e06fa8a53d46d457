#pragma once
// Everything the game scene is given from content/: tables, maps, skin. Loaded once, checked when it loads.
#include <memory>
#include <string>
#include <vector>

namespace yoi {

struct Problem {
    std::string file;  // path relative to the content folder
    int line = 0;      // 1-based; 0 when the problem is about the whole file
    std::string what;
    std::string text() const { return file + ":" + std::to_string(line) + ": " + what; }
};

struct TablesContent;  // growth/content.h
struct MapsContent;    // field/maps.h

struct GameContent {
    GameContent();
    ~GameContent();
    std::string dir;
    std::unique_ptr<TablesContent> tables;
    std::unique_ptr<MapsContent> maps;
};

// Loads and checks every content file; returns every problem found (empty = good).
std::vector<Problem> loadGameContent(const std::string& dir, GameContent& out);

}  // namespace yoi
