#include "core/sound.h"

#include "core/main.h"
#include "platform/services.h"

namespace yoi {

namespace {
unsigned gAsked = 0;
}  // namespace

void sound(main& m, const char* name) {
    ++gAsked;
    if (platform::Audio* audio = m.svc().audio) audio->playEffect(name);
}

unsigned soundsAsked() { return gAsked; }

}  // namespace yoi
