/*
 * Runs the game against a mixer that no device drives, then judges the sound by what the mixer
 * holds and what it gives out. The fixture installs the mixer and makes the bank before the game
 * is built, so the manager is ready from the first frame. A test then triggers effects or music
 * through static calls, moves the clock by hand to get past the rate limits, and pulls blocks of
 * stereo samples to measure peak, energy or steps. Game time and audio time are separate here:
 * ticking frames plays no audio, and pulling audio moves no game clock. Two tests at the end work
 * without the fixture, to cover a mixer with no device and one with a device attached.
 */
#include "game/services/SoundManager.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "engine/audio/AudioListener.hpp"
#include "engine/audio/AudioMeter.hpp"
#include "engine/audio/AudioMixer.hpp"
#include "engine/audio/AudioPlayer.hpp"
#include "engine/audio/EffectPlayer.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/platform/AudioDevice.hpp"
#include "engine/render/Camera.hpp"
#include "game/core/CachedManager.hpp"
#include "game/input/PushButton.hpp"
#include "game/support/GameFixture.hpp"

namespace {

// The game on a mixer of its own, with the sound bank made (a device would make it). The test
// pulls the mixer as a device would.
class SoundManagerTest : public GameFixture {
protected:
    // The order matters: the mixer and the bank have to be in place before the base class builds
    // the game, since prepared() is checked straight after without a single frame run.
    void SetUp() override {
        eng::AudioMixer::SetDefault(&mixer);
        SoundBank::Shared();
        GameFixture::SetUp();
        sound = SoundManager::instance();
        ASSERT_TRUE(sound);
        ASSERT_TRUE(sound->prepared());
    }
    // The base class destroys the game first, while the mixer still exists. Only then is the
    // default pointer cleared, as it would otherwise point at a member that dies with this test.
    void TearDown() override {
        GameFixture::TearDown();
        eng::AudioMixer::SetDefault(nullptr);
    }
    // Moves the clock past every effect's rate limit.
    void Later() { eng::Time::unscaledTime += 1.0; }
    // Pulls `frames` of the mix.
    std::vector<float> Pull(int frames = 4800) {
        // Samples are interleaved left and right, so each frame takes two floats: the default 4800
        // frames give 9600 values.
        std::vector<float> out(2 * static_cast<size_t>(frames));
        mixer.Mix(out.data(), frames);
        return out;
    }
    // Largest absolute sample across both sides; an empty pull gives 0.
    static float Peak(const std::vector<float>& s) {
        float p = 0;
        for (float x : s) p = std::max(p, std::fabs(x));
        return p;
    }
    // Loudness of one side over a pull (the other side for right = true).
    static double SideEnergy(const std::vector<float>& s, bool right) {
        // Left samples sit at even indexes and right ones at odd. The squares are summed and not
        // divided by the length, so two results compare only when their pulls are equally long.
        double e = 0;
        for (size_t i = right ? 1 : 0; i < s.size(); i += 2) e += double(s[i]) * s[i];
        return e;
    }
    // The clip is not checked for null, so a piece must have been set before this is called.
    const std::string& MusicName() const { return sound->m_BGMAudioSource->clip()->name(); }
    // Builds the game again on the same profile, as a restart does.
    void Restart() {
        // Hides the base class's Restart and, unlike it, sends no quit message first. The
        // preference store is left alone, which is how saved values reach the new game.
        world.reset();
        std::string error;
        world = GameWorld::Create({}, error);
        ASSERT_TRUE(world) << error;
        // The old pointer referred to the game just destroyed. A failed assertion here leaves only
        // this helper, not the test that called it.
        sound = SoundManager::instance();
        ASSERT_TRUE(sound);
    }

