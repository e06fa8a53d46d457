// Field operations; each moves into the file of its own rules as it is built.
#include "core/main.h"
#include "field/mains.h"
#include "field/maps.h"
#include "platform/registry.h"

namespace yoi {

void main::maptrans(int, float, float) {}
void main::getitem(int) {}
void main::getitemive(int) {}
void main::reflectField(platform::Registry&) {}
void mains::start() {}
void mains::update() {}
void mains::onGui() {}
void mains::enc() {}
void mains::t(int) {}
void mains::reflect(platform::Registry&) {}
void loadMaps(const std::string&, MapsContent&, std::vector<Problem>&) {}
void buildMapTemplates(const MapsContent&, platform::World&, main&) {}
void setupHeroine(platform::GameObject&, platform::World&) {}
void setupStyles(main&) {}

}  // namespace yoi
