#pragma once
// Battle scene data: enemy figure templates, the battle background, the particle effects.
#include <string>

#include "platform/world.h"

namespace yoi {

class main;
class charaste;

inline constexpr const char* kBattleBackground = "battle/background.png";
inline constexpr int kConditionCodes = 130;  // condition codes 0..129
// The icon of condition code `code` ("battle/conditions/j101.png"), or "" for a code shown without one.
std::string conditionIcon(int code);

void buildBattleTemplates(platform::World& w, charaste& cs, main& m);

}  // namespace yoi