    // Being a member of the derived class, the mixer is destroyed before the base class's world
    // member. TearDown therefore has to empty that member beforehand.
    eng::AudioMixer mixer;
    SoundManager* sound = nullptr;
};

// Ties an operation to the effect it must play; the effect's value is also its index in
// mEffectList. The operation is a plain function pointer, so a lambda used here cannot capture
// anything.
struct Operation {
    const char* name;
    void (*play)();
    SoundBank::Effect effect;
};

// Effect_Button and Effect_Click share the Click effect, so there is one row more than there are
// distinct effects. The explosion takes a position and needs a lambda to fit the common signature.
const Operation kEffects[] = {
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
    {"Effect_Click", SoundManager::Effect_Click, SoundBank::Effect::Click},
    {"Effect_LevelUp", SoundManager::Effect_LevelUp, SoundBank::Effect::LevelUp},
    {"Effect_Explosion", [] { SoundManager::Effect_Explosion({}); }, SoundBank::Effect::Explosion},
};

} // namespace

TEST_F(SoundManagerTest, EveryEffectOperationPlaysItsOwnClip) {
    ASSERT_EQ(sound->mEffectList.size(), static_cast<size_t>(SoundBank::kEffects));
    for (const Operation& op : kEffects) {
        SCOPED_TRACE(op.name);
        // Voices left from the previous row are stopped and drained, so the count of one below
        // belongs to this operation alone. Moving the clock matters as well, because two rows
        // share one effect and its rate limit.
        mixer.StopAll();
        Pull(480);
        Later();
        op.play();
        EXPECT_EQ(mixer.activeVoices(), 1);
        const eng::EffectPlayer* player = sound->mEffectList[static_cast<size_t>(op.effect)];
        EXPECT_EQ(player->playingVoices(), 1);
        EXPECT_EQ(player->clip(), SoundBank::Shared().effect(op.effect));
        EXPECT_GT(Peak(Pull()), 0.01f) << "and it is heard";
    }
}

TEST_F(SoundManagerTest, ButtonsOfTheScreensClick) {
    ToHangar();
    eng::SceneObject* start = world->scene().FindObject("Start");
    ASSERT_TRUE(start);
    auto* button = start->GetComponent<::Button>();
    ASSERT_TRUE(button);
    const eng::EffectPlayer* click = sound->mEffectList[static_cast<size_t>(SoundBank::Effect::Click)];
    // No click may be sounding beforehand, or the single voice after the press would prove
    // nothing.
    EXPECT_EQ(click->playingVoices(), 0);
    button->onClick.Invoke();
    EXPECT_EQ(click->playingVoices(), 1);
}

TEST_F(SoundManagerTest, ABurstOfHitsInOneFrameIsOneSoundAndLaterHitsSoundAgain) {
    for (int i = 0; i < 30; ++i) SoundManager::Effect_Attack();
    EXPECT_EQ(mixer.activeVoices(), 1);
    // Half a gap after the first hit the next one is still refused. A further whole gap makes 1.5
    // gaps since the hit that sounded, so the third is let through. Nothing is pulled meanwhile,
    // so the first voice is still there and the count reaches two.
    eng::Time::unscaledTime += SoundManager::MinimumGap(SoundBank::Effect::Attack) * 0.5;
    SoundManager::Effect_Attack();
    EXPECT_EQ(mixer.activeVoices(), 1);
    eng::Time::unscaledTime += SoundManager::MinimumGap(SoundBank::Effect::Attack);
    SoundManager::Effect_Attack();
    EXPECT_EQ(mixer.activeVoices(), 2);
    // However long the swarm goes on, one effect keeps to its few voices.
    for (int i = 0; i < 20; ++i) {
        // Each call is past the rate limit and no audio is consumed, so no voice ends by itself;
        // only the cap on voices can keep the count at three or below.
        Later();
        SoundManager::Effect_Coin_Get();
    }
    EXPECT_LE(sound->mEffectList[static_cast<size_t>(SoundBank::Effect::CoinGet)]->playingVoices(), 3);
}

