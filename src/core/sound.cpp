/*
 * Passes effect requests to the audio service; without one, requests are dropped and the count is
 * 0.
 */
#include "core/sound.h"

#include "core/main.h"
#include "platform/services.h"

namespace yoi {

void sound(platform::Audio* audio, const char* name) {
    if (!audio) return;
    // Counts requests, whatever playEffect then does.
    ++audio->effectsAsked;
    audio->lastAsked = name;
    audio->playEffect(name);
}

void sound(main& m, const char* name) { sound(m.svc().audio, name); }

unsigned soundsAsked(main& m) { return m.svc().audio ? m.svc().audio->effectsAsked : 0; }

}  // namespace yoi
