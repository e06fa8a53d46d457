// The save record.
#include "persistence/data.h"

#include "core/main.h"
#include "platform/registry.h"

namespace yoi {

void data::loaddate() {}
void data::savedate() {}
void data::reflect(platform::Registry&) {}

}  // namespace yoi
