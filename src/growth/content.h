#pragma once
// The definition tables and the fresh-install values, as loaded from content/tables.
#include <string>
#include <vector>

#include "core/game_content.h"
#include "growth/charaste.h"

namespace yoi::platform {
class Assets;
}

namespace yoi {

class main;

struct TablesContent {
    charaste tables;  // not attached to an object; copied into the live component
    // Fresh-install values of `main`
    std::vector<int> party;                  // mno[1..5]
    std::vector<std::pair<int, int>> worn;   // equip index -> equipment id (level 1)
    std::vector<std::pair<int, int>> items;  // item id -> count
    std::vector<int> store;                  // equipment ids placed in slots 1..n (level 1)
    std::vector<std::string> portraits;      // by character id, asset path
    std::vector<std::string> itemIcons;      // by item id, asset path
    std::vector<std::pair<std::string, std::string>> gachaCaptions;  // 17 banners
    int particleOfSpell[900] = {};
    float startMoney = 100;
};

// Reads content/tables/*; appends problems as file:line.
void loadTables(const std::string& dir, TablesContent& out, std::vector<Problem>& problems);
// Copies the tables into the live component and the fresh-install values into `main`.
void applyTables(const TablesContent& in, charaste& cs, main& m, platform::Assets& assets);

}  // namespace yoi
