/*
 * Forwards named effects to the audio service and counts each request, even when there is no
 * service to play it.
 */
#include "core/sound.h"

#include "core/main.h"
#include "platform/services.h"

namespace yoi {

namespace {
unsigned gAsked = 0;
}  // namespace

void sound(platform::Audio* audio, const char* name) {
    ++gAsked;
    if (audio) audio->playEffect(name);
}

void sound(main& m, const char* name) { sound(m.svc().audio, name); }

unsigned soundsAsked() { return gAsked; }

}  // namespace yoi
