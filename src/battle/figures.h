#pragma once
// Battle scene data: enemy figure templates, the battle background, the particle effects.
#include "platform/world.h"

namespace yoi {

class main;
class charaste;

void buildBattleTemplates(platform::World& w, charaste& cs, main& m);

}  // namespace yoi
