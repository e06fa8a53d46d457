#pragma once
// Sound effects by name ("hit", "no_money", ...). The screens only say which effect fits the moment;
// the core's effect player plays it through the session's audio service.
#include <string>
#include <string_view>

#include "core/sound.h"

namespace yoi {
class main;
}

namespace yoi::screens {

inline void sound(main& m, std::string_view name) { yoi::sound(m, std::string(name).c_str()); }

}  // namespace yoi::screens
