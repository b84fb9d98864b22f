/*
 * Plays generated tones through AudioPlayer and EffectPlayer components in a small scene and
 * checks what the mixer puts out and how many voices it counts. The components reach the mixer
 * through the static default that the fixture installs. Nothing moves by itself: a voice advances
 * only when a test pulls frames, so clip ends can be placed to the exact frame.
 */
#include "engine/audio/AudioPlayer.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "engine/audio/AudioListener.hpp"
#include "engine/audio/EffectPlayer.hpp"
#include "engine/core/Scene.hpp"

namespace eng {
namespace {

// One period is 48 samples, 1 kHz at this rate, with a peak of 0.25. The lengths used are whole
// numbers of periods, so a looped tone joins without a jump.
AudioClipPtr Tone(size_t frames) {
    std::vector<float> s(frames);
    for (size_t i = 0; i < frames; ++i)
        s[i] = 0.25f * std::sin(2 * std::numbers::pi_v<float> * float(i) / 48);
    return AudioClip::Make("tone", 48000, 1, std::move(s));
}

// Members are destroyed in reverse order, so the scene and its players go before the mixer they
// play on. The default mixer and the listener's state are static and would carry over between
// tests, hence SetUp and TearDown.
struct AudioScene : testing::Test {
    AudioMixer mixer{48000}; // outlives the scene
    Scene scene;
    std::vector<float> out;
    AudioClipPtr tone = Tone(480);