TEST_F(SoundManagerTest, MusicFollowsTheScreensCrossfadesAndStops) {
    ToHangar();
    ASSERT_TRUE(sound->m_BGMAudioSource->clip());
    EXPECT_EQ(MusicName(), "title");
    EXPECT_TRUE(sound->m_BGMAudioSource->isPlaying());
    EXPECT_TRUE(sound->m_BGMAudioSource->loop());
    EXPECT_EQ(sound->m_BGMAudioSource->bus(), eng::AudioBus::Music);
    UIWindowMain::instance()->Btn_GameStart();
    Seconds(1.5f);
    EXPECT_EQ(MusicName(), "game");
    EXPECT_TRUE(sound->m_BGMAudioSource->isPlaying());

    // Clears whatever the change of screen left fading, so that the count covers only the piece
    // started next.
    mixer.StopAll();
    SoundManager::BGM_Game();
    EXPECT_EQ(mixer.activeVoices(), 1) << "one piece at a time";
    // The same piece again starts from its beginning: a new voice, the old one fading out.
    Pull(4800);
    SoundManager::BGM_Game();
    EXPECT_EQ(mixer.activeVoices(), 1);
    std::vector<float> change = Pull(48000);
    // The music's own steps, as it plays in the middle (1/√2 a side).
    const eng::AudioClipPtr& game = SoundBank::Shared().music(SoundBank::Music::Game);
    // A click would show as a jump between neighbouring samples larger than any in the piece
    // itself. The mono clip is scaled by 1/√2, about 0.7071, rounded up to leave a little room: a
    // step of 0.1 in the clip allows 0.07072 on a side.
    const double own = eng::AudioMeter::LargestStep(game->samples(), 1) * 0.7072;
    EXPECT_LE(eng::AudioMeter::LargestStep(change, 2), own) << "no click at the change";
    // An unknown name must leave the current piece playing, not stop it.
    SoundManager::PlayBGMSound("no such piece", true);
    EXPECT_EQ(MusicName(), "game");
    EXPECT_TRUE(sound->m_BGMAudioSource->isPlaying());

    SoundManager::StopBGMSound();
    EXPECT_FALSE(sound->m_BGMAudioSource->isPlaying());
    EXPECT_EQ(mixer.activeVoices(), 0);
    // A loop outlives its length; a one-shot ends.
    SoundManager::BGM_Title();
    // Skip counts frames, so seconds are multiplied by the mixer's rate. One and a half lengths
    // take a loop into its second pass, while 1.1 lengths are enough to take the one-shot past its
    // end.
    mixer.Skip(static_cast<int>(sound->m_BGMAudioSource->clip()->length() * 1.5f * mixer.sampleRate()));
    EXPECT_TRUE(sound->m_BGMAudioSource->isPlaying());
    SoundManager::PlayBGMSound("title", false);
    mixer.Skip(static_cast<int>(sound->m_BGMAudioSource->clip()->length() * 1.1f * mixer.sampleRate()));
    EXPECT_FALSE(sound->m_BGMAudioSource->isPlaying());
}

TEST_F(SoundManagerTest, TheListenerSwitchedOffSilencesMusicAndEveryEffect) {
    // Three ways to make sound are covered: music, an effect operation and an effect played by
    // name. Each adds one voice.
    SoundManager::BGM_Title();
    SoundManager::Effect_Click();
    SoundManager::PlayEffectSound("coin");
    EXPECT_EQ(mixer.activeVoices(), 3);
    EXPECT_GT(Peak(Pull()), 0.01f);
    eng::AudioListener* listener = CachedManager::instance()->Camera_AudioListener;
    ASSERT_TRUE(listener);
    listener->SetEnabled(false);
    Pull(4800); // the short ramp down, and the output filter's ring after it
    // Without this step the rate limit could refuse the effect, and the silence would then not
    // come from the listener.
    Later();
    SoundManager::Effect_Skill_Bomb();
    EXPECT_LT(Peak(Pull()), 1e-4f);
    listener->SetEnabled(true);
    // The first 480 frames after switching on are thrown away, so the peak is measured on the pull
    // that follows them.
    Pull(480);
    EXPECT_GT(Peak(Pull()), 0.01f);
}

