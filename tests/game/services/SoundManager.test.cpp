#include "game/services/SoundManager.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/audio/AudioListener.hpp"
#include "engine/audio/AudioMixer.hpp"
#include "engine/audio/AudioPlayer.hpp"
#include "engine/audio/EffectPlayer.hpp"
#include "engine/core/Time.hpp"
#include "engine/platform/AudioDevice.hpp"
#include "game/core/CachedManager.hpp"
#include "game/input/PushButton.hpp"
#include "game/support/GameFixture.hpp"

namespace {

// The game on a mixer of its own, with the sound bank made (a device would make it).
class SoundManagerTest : public GameFixture {
protected:
    void SetUp() override {
        eng::AudioMixer::SetDefault(&mixer);
        SoundBank::Shared();
        GameFixture::SetUp();
        sound = SoundManager::instance();
        ASSERT_TRUE(sound);
    }
    void TearDown() override {
        GameFixture::TearDown();
        eng::AudioMixer::SetDefault(nullptr);
    }
    // Moves the clock past every effect's rate limit.
    void Later() { eng::Time::unscaledTime += 1.0; }
    float Loudest(int frames = 2048) {
        std::vector<float> out(2 * static_cast<size_t>(frames));
        mixer.Mix(out.data(), frames);
        float peak = 0;
        for (float s : out) peak = std::max(peak, std::fabs(s));
        return peak;
    }
    const std::string& MusicName() const { return sound->m_BGMAudioSource->clip()->name(); }

    eng::AudioMixer mixer;
    SoundManager* sound = nullptr;
};

struct Operation {
    const char* name;
    void (*play)();
    SoundBank::Effect effect;
};

const Operation kEffects[] = {
    {"Effect_Click", SoundManager::Effect_Click, SoundBank::Effect::Click},
    {"Effect_Button", SoundManager::Effect_Button, SoundBank::Effect::Click},
    {"Effect_Machin", SoundManager::Effect_Machin, SoundBank::Effect::Machin},
    {"Effect_Attack", SoundManager::Effect_Attack, SoundBank::Effect::Attack},
    {"Effect_Skill_UP", SoundManager::Effect_Skill_UP, SoundBank::Effect::SkillUp},
    {"Effect_Destroy_EnemyFlight", SoundManager::Effect_Destroy_EnemyFlight, SoundBank::Effect::DestroyEnemy},
    {"Effect_Flight_UnLock", SoundManager::Effect_Flight_UnLock, SoundBank::Effect::FlightUnlock},
    {"Effect_MenuWindow_Pop", SoundManager::Effect_MenuWindow_Pop, SoundBank::Effect::MenuPop},
    {"Effect_Skill_HPHeal", SoundManager::Effect_Skill_HPHeal, SoundBank::Effect::Heal},
    {"Effect_Skill_Laser", SoundManager::Effect_Skill_Laser, SoundBank::Effect::Laser},
    {"Effect_Skill_Summon", SoundManager::Effect_Skill_Summon, SoundBank::Effect::Summon},
    {"Effect_Skill_Shield", SoundManager::Effect_Skill_Shield, SoundBank::Effect::Shield},
    {"Effect_Skill_Dash", SoundManager::Effect_Skill_Dash, SoundBank::Effect::Dash},
    {"Effect_Skill_Bomb", SoundManager::Effect_Skill_Bomb, SoundBank::Effect::Bomb},
    {"Effect_Coin_Get", SoundManager::Effect_Coin_Get, SoundBank::Effect::CoinGet},
    {"Effect_Skill", SoundManager::Effect_Skill, SoundBank::Effect::Skill},
    {"Effect_LevelUp", SoundManager::Effect_LevelUp, SoundBank::Effect::LevelUp},
    {"Effect_Explosion", SoundManager::Effect_Explosion, SoundBank::Effect::Explosion},
};

} // namespace

