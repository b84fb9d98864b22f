#include "engine/audio/AudioMixer.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <numbers>
#include <thread>
#include <vector>

#include "engine/audio/AudioMeter.hpp"
#include "engine/platform/AudioDevice.hpp"
#include "support/PullingDevice.hpp"

namespace eng {
namespace {

constexpr int kRate = 48000;

AudioClipPtr Sine(float amplitude, double hz, size_t frames, double offset = 0) {
    std::vector<float> s(frames);
    for (size_t i = 0; i < frames; ++i)
        s[i] =
            static_cast<float>(offset + amplitude * std::sin(2 * std::numbers::pi * hz * double(i) / kRate));
    return AudioClip::Make("sine", kRate, 1, std::move(s));
}

AudioClipPtr Constant(float value, size_t frames, int rate = kRate) {
    return AudioClip::Make("c", rate, 1, std::vector<float>(frames, value));
}

struct MixerFixture : testing::Test {
    AudioMixer mixer{kRate};
    std::vector<float> out; // everything pulled so far, interleaved stereo

    // Pulls `frames` more, in device-sized pieces.
    void Pull(int frames) {
        while (frames > 0) {
            const int n = std::min(frames, 512);
            const size_t at = out.size();
            out.resize(at + 2 * static_cast<size_t>(n), 9.0f);
            mixer.Mix(out.data() + at, n);
            frames -= n;
        }
    }
    size_t Frames() const { return out.size() / 2; }
    // A sine's amplitude on one side, from its RMS over the last `frames` pulled.
    double Amplitude(int channel, int frames = 4800) const {
        double sum = 0;
        for (size_t i = Frames() - static_cast<size_t>(frames); i < Frames(); ++i)
            sum +=
                double(out[2 * i + static_cast<size_t>(channel)]) * out[2 * i + static_cast<size_t>(channel)];
        return std::sqrt(2 * sum / frames);
    }
    double LargestStep(size_t fromFrame = 0) const { return AudioMeter::LargestStep(out, 2, fromFrame); }
};

TEST_F(MixerFixture, VoicesSumWithTheirVolumeAndConstantPowerPan) {
    const AudioClipPtr tone = Sine(0.2f, 1000, 48000);
    const struct {
        float pan, volume, left, right;
    } cases[] = {
        {0, 1, 0.2f * 0.70711f, 0.2f * 0.70711f}, // the centre is 3 dB down on each side
        {-1, 1, 0.2f, 0},
        {1, 0.5f, 0, 0.1f},
        {0.5f, 1, 0.2f * 0.38268f, 0.2f * 0.92388f}, // the sum of the sides' powers stays the same
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "pan " << c.pan << " volume " << c.volume);
        mixer.StopAll();
        mixer.Play(tone, {.volume = c.volume, .pan = c.pan, .loop = true});
        Pull(9600);
        EXPECT_NEAR(Amplitude(0), c.left, 0.002);
        EXPECT_NEAR(Amplitude(1), c.right, 0.002);
    }
    // Two voices in step add up; a stereo clip keeps each side where it is at the centre.
    mixer.StopAll();
    mixer.Play(tone, {.pan = -1, .loop = true});
    mixer.Play(tone, {.pan = -1, .loop = true});
    Pull(9600);
    EXPECT_NEAR(Amplitude(0), 0.4, 0.004);
    mixer.StopAll();
    std::vector<float> st;
    for (float x : tone->samples()) st.insert(st.end(), {x, 0.5f * x});
    mixer.Play(AudioClip::Make("st", kRate, 2, std::move(st)), {.loop = true});
    Pull(9600);
    EXPECT_NEAR(Amplitude(0), 0.2, 0.002);
    EXPECT_NEAR(Amplitude(1), 0.1, 0.002);
}

// A hard start or stop of a loud low tone is a click: a jump of up to the tone's full swing.
TEST_F(MixerFixture, EveryStartStopPauseAndChangeIsAShortRamp) {
    const AudioClipPtr tone = Sine(0.5f, 100, 96000);
    const double own = 2 * std::numbers::pi * 100 / kRate * 0.5; // the tone's own largest step
    const AudioVoiceId v = mixer.Play(tone, {.pan = -1, .loop = true});
    Pull(2400);
    // The start takes 5 to 10 ms (the output is 1.6 ms late, the limiter's look-ahead).
    const auto reached = [&](double level) {
        for (size_t i = 0; i < Frames(); ++i)
            if (std::fabs(out[2 * i]) > level) return double(i) / kRate * 1000;
        return 1e9;
    };
    EXPECT_GT(reached(0.2), 1.6 + 2.0);
    EXPECT_LT(reached(0.45), 1.6 + 10 + 2.5); // one quarter period of the tone after the ramp
    mixer.SetVolume(v, 0.1f);
    Pull(2400);
    mixer.SetPan(v, 1);
    Pull(2400);
    mixer.SetVolume(v, 1);
    Pull(2400);
    mixer.SetPaused(v, true);
    Pull(2400);
    mixer.SetPaused(v, false);
    Pull(2400);
    mixer.Stop(v);
    Pull(2400);
    // A voice that gives way to a new one fades too.
    for (int i = 0; i < AudioMixer::kVoices; ++i) mixer.Play(tone, {.volume = 0.03f, .pan = -1});
    Pull(2400);
    mixer.Play(tone, {.volume = 0.03f, .pan = -1});
    Pull(2400);
    EXPECT_LT(LargestStep(), 1.3 * own) << "no step bigger than the tone's own";
    EXPECT_LT(Amplitude(0, 480) + Amplitude(1, 480), 0.5) << "and the voices went where they were sent";
}

TEST_F(MixerFixture, AMusicChangeCrossfadesAtConstantPower) {
    // Two pieces that share nothing (tones far apart): the power of the sum is what matters.
    const AudioVoiceId first =
        mixer.Play(Sine(0.3f, 440, 96000), {.pan = -1, .loop = true, .bus = AudioBus::Music});
    Pull(4800);
    const double steady = Amplitude(0);
    mixer.Stop(first, 0.4f);
    mixer.Play(Sine(0.3f, 660, 96000), {.pan = -1, .loop = true, .bus = AudioBus::Music, .fadeIn = 0.4f});
    EXPECT_EQ(mixer.activeVoices(), 1) << "the old piece reads as stopped at once";
    const size_t from = Frames();
    double lowest = 1, highest = 0;
    for (int w = 0; w < 25; ++w) {
        Pull(960); // 20 ms windows through the change and past it
        lowest = std::min(lowest, Amplitude(0, 960));
        highest = std::max(highest, Amplitude(0, 960));
    }
    EXPECT_GT(lowest, steady * 0.89) << "never more than 1 dB down";
    EXPECT_LT(highest, steady * 1.12);
    EXPECT_LT(LargestStep(from), 0.05);
    // By 400 ms the first piece is gone: the last window is one tone (its zero crossings say 660 Hz).
    int crossings = 0;
    for (size_t i = Frames() - 4800; i < Frames(); ++i) crossings += out[2 * (i - 1)] < 0 && out[2 * i] >= 0;
    EXPECT_NEAR(crossings, 66, 1);
}

TEST_F(MixerFixture, TheOutputStaysUnderOneDbTruePeakAndQuieterSoundPassesUnchanged) {
    // Well under the ceiling: untouched, only 1.6 ms later.
    mixer.Play(Sine(0.5f, 1000, 48000), {.pan = -1, .loop = true});
    Pull(9600);
    EXPECT_NEAR(Amplitude(0), 0.5, 0.001);
    // Every voice at full volume on a loud, bright clip: the sum would be many times full scale.
    mixer.StopAll();
    out.clear();
    for (int i = 0; i < AudioMixer::kVoices; ++i)
        mixer.Play(Sine(0.9f, 997 + 613 * i, 48000), {.pan = (i % 5 - 2) / 2.0f, .loop = true});
    Pull(48000);
    float samplePeak = 0;
    for (float x : out) samplePeak = std::max(samplePeak, std::fabs(x));
    EXPECT_LE(AudioMeter::ToDb(samplePeak), -1.0);
    EXPECT_LE(AudioMeter::ToDb(AudioMeter::TruePeak(out, 2)), -1.0);
    EXPECT_GT(AudioMeter::ToDb(samplePeak), -3.0) << "limited, not muted";
}

TEST_F(MixerFixture, TheOutputCarriesNoOffset) {
    // A clip sitting 0.2 off zero under its tone: the offset is gone from the output within a second.
    mixer.Play(Sine(0.2f, 1000, 48000, 0.2), {.pan = -1, .loop = true});
    Pull(96000);
    double mean = 0;
    for (size_t i = Frames() - 24000; i < Frames(); ++i) mean += out[2 * i];
    EXPECT_NEAR(mean / 24000, 0.0, 1e-3);
    EXPECT_NEAR(Amplitude(0), 0.2, 0.002) << "the tone itself passes";
}

struct Stems {
    std::vector<float> music, effects;
    static void Take(void* self, const float* m, const float* e, int frames) {
        auto* s = static_cast<Stems*>(self);
        s->music.insert(s->music.end(), m, m + 2 * frames);
        s->effects.insert(s->effects.end(), e, e + 2 * frames);
    }
    double MusicAmplitude(size_t frames) const {
        double sum = 0;
        for (size_t i = music.size() / 2 - frames; i < music.size() / 2; ++i)
            sum += double(music[2 * i]) * music[2 * i];
        return std::sqrt(2 * sum / double(frames));
    }
};

TEST_F(MixerFixture, TheMusicDucksUnderBusyEffectsAndComesBack) {
    Stems stems;
    mixer.SetTap(&Stems::Take, &stems);
    mixer.Play(Sine(0.2f, 440, 96000), {.pan = -1, .loop = true, .bus = AudioBus::Music});
    Pull(24000);
    const double alone = stems.MusicAmplitude(4800);
    EXPECT_NEAR(alone, 0.2, 0.002);
    // A lone click barely moves it.
    mixer.Play(Sine(0.5f, 3000, 480));
    Pull(4800);
    EXPECT_GT(stems.MusicAmplitude(4800), alone * 0.95);
    // A stream of loud effects: a few dB down, never more than the ducking depth.
    const AudioVoiceId busy = mixer.Play(Sine(0.4f, 1500, 48000), {.loop = true});
    Pull(24000);
    const double ducked = AudioMeter::ToDb(stems.MusicAmplitude(4800) / alone);
    EXPECT_LT(ducked, -3.0);
    EXPECT_GE(ducked, AudioMixer::kDuckDb - 0.05);
    mixer.Stop(busy);
    Pull(4 * kRate);
    EXPECT_NEAR(stems.MusicAmplitude(4800), alone, 0.004) << "back once the effects are done";
    mixer.SetTap(nullptr, nullptr);
}

TEST_F(MixerFixture, AFinishedVoiceFreesItselfAndALoopGoesRound) {
    const AudioVoiceId once = mixer.Play(Constant(0.25f, 100));
    const AudioVoiceId looped = mixer.Play(Constant(0.5f, 100), {.loop = true});
    EXPECT_EQ(mixer.activeVoices(), 2);
    Pull(99);
    EXPECT_TRUE(mixer.IsActive(once));
    Pull(1);
    EXPECT_FALSE(mixer.IsActive(once));
    EXPECT_TRUE(mixer.IsActive(looped));
    EXPECT_EQ(mixer.activeVoices(), 1);

    mixer.Skip(48000);
    EXPECT_TRUE(mixer.IsActive(looped)) << "a loop never ends by itself";
    const AudioVoiceId skipped = mixer.Play(Constant(0.25f, 100));
    mixer.Skip(99);
    EXPECT_TRUE(mixer.IsActive(skipped));
    mixer.Skip(1);
    EXPECT_FALSE(mixer.IsActive(skipped)) << "headless runs move voices on without a device";

    // 100 frames at 48 kHz last 1/480 s; frame times that are not whole frames add up.
    const AudioVoiceId ticked = mixer.Play(Constant(0.25f, 100));
    for (int i = 0; i < 9; ++i) mixer.Tick(1.0f / 4800 + 1e-7f);
    EXPECT_TRUE(mixer.IsActive(ticked));
    mixer.Tick(1.0f / 4800 + 1e-7f);
    EXPECT_FALSE(mixer.IsActive(ticked));
}

TEST_F(MixerFixture, AClipOfAnotherRateIsStretchedToOurs) {
    const AudioVoiceId v = mixer.Play(Constant(0.5f, 100, 24000));
    Pull(199);
    EXPECT_TRUE(mixer.IsActive(v));
    Pull(1);
    EXPECT_FALSE(mixer.IsActive(v));
    // And a tone made at 24 kHz keeps its pitch and level.
    std::vector<float> s(24000);
    for (size_t i = 0; i < s.size(); ++i)
        s[i] = 0.3f * static_cast<float>(std::sin(2 * std::numbers::pi * 500 * double(i) / 24000));
    mixer.Play(AudioClip::Make("half", 24000, 1, std::move(s)), {.pan = -1, .loop = true});
    Pull(9600);
    EXPECT_NEAR(Amplitude(0), 0.3, 0.003);
}

TEST_F(MixerFixture, PauseHoldsTheVoiceWhereItIs) {
    const AudioVoiceId v = mixer.Play(Sine(0.3f, 1000, 4800));
    Pull(2400);
    mixer.SetPaused(v, true);
    EXPECT_FALSE(mixer.IsPlaying(v));
    EXPECT_TRUE(mixer.IsActive(v));
    Pull(48000);
    EXPECT_LT(Amplitude(0, 24000), 1e-4) << "silent while paused";
    EXPECT_TRUE(mixer.IsActive(v)) << "and still there";
    mixer.SetPaused(v, false);
    EXPECT_TRUE(mixer.IsPlaying(v));
    // It went on for the pause's short ramp, then held: what is left of it plays out now.
    Pull(2400 - static_cast<int>(AudioMixer::kRampSeconds * kRate) - 2);
    EXPECT_TRUE(mixer.IsActive(v));
    Pull(4);
    EXPECT_FALSE(mixer.IsActive(v));
}

TEST_F(MixerFixture, WhenEveryVoiceIsBusyTheOldestOneShotGivesWay) {
    std::vector<AudioVoiceId> ids;
    for (int i = 0; i < AudioMixer::kVoices; ++i) ids.push_back(mixer.Play(Constant(0.01f, 1000)));
    const AudioVoiceId extra = mixer.Play(Constant(0.01f, 1000));
    EXPECT_TRUE(extra);
    EXPECT_FALSE(mixer.IsActive(ids[0]));
    EXPECT_TRUE(mixer.IsActive(ids[1]));
    mixer.Stop(ids[0]); // stale: must not touch the voice that took its place
    EXPECT_TRUE(mixer.IsActive(extra));

    mixer.StopAll();
    for (int i = 0; i < AudioMixer::kVoices; ++i) mixer.Play(Constant(0.01f, 1000), {.loop = true});
    EXPECT_FALSE(mixer.Play(Constant(0.01f, 1000))) << "music is never cut for an effect";
}

TEST(AudioMixerDevice, TheGameStartsAndStopsVoicesWhileTheDeviceThreadPulls) {
    testaudio::PullingDevice device(44100, 256);
    AudioMixer mixer;
    ASSERT_TRUE(mixer.Attach(device));
    EXPECT_EQ(mixer.sampleRate(), 44100) << "the mixer takes the device's rate";
    const AudioClipPtr clip = Constant(0.1f, 500);
    for (int i = 0; i < 5000; ++i) {
        const AudioVoiceId v = mixer.Play(clip, {.loop = i % 3 == 0});
        if (i % 2) mixer.Stop(v, i % 4 ? 0.0f : 0.3f);
        mixer.SetVolume(v, 0.5f);
        // Clips made and dropped on the game's side while the device may still hold them.
        if (i % 7 == 0) mixer.Play(Constant(0.1f, 300));
    }
    while (device.pulled < 256 * 20) std::this_thread::yield();
    mixer.Detach();
    EXPECT_FALSE(device.running);
    EXPECT_FALSE(mixer.attached());
    EXPECT_LT(device.peak.load(), 1.0f);
}

} // namespace
} // namespace eng
