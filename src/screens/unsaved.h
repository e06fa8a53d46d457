#pragma once
// The notice shown while the game could not be saved.
namespace yoi {
class main;
}

namespace yoi::screens {

void unsavedNotice(main& m);

}  // namespace yoi::screens
