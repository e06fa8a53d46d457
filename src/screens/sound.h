#pragma once
// The screens' names for sound moments, mapped onto the game's effects (core/sound.h). Moments the battle's
// own step already sounds (its hits, read from the log) or that have no effect of their own play nothing here.
#include <string_view>

#include "core/sound.h"

namespace yoi::screens {

inline void sound(main& m, std::string_view name) {
    if (name == "refuse") yoi::sound(m, "cancel");
}

}  // namespace yoi::screens
