#pragma once
// Audio sources over SDL2_mixer; silent when there is no device. Headless: records play/stop only
// and plays no effect.
#include <memory>
#include <string>
#include <vector>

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

    // Sound effects by name (content/audio/sfx/NAME.ogg, loaded on first use), at the effect volume;
    // they are apart from the tunes, so the music switch does not touch them. Every effect that
    // sounds is appended to effectLog(); a silent audio sounds and logs none.
    virtual void playEffect(const std::string& name) = 0;
    virtual void setEffectVolume(float v) = 0;  // 0 mute .. 1 full
    virtual float effectVolume() const = 0;
    virtual const std::vector<std::string>& effectLog() const = 0;
    // Effects the game asked for, played or not (a silent audio counts them too).
    unsigned effectsAsked = 0;
    std::string lastAsked;  // the name of the last of them
};

// Every effect the game plays, by name.
inline constexpr const char* kEffectNames[] = {
    "move",    "confirm", "cancel", "refuse",       "battle_start", "hit",  "critical", "spell",    "heal",
    "levelup", "victory", "defeat", "defeat_enemy", "pickup",       "exit", "gacha",    "forge_ok", "forge_fail"};
// Where an effect's file lies inside the content folder.
inline std::string effectFile(const std::string& name) { return "audio/sfx/" + name + ".ogg"; }

std::unique_ptr<Audio> makeSilentAudio();
std::unique_ptr<Audio> makeMixerAudio();  // falls back to silence when no device opens
// Relative file names are taken from baseDir (the content folder).
std::unique_ptr<Audio> makeMixerAudio(const std::string& baseDir);

}  // namespace yoi::platform