TEST_F(SoundManagerTest, EveryEffectOperationStartsItsOwnSound) {
    ASSERT_EQ(sound->mEffectList.size(), static_cast<size_t>(SoundBank::kEffects));
    for (const Operation& op : kEffects) {
        SCOPED_TRACE(op.name);
        mixer.StopAll();
        Later();
        op.play();
        EXPECT_EQ(mixer.activeVoices(), 1);
        const eng::EffectPlayer* player = sound->mEffectList[static_cast<size_t>(op.effect)];
        EXPECT_EQ(player->playingVoices(), 1);
        EXPECT_EQ(player->clip(), SoundBank::Shared().effect(op.effect));
    }
}

TEST_F(SoundManagerTest, ButtonsOfTheScreensClick) {
    ToHangar();
    eng::SceneObject* start = world->scene().FindObject("Start");
    ASSERT_TRUE(start);
    auto* button = start->GetComponent<::Button>();
    ASSERT_TRUE(button);
    const eng::EffectPlayer* click = sound->mEffectList[static_cast<size_t>(SoundBank::Effect::Click)];
    EXPECT_EQ(click->playingVoices(), 0);
    button->onClick.Invoke();
    EXPECT_EQ(click->playingVoices(), 1);
}

TEST_F(SoundManagerTest, ABurstOfHitsInOneFrameIsOneSoundAndLaterHitsSoundAgain) {
    for (int i = 0; i < 30; ++i) SoundManager::Effect_Attack();
    EXPECT_EQ(mixer.activeVoices(), 1);
    eng::Time::unscaledTime += SoundManager::MinimumGap(SoundBank::Effect::Attack) * 0.5;
    SoundManager::Effect_Attack();
    EXPECT_EQ(mixer.activeVoices(), 1);
    eng::Time::unscaledTime += SoundManager::MinimumGap(SoundBank::Effect::Attack);
    SoundManager::Effect_Attack();
    EXPECT_EQ(mixer.activeVoices(), 2);
    // However long the swarm goes on, one effect keeps to its few voices.
    for (int i = 0; i < 20; ++i) {
        Later();
        SoundManager::Effect_Coin_Get();
    }
    EXPECT_LE(sound->mEffectList[static_cast<size_t>(SoundBank::Effect::CoinGet)]->playingVoices(), 3);
}

TEST_F(SoundManagerTest, MusicFollowsTheScreensAndStops) {
    ToHangar();
    ASSERT_TRUE(sound->m_BGMAudioSource->clip());
    EXPECT_EQ(MusicName(), "title");
    EXPECT_TRUE(sound->m_BGMAudioSource->isPlaying());
    EXPECT_TRUE(sound->m_BGMAudioSource->loop());
    UIWindowMain::instance()->Btn_GameStart();
    Seconds(1.5f);
    EXPECT_EQ(MusicName(), "game");
    EXPECT_TRUE(sound->m_BGMAudioSource->isPlaying());

    mixer.StopAll();
    SoundManager::BGM_Game();
    EXPECT_EQ(mixer.activeVoices(), 1) << "one piece at a time";
    SoundManager::PlayBGMSound("no such piece", true);
    EXPECT_EQ(MusicName(), "game");
    EXPECT_TRUE(sound->m_BGMAudioSource->isPlaying());

    SoundManager::StopBGMSound();
    EXPECT_FALSE(sound->m_BGMAudioSource->isPlaying());
    EXPECT_EQ(mixer.activeVoices(), 0);
    // A loop outlives its length; a one-shot ends.
    SoundManager::BGM_Title();
    mixer.Skip(static_cast<int>(sound->m_BGMAudioSource->clip()->length() * 1.5f * mixer.sampleRate()));
    EXPECT_TRUE(sound->m_BGMAudioSource->isPlaying());
    SoundManager::PlayBGMSound("title", false);
    mixer.Skip(static_cast<int>(sound->m_BGMAudioSource->clip()->length() * 1.1f * mixer.sampleRate()));
    EXPECT_FALSE(sound->m_BGMAudioSource->isPlaying());
}

