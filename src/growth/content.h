#pragma once
// The definition tables and the fresh-install values, as loaded from content/tables.
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "core/problem.h"
#include "growth/charaste.h"
#include "platform/particles.h"

namespace yoi::platform {
class Assets;
}

namespace yoi {

class main;

struct TablesContent {
    static constexpr int kParticles = 30;  // m_particleSystem entries
    static constexpr int kKinds = 30;      // equipment kinds 1..29 (ztexture[10 + kind])
    static constexpr int kAttributes = 6;  // attributes 1..5
    static constexpr int kBanners = 17;

    charaste tables;  // not attached to an object; copied into the live component
    // Fresh-install values of `main`
    std::vector<int> party;                  // mno[1..5]
    std::vector<std::pair<int, int>> worn;   // equip index -> equipment id (level 1)
    std::vector<std::pair<int, int>> items;  // item id -> count
    std::vector<int> store;                  // equipment ids placed in slots 1..n (level 1)
    std::vector<std::string> portraits;      // by character id, asset path
    std::vector<std::string> busts;          // by character id: the scene figure beside the portrait, "" = none
    std::vector<std::array<std::string, kMoods>> bustMoods;          // by character id and expression, "" = none
    std::vector<std::string> itemIcons;                              // by item id, asset path
    std::vector<std::pair<std::string, std::string>> gachaCaptions;  // 17 banners
    int particleOfSpell[900] = {};
    float startMoney = 100;

    // Pictures and effects by id ("" / unset = none)
    std::vector<std::string> enemyFigures;    // by enemy id
    std::vector<int> enemyLine;               // by enemy id: its line in enemies.tsv (0 = none)
    std::vector<std::string> attributeIcons;  // by attribute
    std::vector<std::string> attributeNames;  // by attribute
    std::vector<std::string> kindIcons;       // by equipment kind
    std::vector<std::string> kindNames;       // by equipment kind
    std::array<bool, kParticles> particleDefined{};
    std::array<platform::EffectDef, kParticles> particles{};

    TablesContent();
};

// Reads content/tables/*; appends problems as file:line.
void loadTables(const std::string& dir, TablesContent& out, std::vector<Problem>& problems);
// The same with the table files' texts from `read` ("tables/items.tsv" -> text; false = no such file);
// pictures are still looked for under `dir`.
using TableReader = std::function<bool(const std::string& rel, std::string& text)>;
void loadTables(const std::string& dir, TablesContent& out, std::vector<Problem>& problems, const TableReader& read);
// Copies the tables into the live component and the fresh-install values into `main`.
void applyTables(const TablesContent& in, charaste& cs, main& m, platform::Assets& assets);

}  // namespace yoi
