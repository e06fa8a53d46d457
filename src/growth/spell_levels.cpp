// Spell card levels.
#include "core/main.h"

namespace yoi {

void main::specalv() {}

}  // namespace yoi
