#pragma once
// Sound effects by name ("hit", "no_money", ...). The screens only say which effect fits the moment;
// the audio layer's effect player is wired in through the hook (none yet: then nothing plays).
#include <string_view>

namespace yoi {
class main;
}

namespace yoi::screens {

using SoundHook = void (*)(main& m, std::string_view name);

inline SoundHook& soundHook() {
    static SoundHook hook = nullptr;
    return hook;
}

inline void sound(main& m, std::string_view name) {
    if (SoundHook h = soundHook()) h(m, name);
}

}  // namespace yoi::screens
