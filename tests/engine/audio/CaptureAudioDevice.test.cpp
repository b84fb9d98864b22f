#include "engine/audio/CaptureAudioDevice.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <thread>

#include "engine/audio/AudioMeter.hpp"
#include "engine/audio/AudioMixer.hpp"
#include "support/PullingDevice.hpp"

namespace eng {
namespace {

std::string TempPath(const char* name) {
    return (std::filesystem::temp_directory_path() / (std::string("vantor-capture-") + name)).string();
}

AudioClipPtr Tone(float amplitude, double hz) {
    std::vector<float> s(48000);
    for (size_t i = 0; i < s.size(); ++i)
        s[i] = static_cast<float>(amplitude * std::sin(2 * std::numbers::pi * hz * double(i) / 48000));
    return AudioClip::Make("tone", 48000, 1, std::move(s));
}

WavFile::Audio Load(const std::string& path) {
    WavFile::Audio a;
    std::string error;
    EXPECT_TRUE(WavFile::Read(path, a, error)) << error;
    return a;
}

double Amplitude(const WavFile::Audio& a, size_t from, size_t to) {
    double sum = 0;
    for (size_t i = from; i < to; ++i) sum += double(a.samples[2 * i]) * a.samples[2 * i];
    return std::sqrt(2 * sum / double(to - from));
}

// Driven by the game's clock: every frame's time becomes that many frames in the files.
TEST(CaptureAudioDevice, KeepsTheMixItsBusesAndTheMusicsChanges) {
    const std::string path = TempPath("drive.wav");
    AudioMixer mixer;
    CaptureAudioDevice device(path);
    device.ListenTo(mixer);
    ASSERT_TRUE(mixer.Attach(device));
    const AudioVoiceId music = mixer.Play(Tone(0.4f, 440), {.loop = true, .bus = AudioBus::Music});
    for (int frame = 0; frame < 30; ++frame) device.Advance(1.0 / 60); // half a second
    mixer.Play(Tone(0.2f, 1000), {.loop = true});
    for (int frame = 0; frame < 30; ++frame) device.Advance(1.0 / 60);
    mixer.Stop(music);
    for (int frame = 0; frame < 30; ++frame) device.Advance(1.0 / 60);
    EXPECT_EQ(device.frames(), 72000);
    mixer.Detach(); // closes the files

    const WavFile::Audio mix = Load(path), bus = Load(TempPath("drive.music.wav")),
                         effects = Load(TempPath("drive.effects.wav"));
    ASSERT_EQ(mix.frames(), 72000u);
    ASSERT_EQ(bus.frames(), 72000u);
    EXPECT_NEAR(Amplitude(bus, 4800, 24000), 0.4 / std::numbers::sqrt2, 0.005) << "the music bus alone";
    EXPECT_LT(Amplitude(effects, 4800, 24000), 1e-6) << "no effect yet";
    EXPECT_NEAR(Amplitude(effects, 30000, 48000), 0.2 / std::numbers::sqrt2, 0.005);
    EXPECT_LT(Amplitude(bus, 52000, 72000), 1e-6) << "the music stopped";
    EXPECT_GT(Amplitude(mix, 30000, 48000), Amplitude(bus, 30000, 48000)) << "the mix holds both";
    // The music started at 0 and stopped at 1 s.
    std::ifstream cues(TempPath("drive.cues"));
    std::vector<double> at;
    for (std::string line; std::getline(cues, line);)
        if (!line.empty() && line[0] != '#') at.push_back(std::stod(line));
    ASSERT_EQ(at.size(), 2u);
    EXPECT_NEAR(at[0], 0.0, 0.03);
    EXPECT_NEAR(at[1], 1.0, 0.03);
    for (const char* f : {"drive.wav", "drive.music.wav", "drive.effects.wav", "drive.cues"})
        std::filesystem::remove(TempPath(f));
}

// Passing the sound on to a device that is heard, and copying it on the way.
TEST(CaptureAudioDevice, CopiesWhatARealDevicePullsWithoutLosingAny) {
    const std::string path = TempPath("passon.wav");
    testaudio::PullingDevice heard;
    AudioMixer mixer;
    CaptureAudioDevice device(path, &heard);
    device.ListenTo(mixer);
    // The tone is playing before the device starts: the device pulls much faster than real time,
    // so a tone started after it would begin at a frame that depends on the machine's load.
    mixer.Play(Tone(0.3f, 500), {.loop = true});
    ASSERT_TRUE(mixer.Attach(device));
    while (heard.pulled < 48000) {
        device.Advance(1.0 / 60); // the game's frames take the copy to the files
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    mixer.Detach();
    EXPECT_EQ(device.dropped(), 0);
    EXPECT_EQ(device.frames(), heard.pulled.load()) << "every pulled frame is in the file";
    const WavFile::Audio mix = Load(path);
    EXPECT_EQ(static_cast<long long>(mix.frames()), heard.pulled.load());
    EXPECT_NEAR(Amplitude(mix, 9600, 38400), 0.3 / std::numbers::sqrt2, 0.005);
    for (const char* f : {"passon.wav", "passon.music.wav", "passon.effects.wav", "passon.cues"})
        std::filesystem::remove(TempPath(f));
}

} // namespace
} // namespace eng
