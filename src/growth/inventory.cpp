// The equipment store and the prize draw.
#include "core/main.h"

namespace yoi {

void main::getitem2(int) {}
void main::getitem3(int) {}

}  // namespace yoi
