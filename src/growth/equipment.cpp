// Equipment bonuses.
#include "core/main.h"

namespace yoi {

void main::soubisteup(int) {}

}  // namespace yoi
