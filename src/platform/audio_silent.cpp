#include <map>
#include <string>

#include "platform/audio.h"

namespace yoi::platform {

namespace {

// Keeps the play state of every source so callers and tests see what would sound.
class SilentAudio final : public Audio {
public:
    AudioSrc source(const std::string&, bool) override {
        AudioSrc id = next_++;
        playing_[id] = false;
        return id;
    }
    void play(AudioSrc s) override {
        if (playing_.count(s)) playing_[s] = true;
    }
    void stop(AudioSrc s) override {
        if (playing_.count(s)) playing_[s] = false;
    }
    bool playing(AudioSrc s) const override {
        auto it = playing_.find(s);
        return it != playing_.end() && it->second;
    }

private:
    std::map<AudioSrc, bool> playing_;
    AudioSrc next_ = 1;
};

}  // namespace

std::unique_ptr<Audio> makeSilentAudio() { return std::make_unique<SilentAudio>(); }

}  // namespace yoi::platform
