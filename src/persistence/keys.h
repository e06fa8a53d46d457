#pragma once
// Every key of the save, in one place. Each begins with "qv": "dr" progress keys, "kk" switches.
#include <string_view>

namespace yoi::keys {

inline constexpr const char* kMoney = "qvdr1";  // money as float text
inline constexpr const char* kCoins = "qvdr2";  // coins
inline constexpr const char* kMap = "qvdr3";    // map number
inline constexpr const char* kFloor = "qvdr4";  // dungeon floor (danjon)

// The stored arrays, comma-joined texts, in save order.
inline constexpr const char* kParty = "qvdrc1";          // mno; gate of the party
inline constexpr const char* kBoosts = "qvdrc2";         // mplas; gate of the per-character group
inline constexpr const char* kLevels = "qvdrc3";         // clv1
inline constexpr const char* kLevelsHigh = "qvdrc4";     // clv2
inline constexpr const char* kSkillPoints = "qvdrc5";    // csp
inline constexpr const char* kExperience = "qvdrc6";     // cexp
inline constexpr const char* kSpellLevels = "qvdrc7";    // cspecalv; gate of spell levels and worn equipment
inline constexpr const char* kWorn = "qvdrc8";           // csoubi
inline constexpr const char* kWornLevels = "qvdrc9";     // csoubilv
inline constexpr const char* kHp = "qvdrc10";            // cnhp
inline constexpr const char* kMp = "qvdrc11";            // cnmp
inline constexpr const char* kQuestData = "qvdrc100";    // questc
inline constexpr const char* kDailyClears = "qvdrc101";  // dquestc
inline constexpr const char* kItems = "qvdrc102";        // itemno
inline constexpr const char* kBag = "qvdrc103";          // soubino, the equipment bag
inline constexpr const char* kBagLevels = "qvdrc104";    // soubilv
inline constexpr const char* kQuestLevels = "qvdrc105";  // dquestlv
// Quest progress counters were once saved here; the key is left unread in older saves.
inline constexpr const char* kOldQuestProgress = "qvdrc106";

inline constexpr const char* kResetDay = "qvdrday2";    // yyyymmdd of the last daily reset
inline constexpr const char* kAdvertPaid = "qvdrda2";   // 1 = today's advert coins were paid
inline constexpr const char* kAdvertDay = "qvdrda1";    // written 0 at a new day
inline constexpr const char* kTowerFloor = "qvdrdan1";  // dan
inline constexpr const char* kTowerState = "qvdrdan2";  // danon
inline constexpr const char* kTowerLap = "qvdrdan3";    // danlv
inline constexpr const char* kBonusDay = "qvdrday1";    // yyyymmdd of the last login bonus
inline constexpr const char* kTitleDay = "qvdshn1";     // written 0 by the title at a new day
inline constexpr const char* kMusicOff = "qvkkbgm";     // musicon: 1 = music off
inline constexpr const char* kTouchMove = "qvkktb";     // the heroine's touch-move mode
inline constexpr const char* kTitleReset = "qvkkday1";  // written 0 by the title's reset

// Every key a version of this game has written: a store holding none of them is no save of this game.
inline constexpr const char* kAll[] = {
    kMoney,       kCoins,
    kMap,         kFloor,
    kParty,       kBoosts,
    kLevels,      kLevelsHigh,
    kSkillPoints, kExperience,
    kSpellLevels, kWorn,
    kWornLevels,  kHp,
    kMp,          kQuestData,
    kDailyClears, kItems,
    kBag,         kBagLevels,
    kQuestLevels, kOldQuestProgress,
    kResetDay,    kAdvertPaid,
    kAdvertDay,   kTowerFloor,
    kTowerState,  kTowerLap,
    kBonusDay,    kTitleDay,
    kMusicOff,    kTouchMove,
    kTitleReset,
};

inline bool known(std::string_view key) {
    for (const char* k : kAll)
        if (key == k) return true;
    return false;
}

}  // namespace yoi::keys
