#pragma once
// Audio sources over SDL2_mixer; silent when there is no device. Headless: records play/stop only.
#include <memory>
#include <string>

#include "types.h"

namespace yoi::platform {

class Audio {
public:
    virtual ~Audio() = default;
    // The tunes' volume from the settings, 0 mute .. 1 full (the game's music switch still starts and stops them).
    virtual void setMusicVolume(float /*v*/) {}
    virtual AudioSrc source(const std::string& file, bool loop) = 0;  // 0 when the file is missing
    virtual void play(AudioSrc s) = 0;
    virtual void stop(AudioSrc s) = 0;
    virtual bool playing(AudioSrc s) const = 0;
};

std::unique_ptr<Audio> makeSilentAudio();
std::unique_ptr<Audio> makeMixerAudio();  // falls back to silence when no device opens
// Relative file names are taken from baseDir (the content folder).
std::unique_ptr<Audio> makeMixerAudio(const std::string& baseDir);

}  // namespace yoi::platform
