#include "engine/audio/AudioMixer.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "engine/platform/AudioDevice.hpp"

namespace eng {
namespace {

AudioClipPtr Constant(float value, size_t frames, int rate = 48000, int channels = 1) {
    return AudioClip::Make("c", rate, channels, std::vector<float>(frames * channels, value));
}

struct MixerFixture : testing::Test {
    AudioMixer mixer{48000};
    std::vector<float> out;
    // Pulls `frames` and returns the left and right samples of the last frame pulled.
    std::pair<float, float> Pull(int frames) {
        out.assign(2 * static_cast<size_t>(frames), 9.0f);
        mixer.Mix(out.data(), frames);
        return {out[out.size() - 2], out.back()};
    }
};

TEST_F(MixerFixture, TwoVoicesSumWithTheirVolumeAndPan) {
    mixer.Play(Constant(0.2f, 1000));
    mixer.Play(Constant(0.3f, 1000));
    auto [l, r] = Pull(64);
    EXPECT_FLOAT_EQ(l, 0.5f);
    EXPECT_FLOAT_EQ(r, 0.5f);

    mixer.StopAll();
    mixer.Play(Constant(0.4f, 1000), {.volume = 0.5f, .pan = -1});
    mixer.Play(Constant(0.4f, 1000), {.volume = 1, .pan = 0.5f});
    std::tie(l, r) = Pull(8);
    EXPECT_FLOAT_EQ(l, 0.2f + 0.4f * 0.5f) << "panned right, the left side fades";
    EXPECT_FLOAT_EQ(r, 0.0f + 0.4f) << "panned hard left, nothing on the right";

    mixer.StopAll();
    mixer.Play(AudioClip::Make("st", 48000, 2, {0.1f, 0.6f, 0.1f, 0.6f, 0.1f, 0.6f, 0.1f, 0.6f}));
    std::tie(l, r) = Pull(2);
    EXPECT_FLOAT_EQ(l, 0.1f);
    EXPECT_FLOAT_EQ(r, 0.6f);
}

TEST_F(MixerFixture, AFinishedVoiceFreesItselfAndALoopGoesRound) {
    const AudioVoiceId once = mixer.Play(Constant(0.25f, 100));
    const AudioVoiceId looped = mixer.Play(Constant(0.5f, 100), {.loop = true});
    EXPECT_EQ(mixer.activeVoices(), 2);
    Pull(150);
    EXPECT_FLOAT_EQ(out[2 * 99], 0.75f);
    EXPECT_FLOAT_EQ(out[2 * 100], 0.5f) << "after its end the one-shot adds nothing";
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
    EXPECT_FLOAT_EQ(out[2 * 198], 0.5f);
    Pull(1);
    EXPECT_FALSE(mixer.IsActive(v));
}

TEST_F(MixerFixture, ALoudSumBendsBelowFullScale) {
    float previous = 0;
    for (int voices = 1; voices <= 8; ++voices) {
        mixer.StopAll();
        for (int i = 0; i < voices; ++i) mixer.Play(Constant(0.3f, 1000));
        const float l = Pull(4).first;
        EXPECT_LT(l, 1.0f);
        EXPECT_GT(l, previous) << "louder stays louder";
        if (voices <= 2) {
            EXPECT_FLOAT_EQ(l, 0.3f * voices) << "untouched below the knee";
        }
        previous = l;
    }
}

TEST_F(MixerFixture, PauseHoldsTheVoiceSilentWhereItIs) {
    const AudioVoiceId v = mixer.Play(AudioClip::Make("ramp", 48000, 1, {0.1f, 0.2f, 0.3f, 0.4f}));
    Pull(1);
    mixer.SetPaused(v, true);
    EXPECT_FALSE(mixer.IsPlaying(v));
    EXPECT_TRUE(mixer.IsActive(v));
    EXPECT_FLOAT_EQ(Pull(10).first, 0.0f);
    mixer.SetPaused(v, false);
    Pull(1);
    EXPECT_FLOAT_EQ(out[0], 0.2f) << "resumes at the next sample";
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

// A device with its own thread that pulls small buffers often, as a sound card's callback would.
struct ThreadDevice : AudioDevice {
    std::thread thread;
    std::atomic<bool> running{false};
    std::atomic<long> pulled{0};
    bool Open(int, PullCallback pull) override {
        running = true;
        thread = std::thread([this, pull] {
            std::vector<float> buffer(2 * 256);
            while (running) {
                pull(buffer.data(), 256);
                pulled += 256;
                std::this_thread::sleep_for(std::chrono::microseconds(200));
            }
        });
        return true;
    }
    void Close() override {
        running = false;
        if (thread.joinable()) thread.join();
    }
    int sampleRate() const override { return 44100; }
};

TEST(AudioMixerDevice, TheGameStartsAndStopsVoicesWhileTheDeviceThreadPulls) {
    ThreadDevice device;
    AudioMixer mixer;
    ASSERT_TRUE(mixer.Attach(device));
    EXPECT_EQ(mixer.sampleRate(), 44100) << "the mixer takes the device's rate";
    const AudioClipPtr clip = Constant(0.1f, 500);
    for (int i = 0; i < 5000; ++i) {
        const AudioVoiceId v = mixer.Play(clip, {.loop = i % 3 == 0});
        if (i % 2) mixer.Stop(v);
        mixer.SetVolume(v, 0.5f);
    }
    while (device.pulled < 256 * 20) std::this_thread::yield();
    mixer.Detach();
    EXPECT_FALSE(device.running);
    EXPECT_FALSE(mixer.attached());
}

} // namespace
} // namespace eng