TEST_F(SoundManagerTest, TheListenerSwitchedOffSilencesMusicAndEffects) {
    SoundManager::BGM_Title();
    SoundManager::Effect_Click();
    SoundManager::PlayEffectSound("coin");
    EXPECT_EQ(mixer.activeVoices(), 3);
    EXPECT_GT(Loudest(), 0.01f);
    eng::AudioListener* listener = CachedManager::instance()->Camera_AudioListener;
    ASSERT_TRUE(listener);
    listener->SetEnabled(false);
    EXPECT_EQ(Loudest(), 0.0f);
    listener->SetEnabled(true);
    EXPECT_GT(Loudest(), 0.01f);
}

TEST_F(SoundManagerTest, NameBasedEffectsUseThePoolAndIgnoreUnknownNames) {
    SoundManager::PlayEffectSound("no such sound");
    EXPECT_EQ(mixer.activeVoices(), 0);
    // More requests than pooled players: the oldest gives way, the voices stay bounded.
    for (int i = 0; i < 10; ++i) SoundManager::PlayEffectSound("explosion");
    EXPECT_EQ(mixer.activeVoices(), SoundManager::kPooledPlayers);
    EXPECT_FLOAT_EQ(SoundManager::EffectVolume(), 1.0f);
    SoundManager::SetEffectVolume(0.25f);
    EXPECT_FLOAT_EQ(eng::PreferenceStore::Default().GetFloat("EffectVolume", 0), 0.25f);
}

TEST_F(SoundManagerTest, AnEmptyEffectListPlaysNothing) {
    sound->mEffectList.clear();
    for (const Operation& op : kEffects) op.play();
    EXPECT_EQ(mixer.activeVoices(), 0);
}

// Tests and headless runs without a device never pay for making the bank.
TEST(SoundManagerHeadlessTest, StaysSilentWithoutADeviceOrABank) {
    if (SoundBank::built()) GTEST_SKIP() << "another test in this process made the bank";
    eng::AudioMixer mixer;
    eng::AudioMixer::SetDefault(&mixer);
    eng::PreferenceStore::SetDefault(std::make_unique<eng::MemoryPreferenceBackend>());
    std::string error;
    GameOptions options;
    options.assetDir = TestAssetDir();
    auto world = GameWorld::Create(options, error);
    ASSERT_TRUE(world) << error;
    SoundManager::BGM_Title();
    SoundManager::Effect_Click();
    EXPECT_EQ(mixer.activeVoices(), 0);
    EXPECT_FALSE(SoundBank::built());
    world.reset();
    eng::AudioMixer::SetDefault(nullptr);
}

// A device that opens and never pulls: enough for the mixer to count as attached.
class QuietDevice : public eng::AudioDevice {
public:
    bool Open(int, PullCallback) override { return true; }
    void Close() override {}
    int sampleRate() const override { return 48000; }
};

// With a device the clips are ready before the first sound, so no effect waits for the bank.
TEST(SoundManagerDeviceTest, AnAttachedDeviceHasTheBankMadeAtStart) {
    QuietDevice device; // outlives the mixer, which closes it
    eng::AudioMixer mixer;
    ASSERT_TRUE(mixer.Attach(device));
    eng::AudioMixer::SetDefault(&mixer);
    eng::PreferenceStore::SetDefault(std::make_unique<eng::MemoryPreferenceBackend>());
    std::string error;
    GameOptions options;
    options.assetDir = TestAssetDir();
    auto world = GameWorld::Create(options, error);
    ASSERT_TRUE(world) << error;
    SoundManager* sound = SoundManager::instance();
    ASSERT_TRUE(sound);
    EXPECT_TRUE(sound->prepared());
    EXPECT_EQ(sound->mEffectList[0]->clip(), SoundBank::Shared().effect(SoundBank::Effect::Click));
    EXPECT_EQ(sound->m_BGMTotalAudioClipData.size(), 2u);
    EXPECT_EQ(sound->m_EffectTotalAudioClipData.size(), static_cast<size_t>(SoundBank::kEffects));
    world.reset();
    eng::AudioMixer::SetDefault(nullptr);
}
