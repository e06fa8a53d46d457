#pragma once
// Sound effects of the game's events, by name (platform::kEffectNames). They go through the audio
// service at its effect volume, so a headless run (silent audio) plays none; the music switch has no
// say over them.
namespace yoi {

namespace platform {
class Audio;
}
class main;

void sound(main& m, const char* name);
void sound(platform::Audio* audio, const char* name);  // for the title, which has no `main`
// How many effects this session has asked for so far: a screen compares it before and after a step to
// know whether the step already made its own sound.
unsigned soundsAsked(main& m);

}  // namespace yoi
