// The notice shown while the game could not be saved.
#include "screens/unsaved.h"

namespace yoi::screens {

void unsavedNotice(main&) {}

}  // namespace yoi::screens
