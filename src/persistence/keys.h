#pragma once
// Every key of the save, in one place. Each begins with "qv": "dr" progress keys, "kk" switches.
namespace yoi::keys {

inline constexpr const char* kMoney = "qvdr1";    // money as float text
inline constexpr const char* kCoins = "qvdr2";    // coins
inline constexpr const char* kMap = "qvdr3";      // map number
inline constexpr const char* kFloor = "qvdr4";    // dungeon floor (danjon)
// The array texts: "qvdrc1" .. "qvdrc11", "qvdrc100" .. "qvdrc106" (party, boosts, levels, …).
inline constexpr const char* kParty = "qvdrc1";
inline constexpr const char* kBoosts = "qvdrc2";  // the gate of the per-character arrays
inline constexpr const char* kSpellLevels = "qvdrc7";  // the gate of spell levels and worn equipment
inline constexpr const char* kDailyClears = "qvdrc101";
inline constexpr const char* kQuestLevels = "qvdrc105";
inline constexpr const char* kQuestProgress = "qvdrc106";
inline constexpr const char* kResetDay = "qvdrday2";   // yyyymmdd of the last daily reset
inline constexpr const char* kAdvertPaid = "qvdrda2";  // 1 = today's advert coins were paid
inline constexpr const char* kAdvertDay = "qvdrda1";   // written 0 at a new day
inline constexpr const char* kTowerFloor = "qvdrdan1";  // dan
inline constexpr const char* kTowerState = "qvdrdan2";  // danon
inline constexpr const char* kTowerLap = "qvdrdan3";    // danlv
inline constexpr const char* kBonusDay = "qvdrday1";    // yyyymmdd of the last login bonus
inline constexpr const char* kTitleDay = "qvdshn1";     // written 0 by the title at a new day
inline constexpr const char* kMusicOff = "qvkkbgm";     // musicon: 1 = music off
inline constexpr const char* kTouchMove = "qvkktb";     // the heroine's touch-move mode
inline constexpr const char* kTitleReset = "qvkkday1";  // written 0 by the title's reset

// Every key a save can hold, for copying a save and comparing two key by key.
inline constexpr const char* kAll[] = {
    kMoney, kCoins, kMap, kFloor, "qvdrc1", "qvdrc2", "qvdrc3", "qvdrc4", "qvdrc5", "qvdrc6", "qvdrc7", "qvdrc8",
    "qvdrc9", "qvdrc10", "qvdrc11", "qvdrc100", "qvdrc101", "qvdrc102", "qvdrc103", "qvdrc104", "qvdrc105",
    "qvdrc106", kResetDay, kAdvertPaid, kAdvertDay, kTowerFloor, kTowerState, kTowerLap, kBonusDay, kTitleDay,
    kMusicOff, kTouchMove, kTitleReset,
};

}  // namespace yoi::keys
