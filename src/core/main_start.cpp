// Start-up sequence, frame tick and music switch of `main`.
#include "core/main.h"

namespace yoi {

void main::start() {}
void main::update() {}
void main::musicons(int) {}

}  // namespace yoi
