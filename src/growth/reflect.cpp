#include "core/main.h"
#include "growth/charaste.h"
#include "platform/registry.h"

namespace yoi {

void main::reflectGrowth(platform::Registry&) {}
void charaste::reflect(platform::Registry& r) { r.array("charaste.cname", cname); }

}  // namespace yoi
