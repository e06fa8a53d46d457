#pragma once
// Names for the numbers that rules test. The values are the ones the save and the driver see.
namespace yoi {

// Values of `main.menu`: which screen is open.
namespace menus {
inline constexpr int kField = 0;
inline constexpr int kFormation = 1;
inline constexpr int kSpellCards = 2;
inline constexpr int kEquipment = 3;
inline constexpr int kItems = 4;
inline constexpr int kGacha = 5;
inline constexpr int kAdvert = 6;
inline constexpr int kLevelUp = 9;
inline constexpr int kHub = 10;
inline constexpr int kForge = 15;
inline constexpr int kForgeSellOne = 16;
inline constexpr int kForgeSellAll = 17;
inline constexpr int kEquipChooser = 30;
inline constexpr int kEquipDiscard = 31;
inline constexpr int kItemShop = 40;
// Every value `menu` may hold.
inline constexpr int kAll[] = {kField,        kFormation,    kSpellCards,   kEquipment,    kItems,
                               kGacha,        kAdvert,       kLevelUp,      kHub,          kForge,
                               kForgeSellOne, kForgeSellAll, kEquipChooser, kEquipDiscard, kItemShop};
}  // namespace menus

// Map numbers with rules of their own.
namespace maps {
inline constexpr int kHome = 1;            // the shrine: where a defeat or "神社に戻る" leads
inline constexpr int kOldBattlefield = 7;  // where a victory in the garden or on the hill leads
inline constexpr int kForge = 15;          // the forge counter
inline constexpr int kMoonGarden = 16;     // the quest maps of dungeon 225 whose victory moves on
inline constexpr int kStardustHill = 17;
inline constexpr int kLevelUp = 23;     // the level-up counter
inline constexpr int kTowerFirst = 50;  // the tower's floors and landing: 50..60
inline constexpr int kTowerLast = 60;
inline constexpr int kDungeonFirst = 100;  // dungeon floors are numbered from here
inline bool isTower(int map) { return map >= kTowerFirst && map <= kTowerLast; }
}  // namespace maps

// Values of `mains.storyon`: what holds the heroine.
namespace holds {
inline constexpr int kFree = 0;
inline constexpr int kMenu = 1;   // a menu or help page
inline constexpr int kStory = 2;  // a story
}  // namespace holds

// Values of `main.mise`: the open counter window. Any other value from `kWindow` up is a person to talk to.
namespace counters {
inline constexpr int kWindow = 101;  // the least number that opens a window
inline constexpr int kDango = 880;
inline constexpr int kTraining = 881;
inline constexpr int kDowsing = 882;
inline constexpr int kFortune = 900;
}  // namespace counters

// Values of `main.battleon`: which battle is shown.
namespace battles {
inline constexpr int kNone = 0;
inline constexpr int kShown = 1;     // an encounter, a story or quest battle, the tower
inline constexpr int kTraining = 2;  // the training booth's practice battle: experience, no spoils
}  // namespace battles

// `mains.btimer` value marking a touch already used by a screen button.
inline constexpr float kTouchUsed = 10000;

}  // namespace yoi
