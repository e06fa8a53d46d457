// Audio over SDL2_mixer. Looping sources are tunes (one plays at a time, as the game only ever plays one);
// other sources are sound effects on mixer channels. With no audio device the game runs silent.
#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <map>
#include <string>

#include "platform/audio.h"

namespace yoi::platform {

namespace {

class MixerAudio final : public Audio {
public:
    explicit MixerAudio(std::string base) : base_(std::move(base)) {}
    ~MixerAudio() override {
        Mix_HaltMusic();
        Mix_HaltChannel(-1);
        for (auto& [id, s] : sources_) {
            if (s.music) Mix_FreeMusic(s.music);
            if (s.chunk) Mix_FreeChunk(s.chunk);
        }
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    AudioSrc source(const std::string& file, bool loop) override {
        std::filesystem::path p(file);
        if (p.is_relative() && !base_.empty()) p = std::filesystem::path(base_) / p;
        Source s;
        s.loop = loop;
        if (loop) s.music = Mix_LoadMUS(p.c_str());
        else s.chunk = Mix_LoadWAV(p.c_str());
        if (!s.music && !s.chunk) {
            std::cerr << "audio: cannot load " << p.string() << ": " << Mix_GetError() << '\n';
            return 0;
        }
        AudioSrc id = next_++;
        sources_[id] = s;
        return id;
    }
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
                current_ = 0;
            }
        } else if (s.channel >= 0 && Mix_GetChunk(s.channel) == s.chunk) {
            Mix_HaltChannel(s.channel);
            s.channel = -1;
        }
    }
    void setMusicVolume(float v) override {
        Mix_VolumeMusic(int(std::clamp(v, 0.0f, 1.0f) * float(MIX_MAX_VOLUME) + 0.5f));
    }
    bool playing(AudioSrc id) const override {
        auto it = sources_.find(id);
        if (it == sources_.end()) return false;
        const Source& s = it->second;
        if (s.music) return current_ == id && Mix_PlayingMusic();
        return s.channel >= 0 && Mix_Playing(s.channel) && Mix_GetChunk(s.channel) == s.chunk;
    }

private:
    struct Source {
        Mix_Music* music = nullptr;
        Mix_Chunk* chunk = nullptr;
        bool loop = false;
        int channel = -1;
    };
    std::string base_;
    std::map<AudioSrc, Source> sources_;
    AudioSrc next_ = 1;
    AudioSrc current_ = 0;
};

}  // namespace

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