TEST_F(SoundManagerTest, TheSoundOptionIsKeptAndSilencesTheNextGame) {
    GameManager::mIsSound_On = false;
    GameManager::SaveData_Option();
    Restart();
    ASSERT_FALSE(GameManager::mIsSound_On);
    // Music and an effect are both requested, as the stored option has to silence either kind. The
    // output is measured, not the number of voices.
    SoundManager::BGM_Title();
    Later();
    SoundManager::Effect_Coin_Get();
    EXPECT_LT(Peak(Pull()), 1e-4f);
}

TEST_F(SoundManagerTest, VolumesReachWhatPlaysAndAreKeptInTheProfile) {
    EXPECT_FLOAT_EQ(SoundManager::EffectVolume(), 1.0f);
    EXPECT_FLOAT_EQ(SoundManager::BGMVolume(), 1.0f);
    SoundManager::BGM_Game();
    Pull(4800);
    // One whole pass holds the same bars wherever in the loop it begins, so the two measurements
    // compare fairly. Power goes with the square of the level: 0.5 × 0.5 = 0.25.
    const int loop = static_cast<int>(SoundBank::Shared().music(SoundBank::Music::Game)->frames());
    const double loud = SideEnergy(Pull(loop), false); // a whole pass: the bars differ
    SoundManager::SetBGMVolume(0.5f);
    EXPECT_NEAR(SideEnergy(Pull(loop), false) / loud, 0.25, 0.01)
        << "half the music's level, a quarter its power";
    SoundManager::SetBGMVolume(0);
    Pull(4800);
    EXPECT_LT(Peak(Pull()), 1e-4f);

    SoundManager::SetEffectVolume(0.25f);
    // The fallback passed to each read differs from the expected value, so a key that was never
    // written fails the check.
    EXPECT_FLOAT_EQ(eng::PreferenceStore::Default().GetFloat("EffectVolume", 0), 0.25f);
    EXPECT_FLOAT_EQ(eng::PreferenceStore::Default().GetFloat("BGMVolume", 1), 0.0f);
    for (eng::EffectPlayer* p : sound->mEffectList) EXPECT_FLOAT_EQ(p->volume(), 0.25f);

    // A new game reads them back; a value that is no volume reads as the default.
    Restart();
    EXPECT_FLOAT_EQ(sound->mEffectList[0]->volume(), 0.25f);
    EXPECT_FLOAT_EQ(sound->m_BGMAudioSource->volume(), 0.0f);
    SoundManager::SetEffectVolume(7); // kept in range
    EXPECT_FLOAT_EQ(SoundManager::EffectVolume(), 1.0f);
    // Written straight to the store, past the setter that keeps values in range. The bad value
    // reads as the default 1, not as the nearest limit, which would be 0.
    eng::PreferenceStore::Default().SetFloat("BGMVolume", -3);
    EXPECT_FLOAT_EQ(SoundManager::BGMVolume(), 1.0f);
}

