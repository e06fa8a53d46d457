// Audio over SDL2_mixer. Looping sources are tunes (one plays at a time, as the game only ever plays one);
// other sources are sound effects on mixer channels. With no audio device the game runs silent.
#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <map>
#include <string>
#include <vector>

#include "platform/audio.h"
#include "platform/content_path.h"

namespace yoi::platform {

namespace {

// Exists only after makeMixerAudio has opened the device, so no method checks for one. It owns
// every music and chunk it loads until destruction.
class MixerAudio final : public Audio {
public:
    explicit MixerAudio(std::string base) : base_(std::move(base)) {}
    // Playback halts before anything is freed, and the device closes last because the mixer must
    // not be left holding freed sounds.
    ~MixerAudio() override {
        Mix_HaltMusic();
        Mix_HaltChannel(-1);
        for (auto& [id, s] : sources_) {
            if (s.music) Mix_FreeMusic(s.music);
            if (s.chunk) Mix_FreeChunk(s.chunk);
        }
        for (auto& [name, chunk] : effects_)
            if (chunk) Mix_FreeChunk(chunk);
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    AudioSrc source(const std::string& file, bool loop) override {
        // A relative name is a content name: it stays inside the content folder.
        std::filesystem::path p(file);
        // With an empty base a relative name is left as it is, so it resolves against the working
        // directory.
        if (p.is_relative() && !base_.empty()) p = contentFile(base_, file);
        Source s;
        s.loop = loop;
        if (loop) s.music = Mix_LoadMUS(p.c_str());
        else s.chunk = Mix_LoadWAV(p.c_str());
        // A failed load uses up no id. The 0 it returns is never a key of sources_, so playing or
        // stopping it does nothing.
        if (!s.music && !s.chunk) {
            std::cerr << "audio: cannot load " << p.string() << ": " << Mix_GetError() << '\n';
            return 0;
        }
        AudioSrc id = next_++;
        sources_[id] = s;
        return id;
    }
    // A tune repeats until stopped and takes over current_, so the previous tune's playing() turns
    // false. A sound plays once, and its channel becomes -1 when none is free.
    void play(AudioSrc id) override {
        auto it = sources_.find(id);
        if (it == sources_.end()) return;
        Source& s = it->second;
        if (s.music) {
            Mix_PlayMusic(s.music, -1);
            current_ = id;
        } else {
            s.channel = Mix_PlayChannel(-1, s.chunk, 0);
        }
    }
    void stop(AudioSrc id) override {
        auto it = sources_.find(id);
        if (it == sources_.end()) return;
        Source& s = it->second;
        if (s.music) {
            if (current_ == id) {
                Mix_HaltMusic();
                // The channel number may be stale: if this sound ended on channel 3 and another
                // chunk then took channel 3, the chunks differ and the newer sound keeps playing.
                current_ = 0;
            }
        } else if (s.channel >= 0 && Mix_GetChunk(s.channel) == s.chunk) {
            Mix_HaltChannel(s.channel);
            s.channel = -1;
        }
    }
    void setMusicVolume(float v) override {
        // Adding 0.5 rounds to the nearest mixer step: with a maximum of 128, 0.7 gives 90.1, so
        // 90.
        Mix_VolumeMusic(int(std::clamp(v, 0.0f, 1.0f) * float(MIX_MAX_VOLUME) + 0.5f));
    }
    bool playing(AudioSrc id) const override {
        auto it = sources_.find(id);
        if (it == sources_.end()) return false;
        const Source& s = it->second;
        if (s.music) return current_ == id && Mix_PlayingMusic();
        return s.channel >= 0 && Mix_Playing(s.channel) && Mix_GetChunk(s.channel) == s.chunk;
    }

    void playEffect(const std::string& name) override {
        // Muted effects leave before the file is loaded or the name logged.
        if (volume_ <= 0.0f) return;
        Mix_Chunk* chunk = effect(name);
        if (!chunk) return;
        // The volume belongs to the shared chunk, so copies of this effect still sounding change
        // with it.
        Mix_VolumeChunk(chunk, int(volume_ * MIX_MAX_VOLUME + 0.5f));
        int channel = Mix_PlayChannel(-1, chunk, 0);
        // Passing -1 only asks for the channel count. From 16 channels the pool grows by 8 at a
        // time, as needed, and stops at 64.
        if (channel < 0 && Mix_AllocateChannels(-1) < kMaxChannels) {  // every channel busy: a few more
            Mix_AllocateChannels(Mix_AllocateChannels(-1) + 8);
            channel = Mix_PlayChannel(-1, chunk, 0);
        }
        if (channel < 0) return;  // still none free: this one is dropped
        // At 4096 names the oldest 2048 go at once, so the shift is rare; positions in the log are
        // therefore not stable.
        if (log_.size() >= kLogLimit) log_.erase(log_.begin(), log_.begin() + kLogLimit / 2);
        log_.push_back(name);
    }
    void setEffectVolume(float v) override { volume_ = v < 0.0f ? 0.0f : v > 1.0f ? 1.0f : v; }
    float effectVolume() const override { return volume_; }
    const std::vector<std::string>& effectLog() const override { return log_; }

private:
    static constexpr std::size_t kLogLimit = 4096;
    static constexpr int kMaxChannels = 64;

    // The effect's sound, loaded once; a missing file is reported once and stays silent.
    Mix_Chunk* effect(const std::string& name) {
        auto it = effects_.find(name);
        if (it != effects_.end()) return it->second;
        std::filesystem::path p = std::filesystem::path(base_) / effectFile(name);
        Mix_Chunk* chunk = Mix_LoadWAV(p.c_str());
        if (!chunk) std::cerr << "audio: cannot load " << p.string() << ": " << Mix_GetError() << '\n';
        // A null is stored too, which is what keeps a missing file from being tried again on every
        // play.
        effects_[name] = chunk;
        return chunk;
    }

    struct Source {
        Mix_Music* music = nullptr;
        Mix_Chunk* chunk = nullptr;
        bool loop = false;
        // -1 until the first play, or when the last play found no free channel.
        int channel = -1;
    };
    std::string base_;
    std::map<AudioSrc, Source> sources_;
    AudioSrc next_ = 1;
    // Id of the tune last started and not stopped since; 0 means none, as ids begin at 1.
    AudioSrc current_ = 0;
    std::map<std::string, Mix_Chunk*> effects_;
    float volume_ = 1.0f;
    std::vector<std::string> log_;
};

}  // namespace

// Each failure undoes what was already started before handing back the silent audio, so callers
// get a usable object either way.
std::unique_ptr<Audio> makeMixerAudio(const std::string& baseDir) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        std::cerr << "audio: no device (" << SDL_GetError() << "), playing silent\n";
        return makeSilentAudio();
    }
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        std::cerr << "audio: no device (" << Mix_GetError() << "), playing silent\n";
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return makeSilentAudio();
    }
    Mix_AllocateChannels(16);
    return std::make_unique<MixerAudio>(baseDir);
}

std::unique_ptr<Audio> makeMixerAudio() { return makeMixerAudio(""); }

}  // namespace yoi::platform
