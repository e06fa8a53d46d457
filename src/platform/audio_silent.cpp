/*
 * Stands in for sound output with bookkeeping alone: source() hands out ids from 1, and play() and
 * stop() flip a flag per id that playing() reads back. No file is opened, so a missing one still
 * gets an id, and a started source counts as playing until it is stopped.
 */
#include <map>
#include <string>
#include <vector>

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
        // The check keeps operator[] from adding an unknown id.
        if (playing_.count(s)) playing_[s] = true;
    }
    void stop(AudioSrc s) override {
        if (playing_.count(s)) playing_[s] = false;
    }
    bool playing(AudioSrc s) const override {
        auto it = playing_.find(s);
        return it != playing_.end() && it->second;
    }
    void playEffect(const std::string&) override {}
    void setEffectVolume(float v) override { volume_ = v; }
    float effectVolume() const override { return volume_; }
    const std::vector<std::string>& effectLog() const override { return none_; }

private:
    std::map<AudioSrc, bool> playing_;
    AudioSrc next_ = 1;
    float volume_ = 1.0f;
    std::vector<std::string> none_;
};

}  // namespace

std::unique_ptr<Audio> makeSilentAudio() { return std::make_unique<SilentAudio>(); }

}  // namespace yoi::platform