// At both ends of the volume range: silence, or every sound at once held under the ceiling.
TEST_F(SoundManagerTest, TheMixNeverClipsAtTheEndsOfTheVolumeRange) {
    for (float volume : {0.0f, 1.0f}) {
        SCOPED_TRACE(volume);
        SoundManager::SetEffectVolume(volume);
        SoundManager::SetBGMVolume(volume);
        mixer.StopAll();
        Pull(4800);
        SoundManager::BGM_Game();
        std::vector<float> out;
        for (int round = 0; round < 4; ++round) {
            // Each round must get past the rate limits again, or its operations would be dropped
            // and the mix would be thinner than intended. The named bombs are added on top of the
            // table's effects.
            Later();
            for (const Operation& op : kEffects) op.play();
            for (int i = 0; i < 4; ++i) SoundManager::PlayEffectSound("skill_bomb");
            const std::vector<float> part = Pull(9600);
            out.insert(out.end(), part.begin(), part.end());
        }
        if (volume == 0) {
            EXPECT_EQ(Peak(out), 0.0f);
        } else {
            // A ceiling of -1 dB is a sample value of about 0.89. The true peak is checked too,
            // since the wave between two samples can rise above both. The lower bound of 0.5 makes
            // sure that the ceiling is not met merely by a quiet mix.
            EXPECT_LE(eng::AudioMeter::ToDb(Peak(out)), -1.0);
            EXPECT_LE(eng::AudioMeter::ToDb(eng::AudioMeter::TruePeak(out, 2)), -1.0);
            EXPECT_GT(Peak(out), 0.5f);
        }
    }
}

TEST_F(SoundManagerTest, AnExplosionIsPannedByItsPlaceOnScreen) {
    StartBattle();
    const eng::Rect view = CachedManager::instance()->IngameCamera->ViewRect();
    const eng::Vec2 centre = view.center();
    const struct {
        float dx; // share of the half width, right of centre
        bool right, heard;
    } cases[] = {{0.9f, true, true}, {-0.9f, false, true}, {4.0f, true, false}};
    // Offsets are shares of half the view's width: in a view 20 units wide, 0.9 lies 9 units from
    // the centre and 4.0 lies 40 units away, well outside. The outside case expects no voice at
    // all, so its side is not looked at.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dx);
        mixer.StopAll();
        Pull(4800);
        Later();
        SoundManager::Effect_Explosion({centre.x + c.dx * view.width / 2, centre.y});
        const std::vector<float> out = Pull(24000);
        if (!c.heard) {
            EXPECT_EQ(sound->mEffectList[static_cast<size_t>(SoundBank::Effect::Explosion)]->playingVoices(),
                      0);
            continue;
        }
        const double l = SideEnergy(out, false), r = SideEnergy(out, true);
        // These are energy ratios: 8 is about 9 dB between the sides. The next check takes the far
        // side, which must still carry something.
        EXPECT_GT(c.right ? r / l : l / r, 8) << "the near side carries most of it";
        EXPECT_GT(c.right ? l : r, 0) << "but never all";
    }
    // In the middle it is even.
    mixer.StopAll();
    Pull(4800);
    Later();
    SoundManager::Effect_Explosion(centre);
    const std::vector<float> out = Pull(24000);
    EXPECT_NEAR(SideEnergy(out, false) / SideEnergy(out, true), 1.0, 0.05);
}

TEST_F(SoundManagerTest, NameBasedEffectsComeFromThePoolAndGoBackAfterTheirLength) {
    SoundManager::PlayEffectSound("no such sound");
    EXPECT_EQ(mixer.activeVoices(), 0);
    // A clip of 2 s: the player goes back to its pool after 2 s.
    sound->m_EffectTotalAudioClipData["long"] =
        eng::AudioClip::Make("long", 48000, 1, std::vector<float>(96000, 0.1f));
    // The wait before the player returns depends on the game's time scale as well as on the clip's
    // length.
    const struct { float timeScale, handBackAfter; } cases[] = {{1, 2.0f}, {0.005f, 0.02f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.timeScale);
        GameManager::mTimeScale = c.timeScale;
        SoundManager::PlayEffectSound("long");
        std::vector<eng::AudioPlayer*> players;
        // The call returns no player, so the one lent out is looked up in the scene by its object
        // name and by the fact that it is playing.
        for (eng::SceneObject* root : world->scene().roots()) root->GetComponentsInChildren(players, true);
        eng::AudioPlayer* player = nullptr;
        for (eng::AudioPlayer* p : players)
            if (p->sceneObject().name() == "@AudioObject" && p->isPlaying()) player = p;
        ASSERT_TRUE(player);
        EXPECT_FLOAT_EQ(player->volume(), SoundManager::EffectVolume());
        // At scale 1 this runs 117 frames, and the 6 that follow bring it to 2.05 s, just past the
        // clip's 2 s. In the second case the time is negative, so no frame runs and the player is
        // checked immediately after the call.
        Seconds(c.handBackAfter - 0.05f);
        EXPECT_TRUE(player->sceneObject().activeInHierarchy()) << "still lent out";
        Seconds(0.1f);
        EXPECT_FALSE(player->sceneObject().activeInHierarchy()) << "parked again";
        EXPECT_FALSE(player->isPlaying());
    }
    // The scale is static and would otherwise carry over into what follows.
    GameManager::mTimeScale = 1;
    // Many at once: the pool grows, every one plays.
    for (int i = 0; i < 10; ++i) SoundManager::PlayEffectSound("explosion");
    // Ten calls in the same frame give ten voices: playing by name has no rate limit, unlike the
    // attack operation tested above.
    EXPECT_EQ(mixer.activeVoices(), 10);
}

