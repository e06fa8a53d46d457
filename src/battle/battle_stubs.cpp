// Battle operations; each moves into the file of its own rules as it is built.
#include "battle/figures.h"
#include "core/main.h"
#include "growth/charaste.h"
#include "platform/registry.h"

namespace yoi {

void main::enemyon() {}
void main::enemyon2() {}
void main::esteup() {}
void main::battlestart(int) {}
void main::ebattlestart(int) {}
void main::eact(int, int) {}
void main::eact2(int, int) {}
void main::spellon(int, int) {}
void main::cjoutai(int) {}
void main::ejoutai(int) {}
void main::cjoutaidame(int) {}
void main::ejoutaidame(int) {}
void main::joutaihuyo(int, int, int, int, int, float) {}
void main::ejoutaihuyo(int, int, int, int, int) {}
void main::espellon(int, int, int) {}
void main::getitemive2() {}
void charaste::enemyon(int) {}
void charaste::enemyon2(int, int) {}
void main::reflectBattle(platform::Registry&) {}
void buildBattleTemplates(platform::World&, charaste&, main&) {}

}  // namespace yoi
