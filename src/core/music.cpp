// The music switch.
#include "core/music.h"

#include "core/main.h"
#include "platform/services.h"

namespace yoi {

// Stops tunes 1 to 3 before testing musicon, so a call made after music is switched off (non-zero)
// still silences the current tune.
void musicons(main& m, int k) {
    platform::Audio* audio = m.svc().audio;
    if (!audio) return;
    for (std::size_t t = 1; t <= 3 && t < m.music.size(); ++t)
        if (m.music[t]) audio->stop(m.music[t]);
    if (m.musicon == 0 && k >= 0 && std::size_t(k) < m.music.size() && m.music[std::size_t(k)])
        audio->play(m.music[std::size_t(k)]);
}

}  // namespace yoi
