#pragma once
// `charaste`: the static definition tables (characters, spell cards, enemies, items, equipment), filled from
// content/ when the game scene is built. Index 0 of every table is the harmless empty entry.
#include <array>
#include <string>
#include <vector>

#include "core/moods.h"
#include "platform/types.h"
#include "platform/world.h"

namespace yoi::platform {
class Registry;
}

namespace yoi {

class main;

class charaste : public platform::Component {
public:
    static constexpr int kChars = 150;    // ids 1..149
    static constexpr int kSpells = 900;   // ids 1..899
    static constexpr int kEnemies = 360;  // ids 1..352 in use
    static constexpr int kEnemySpells = 300;
    static constexpr int kItems = 241;
    static constexpr int kEquip = 120;  // ids 1..119

    // Characters
    std::array<std::string, kChars> cname{};
    std::array<platform::Texture, kChars> ctexture{};
    std::array<platform::Texture, kChars> cbust{};  // the story's figure on a clear ground; 0 = use ctexture
    // the same figure with another expression (core/moods.h; index 0 unused); 0 = use cbust
    std::array<std::array<platform::Texture, kMoods>, kChars> cbustmood{};
    std::array<int, kChars> chp{}, cmp{}, catk{}, cdef{}, cagi{}, cint{}, cluk{};
    std::array<std::string, kChars> csyu{};
    std::array<int, kChars> czoku{};

    // Spell cards
    std::array<int, kSpells> cskill{};
    std::array<std::string, kSpells> skillname{};
    std::array<std::string, kSpells> skillsetu{};
    std::array<int, kSpells> skillmp{};
    std::array<float, kSpells> skillap{};

    // Enemies
    std::array<platform::Obj, kEnemies> eobj{};  // figure templates; [1..3] hold the running battle's figures
    std::array<std::string, kEnemies> ename{};
    std::array<int, kEnemies> ehp{}, eatk{}, edef{}, eagi{}, eint{}, eluk{};
    std::array<std::string, kEnemies> esyu{};
    std::array<int, kEnemies> ezoku{};
    std::array<int, kEnemies> exp{};
    std::array<int, kEnemies> espell{};
    std::array<std::string, kEnemySpells> espellname{};
    float elv = 0;

    // Items
    std::array<std::string, kItems> itemname{};
    std::array<std::string, kItems> itemsetu{};

    // Equipment
    std::array<std::string, kEquip> soubiname{};
    std::array<std::string, kEquip> soubisetu{};
    std::array<int, kEquip> soubirea{};
    std::array<int, kEquip> soubisyu{};

    // Gacha banner captions by banner 0..16 (main.gtext / main.gtext2 show one pair)
    std::array<std::string, 17> gachatext{};
    std::array<std::string, 17> gachatext2{};

    main* m = nullptr;  // the `main` beside it on "mainc"

    // Encounter set-up (src/battle)
    void enemyon(int k);
    void enemyon2(int k, int p);

    void reflect(platform::Registry& r);  // field names for the headless driver
};

}  // namespace yoi
