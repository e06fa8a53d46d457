// Battle command lists.
#include "core/main.h"

namespace yoi {

void main::mset() {}

}  // namespace yoi