    void SetUp() override {
        AudioMixer::SetDefault(&mixer);
        AudioListener::ResetStatics();
    }
    void TearDown() override { AudioMixer::SetDefault(nullptr); }
    // The left side's amplitude of a 1 kHz tone over the pull's last 5 ms (after the ramps and
    // the limiter's look-ahead); the tone plays in the middle, 1/√2 a side.
    float Pull(int frames = 960) {
        out.assign(2 * static_cast<size_t>(frames), 0.0f);
        mixer.Mix(out.data(), frames);
        // A short pull measures what it has.
        const int window = std::min(frames, 240);
        double sum = 0;
        // Twice the mean square, rooted, is a sine's peak, and √2 undoes the centre pan: a 0.25
        // tone leaves about 0.177 on the left and reads 0.25 again. The 240-frame window holds
        // five whole periods, so the phase does not matter.
        for (int i = frames - window; i < frames; ++i)
            sum += double(out[2 * static_cast<size_t>(i)]) * out[2 * static_cast<size_t>(i)];
        return static_cast<float>(std::sqrt(2 * sum / window) * std::numbers::sqrt2);
    }
    AudioPlayer* MakePlayer(bool playOnAwake = false) {
        auto* p = scene.CreateObject("AudioObject")->AddComponent<AudioPlayer>();
        p->playOnAwake = playOnAwake;
        p->SetClip(tone);
        return p;
    }
};

TEST_F(AudioScene, ADisabledListenerSilencesEverything) {
    SceneObject* camera = scene.CreateObject("Camera");
    auto* listener = camera->AddComponent<AudioListener>();
    AudioPlayer* p = MakePlayer();
    p->SetClip(Tone(48000));
    p->SetLoop(true);
    p->Play();
    EXPECT_NEAR(Pull(), 0.25f, 0.002f);
    listener->SetEnabled(false);
    EXPECT_NEAR(Pull(), 0.0f, 1e-4f);
    EXPECT_EQ(mixer.activeVoices(), 1) << "silence, not stopping";
    camera->SetActive(true);
    listener->SetEnabled(true);
    AudioListener::SetVolume(0.5f);
    EXPECT_NEAR(Pull(), 0.125f, 0.002f);
    camera->SetActive(false);
    EXPECT_NEAR(Pull(), 0.0f, 1e-4f);
    AudioListener::SetVolume(1);
}

TEST_F(AudioScene, ThePlayerPlaysStopsPausesAndEnds) {
    AudioPlayer* p = MakePlayer();
    // Long enough to still sound after the pulls of 100, 960 and 960 frames that advance it below;
    // the pull of 4800 then runs past its end.
    p->SetClip(Tone(4800));
    EXPECT_FALSE(p->isPlaying());
    p->Play();
    EXPECT_TRUE(p->isPlaying());
    Pull(100);
    p->Pause();
    EXPECT_FALSE(p->isPlaying());
    EXPECT_TRUE(p->isPaused());
    EXPECT_NEAR(Pull(), 0.0f, 1e-4f);
    p->UnPause();
    p->SetMute(true);
    EXPECT_NEAR(Pull(), 0.0f, 1e-4f);
    EXPECT_TRUE(p->isPlaying()) << "muted sound keeps time";
    p->SetMute(false);
    p->SetVolume(0.5f);
    EXPECT_NEAR(Pull(), 0.125f, 0.002f);
    Pull(4800);
    EXPECT_FALSE(p->isPlaying()) << "a clip that does not loop ends by itself";

    p->SetLoop(true);
    p->Play();
    Pull(2000);
    EXPECT_TRUE(p->isPlaying());
    p->Play(); // from the beginning again, on one voice
    EXPECT_EQ(mixer.activeVoices(), 1);
    p->crossfade = 0.4f;
    p->Play(); // the old sound fades out on its own, as far as the player is concerned gone
    // A voice that is fading out no longer counts as active, so one means just the new sound.
    EXPECT_EQ(mixer.activeVoices(), 1);
    EXPECT_TRUE(p->isPlaying());
    p->Stop();
    EXPECT_FALSE(p->isPlaying());
    EXPECT_EQ(mixer.activeVoices(), 0);
}

TEST_F(AudioScene, PlayOnAwakeStartsOnEnableAndDisablingStops) {
    AudioPlayer* p = MakePlayer(true);
    // The flag was set on an object that was already active; going off and on gives an enable that
    // sees both flag and clip.
    p->sceneObject().SetActive(false);
    EXPECT_FALSE(p->isPlaying());
    p->Play(); // refused while inactive
    EXPECT_FALSE(p->isPlaying());
    p->sceneObject().SetActive(true);
    EXPECT_TRUE(p->isPlaying());
    p->sceneObject().SetActive(false);
    EXPECT_EQ(mixer.activeVoices(), 0);
}

TEST_F(AudioScene, TheEffectPlayerOverlapsUpToItsLimitThenRestartsTheOldest) {
    auto* effect = scene.CreateObject("Effect_Coin_Get")->AddComponent<EffectPlayer>();
    effect->SetClip(tone);
    effect->maxVoices = 3;
    // Starts 100 frames apart give the voices distinct ages: 300, 200 and 100 frames after the
    // loop, all short of the clip's 480.
    for (int i = 0; i < 3; ++i) {
        effect->Play();
        Pull(100);
    }
    EXPECT_EQ(effect->playingVoices(), 3);
    effect->Play();
    effect->Play();
    EXPECT_EQ(effect->playingVoices(), 3) << "never more than its limit";
    EXPECT_EQ(mixer.activeVoices(), 3);
    // The two oldest were restarted; the third, 100 frames into its 480, ends first.
    Pull(379);
    EXPECT_EQ(effect->playingVoices(), 3);
    Pull(1);
    EXPECT_EQ(effect->playingVoices(), 2);
    // A volume change reaches the sounds already playing.
    effect->Stop();
    effect->SetClip(Tone(48000));
    effect->Play();
    EXPECT_NEAR(Pull(), 0.25f, 0.002f);
    effect->SetVolume(0.5f);
    EXPECT_NEAR(Pull(), 0.125f, 0.002f);
    effect->SetVolume(1);

    effect->maxVoices = 1;
    effect->Stop();
    effect->Play();
    Pull(400);
    effect->Play();
    // 800 frames since the first Play is more than the clip's 480, so a voice is left only because
    // the second Play began again from zero.
    Pull(400);
    EXPECT_EQ(effect->playingVoices(), 1) << "a limit of one restarts the sound";
    effect->sceneObject().SetActive(false);
    EXPECT_EQ(mixer.activeVoices(), 0);
}

} // namespace
} // namespace eng
