// Base and bonus parts of the statistics.
#include "core/main.h"

namespace yoi {

void main::ste2(int) {}
void main::steup(int, int) {}
void main::steup2(int) {}
void main::ssteup(int, int, int) {}

}  // namespace yoi
