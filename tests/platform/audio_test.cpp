// Audio over the mixer (dummy device in tests): sources load, play and stop; missing files give no source.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/audio.h"
#include "support/work_dir.h"

namespace yoi::platform {
namespace {

// A short mono 16-bit tone.
void writeWav(const std::string& path, int samples) {
    std::ofstream f(path, std::ios::binary);
    auto u32 = [&](std::uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
    f.write("RIFF", 4);
    u32(36 + std::uint32_t(samples) * 2);
    f.write("WAVEfmt ", 8);
    u32(16);
    u16(1);
    u16(1);
    u32(22050);
    u32(44100);
    u16(2);
    u16(16);
    f.write("data", 4);
    u32(std::uint32_t(samples) * 2);
    for (int k = 0; k < samples; ++k) u16(std::uint16_t(std::int16_t(8000 * std::sin(float(k) * 0.1f))));
}

TEST(MixerAudio, SourcesPlayAndStop) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    auto dir = support::workDir() / ("yoi_audio_" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    writeWav((dir / "tone.wav").string(), 22050 * 5);

    auto audio = makeMixerAudio(dir.string());
    EXPECT_EQ(audio->source("missing.ogg", true), 0);
    AudioSrc tune = audio->source("tone.wav", true);  // relative to the folder given
    AudioSrc tune2 = audio->source((dir / "tone.wav").string(), true);
    AudioSrc effect = audio->source("tone.wav", false);
    ASSERT_NE(tune, 0);
    ASSERT_NE(effect, 0);
    EXPECT_FALSE(audio->playing(tune));
    audio->play(tune);
    audio->play(effect);
    EXPECT_TRUE(audio->playing(tune));
    EXPECT_TRUE(audio->playing(effect));
    audio->play(tune2);  // one tune at a time: the new one replaces it
    EXPECT_FALSE(audio->playing(tune));
    EXPECT_TRUE(audio->playing(tune2));
    audio->stop(tune);  // stopping a tune that is not playing leaves the other
    EXPECT_TRUE(audio->playing(tune2));
    audio->stop(tune2);
    audio->stop(effect);
    EXPECT_FALSE(audio->playing(tune2));
    EXPECT_FALSE(audio->playing(effect));
    audio.reset();
    std::filesystem::remove_all(dir);
}

// Every effect of the game plays from the shipped content and is logged in order; at volume 0 none
// sounds, and the silent audio of a headless run plays and logs none at any volume.
TEST(MixerAudio, EveryEffectPlaysAndIsLogged) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    auto audio = makeMixerAudio(YOI_SOURCE_CONTENT);
    std::vector<std::string> want;
    for (const char* name : kEffectNames) {
        audio->playEffect(name);
        want.push_back(name);
    }
    EXPECT_EQ(audio->effectLog(), want);

    audio->playEffect("no-such-effect");  // a missing file is reported and stays silent
    audio->setEffectVolume(0.0f);
    audio->playEffect("hit");
    EXPECT_EQ(audio->effectLog(), want);
    audio->setEffectVolume(2.0f);  // held to full
    EXPECT_EQ(audio->effectVolume(), 1.0f);

    auto silent = makeSilentAudio();
    for (const char* name : kEffectNames) silent->playEffect(name);
    EXPECT_TRUE(silent->effectLog().empty());
}

}  // namespace
}  // namespace yoi::platform
