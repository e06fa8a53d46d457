#pragma once
// An audio service that records the effects asked for, as a window's audio would play them.
#include <algorithm>
#include <string>
#include <vector>

#include "platform/audio.h"

namespace yoi::support {

class RecordingAudio final : public platform::Audio {
public:
    platform::AudioSrc source(const std::string&, bool) override { return 1; }
    void play(platform::AudioSrc) override {}
    void stop(platform::AudioSrc) override {}
    bool playing(platform::AudioSrc) const override { return false; }
    void playEffect(const std::string& name) override { log.push_back(name); }
    void setEffectVolume(float) override {}
    float effectVolume() const override { return 1.0f; }
    const std::vector<std::string>& effectLog() const override { return log; }
    bool asked(const std::string& name) const { return std::find(log.begin(), log.end(), name) != log.end(); }
    std::vector<std::string> log;
};

}  // namespace yoi::support
