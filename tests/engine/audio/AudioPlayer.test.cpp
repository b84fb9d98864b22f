#include "engine/audio/AudioPlayer.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "engine/audio/AudioListener.hpp"
#include "engine/audio/EffectPlayer.hpp"
#include "engine/core/Scene.hpp"

namespace eng {
namespace {

struct AudioScene : testing::Test {
    AudioMixer mixer{48000}; // outlives the scene
    Scene scene;
    std::vector<float> out;
    AudioClipPtr tone = AudioClip::Make("tone", 48000, 1, std::vector<float>(480, 0.25f));

    void SetUp() override {
        AudioMixer::SetDefault(&mixer);
        AudioListener::ResetStatics();
    }
    void TearDown() override { AudioMixer::SetDefault(nullptr); }
    float Pull(int frames = 16) {
        out.assign(2 * static_cast<size_t>(frames), 0.0f);
        mixer.Mix(out.data(), frames);
        return out[out.size() - 2];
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
    MakePlayer()->Play();
    EXPECT_FLOAT_EQ(Pull(), 0.25f);
    listener->SetEnabled(false);
    EXPECT_FLOAT_EQ(Pull(), 0.0f);
    EXPECT_EQ(mixer.activeVoices(), 1) << "silence, not stopping";
    camera->SetActive(true);
    listener->SetEnabled(true);
    AudioListener::SetVolume(0.5f);
    EXPECT_FLOAT_EQ(Pull(), 0.125f);
    camera->SetActive(false);
    EXPECT_FLOAT_EQ(Pull(), 0.0f);
    AudioListener::SetVolume(1);
}

TEST_F(AudioScene, ThePlayerPlaysStopsPausesAndEnds) {
    AudioPlayer* p = MakePlayer();
    EXPECT_FALSE(p->isPlaying());
    p->Play();
    EXPECT_TRUE(p->isPlaying());
    Pull(100);
    p->Pause();
    EXPECT_FALSE(p->isPlaying());
    EXPECT_TRUE(p->isPaused());
    EXPECT_FLOAT_EQ(Pull(), 0.0f);
    p->UnPause();
    p->SetMute(true);
    EXPECT_FLOAT_EQ(Pull(), 0.0f);
    EXPECT_TRUE(p->isPlaying()) << "muted sound keeps time";
    p->SetMute(false);
    p->SetVolume(0.5f);
    EXPECT_FLOAT_EQ(Pull(), 0.125f);
    Pull(480);
    EXPECT_FALSE(p->isPlaying()) << "a clip that does not loop ends by itself";

    p->SetLoop(true);
    p->Play();
    Pull(2000);
    EXPECT_TRUE(p->isPlaying());
    p->Play(); // from the beginning again, on one voice
    EXPECT_EQ(mixer.activeVoices(), 1);
    p->Stop();
    EXPECT_FALSE(p->isPlaying());
    EXPECT_EQ(mixer.activeVoices(), 0);
}

TEST_F(AudioScene, PlayOnAwakeStartsOnEnableAndDisablingStops) {
    AudioPlayer* p = MakePlayer(true);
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
    for (int i = 0; i < 3; ++i) {
        effect->Play();
        Pull(100);
    }
    EXPECT_EQ(effect->playingVoices(), 3);
    EXPECT_FLOAT_EQ(Pull(1), 0.75f);
    effect->Play();
    effect->Play();
    EXPECT_EQ(effect->playingVoices(), 3) << "never more than its limit";
    EXPECT_EQ(mixer.activeVoices(), 3);
    // The two oldest were restarted; the third, 101 frames into its 480, ends first.
    Pull(378);
    EXPECT_EQ(effect->playingVoices(), 3);
    Pull(1);
    EXPECT_EQ(effect->playingVoices(), 2);

    effect->maxVoices = 1;
    effect->Stop();
    effect->Play();
    Pull(400);
    effect->Play();
    Pull(400);
    EXPECT_EQ(effect->playingVoices(), 1) << "a limit of one restarts the sound";
    effect->sceneObject().SetActive(false);
    EXPECT_EQ(mixer.activeVoices(), 0);
}

} // namespace
} // namespace eng