TEST_F(SoundManagerTest, AnEmptyEffectListPlaysNothing) {
    sound->mEffectList.clear();
    // The operations look up their player in this list, so an empty one must be handled without
    // reading past its end.
    for (const Operation& op : kEffects) op.play();
    EXPECT_EQ(mixer.activeVoices(), 0);
}

// Tests and headless runs without a device never pay for making the bank.
TEST(SoundManagerHeadlessTest, StaysSilentWithoutADeviceOrABank) {
    // The bank is shared by the whole process, so this test means something only when nothing
    // before it has made one.
    if (SoundBank::built()) GTEST_SKIP() << "another test in this process made the bank";
    eng::AudioMixer mixer;
    // This mixer is the default but has no device attached, which is the condition under which the
    // manager must not make the bank.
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
    // The game goes before the default mixer is cleared and the local mixer leaves scope, the same
    // order as in the fixture's TearDown.
    world.reset();
    eng::AudioMixer::SetDefault(nullptr);
}

// A device that opens and never pulls: enough for the mixer to count as attached.
class QuietDevice : public eng::AudioDevice {
public:
    // The callback is ignored, so no audio is ever requested. Reporting success is what lets
    // Attach succeed.
    bool Open(int, PullCallback) override { return true; }
    void Close() override {}
    int sampleRate() const override { return 44100; }
};

// With a device the bank is made at its rate, apart from the game; music asked for meanwhile
// starts when it is ready.
TEST(SoundManagerDeviceTest, AnAttachedDeviceHasTheBankMadeAtItsRate) {
    QuietDevice device; // outlives the mixer, which closes it
    eng::AudioMixer mixer;
    // Attaching comes before the game is created, so the game finds a mixer with a device from the
    // start.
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
    // Asked for before the test has waited for the bank, so musicName() has to report the
    // requested piece whether or not its clip exists yet.
    SoundManager::BGM_Title();
    EXPECT_EQ(sound->musicName(), "title");
    const SoundBank& bank = SoundBank::Shared(); // waits for it
    // One frame lets the manager take over the finished bank and start the waiting music; the
    // checks below depend on it.
    world->Tick(1.0f / 60);
    EXPECT_TRUE(sound->prepared());
    if (bank.sampleRate() == 44100) { // made here, not by an earlier test of this process
        EXPECT_EQ(sound->mEffectList[0]->clip()->sampleRate(), 44100);
    }
    EXPECT_TRUE(sound->m_BGMAudioSource->isPlaying());
    EXPECT_EQ(sound->m_BGMAudioSource->clip()->name(), "title");
    EXPECT_EQ(sound->m_BGMTotalAudioClipData.size(), 2u);
    EXPECT_EQ(sound->m_EffectTotalAudioClipData.size(), static_cast<size_t>(SoundBank::kEffects));
    world.reset();
    eng::AudioMixer::SetDefault(nullptr);
}
