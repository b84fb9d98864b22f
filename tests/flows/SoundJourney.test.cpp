// A whole game heard as a player hears it: the hangar's music, the battle's with its hits, kills
// and blasts, the music stopping when the aircraft falls, starting again with a bought continue,
// the result and the way home. The game's own mix is kept as a device would play it and
// measured: nothing over the ceiling, no offset, no click where the music changes, the music at
// its loudness and the effects under it.
#include <cmath>
#include <filesystem>
#include <fstream>

#include "engine/audio/AudioMeter.hpp"
#include "engine/audio/AudioMixer.hpp"
#include "engine/audio/CaptureAudioDevice.hpp"
#include "game/audio/SoundBank.hpp"
#include "game/core/StatData.hpp"
#include "game/scene/BotPilot.hpp"
#include "game/support/PlayerFixture.hpp"
#include "game/ui/DeathMoment.hpp"
#include "game/ui/UIWindowContinueMsg.hpp"
#include "game/ui/UIWindowResult.hpp"

namespace {

using eng::AudioMeter;

class SoundJourney : public PlayerFixture {
protected:
    void SetUp() override {
        SoundBank::Shared(); // as a device would have made it
        eng::AudioMixer::SetDefault(&mixer);
        capture = std::make_unique<eng::CaptureAudioDevice>(Path("wav"));
        capture->ListenTo(mixer);
        ASSERT_TRUE(mixer.Attach(*capture));
        PlayerFixture::SetUp();
        afterFrame = [this] { capture->Advance(kDt); };
    }
    void TearDown() override {
        afterFrame = nullptr;
        PlayerFixture::TearDown();
        mixer.Detach();
        eng::AudioMixer::SetDefault(nullptr);
        for (const char* part : {"wav", "music.wav", "effects.wav", "cues"})
            std::filesystem::remove(Path(part));
    }
    static std::string Path(const char* part) {
        return (std::filesystem::temp_directory_path() / (std::string("vantor-journey.") + part)).string();
    }
    void Fly(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            if (!GameManager::mPlayerData || Player().mIsDestroy) return;
            Player().mIsAntiDamage = true; // it flies into the fight and lives to see it through
            BotPilot::SteerAtNearestEnemy(&Player());
            Frames(1);
        }
        if (GameManager::mPlayerData) Player().mIsAntiDamage = false;
    }
    static eng::WavFile::Audio Load(const char* part) {
        eng::WavFile::Audio a;
        std::string error;
        EXPECT_TRUE(eng::WavFile::Read(Path(part), a, error)) << error;
        return a;
    }

    eng::AudioMixer mixer;
    std::unique_ptr<eng::CaptureAudioDevice> capture;
};

TEST_F(SoundJourney, FromTheHangarThroughABattleAndAContinueBackHome) {
    GameManager::mUser_Coin = 500;
    ToHangar();
    Seconds(1);
    StartBattle(0);
    const double battleFrom = double(capture->frames()) / mixer.sampleRate();
    Fly(8);
    // Level 6 and a death: the offer stops the music; a bought continue starts it again.
    const int need = StatData::instance()->LevelUp_EXP[5] - Player().mGetTotalExp;
    Player().GetScore(need, false, "");
    DieByAShot();
    WaitFor([] { return UIWindowContinueMsg::instance()->IsOpen(); }, 2, "the continue offer");
    const double battleTo = double(capture->frames()) / mixer.sampleRate();
    Entered(*UIWindowContinueMsg::instance()); // the offer makes its entrance after the death moment
    Tap(ButtonOf(*UIWindowContinueMsg::instance(), "Continue"));
    Fly(2);
    DieByAShot();
    WaitFor([] { return UIWindowResult::instance()->IsOpen(); }, 3, "the result");
    Entered(*UIWindowResult::instance());
    DismissAdvert(); // the interstitial that follows the result
    Tap(ButtonOf(*UIWindowResult::instance(), "Exit"));
    WaitFor([] { return GameSceneManager::mCurrentSceneType == GameSceneManager::Main; }, 3, "the hangar");
    Seconds(1.5f);
    mixer.Detach(); // the files are complete

    const eng::WavFile::Audio mix = Load("wav"), music = Load("music.wav"), effects = Load("effects.wav");
    ASSERT_GT(mix.frames(), 15u * 48000);
    // Nothing over the ceiling, nothing off zero.
    EXPECT_LE(AudioMeter::ToDb(AudioMeter::TruePeak(mix.samples, 2)), -1.0);
    EXPECT_LT(AudioMeter::ToDb(std::fabs(AudioMeter::DcOffset(mix.samples, 2))), -60);
    // The battle's music at its loudness (a little under where the effects duck it), the effects
    // heard but under it.
    const auto part = [](const eng::WavFile::Audio& a, double from, double to) {
        return std::span<const float>(a.samples.data() + 2 * static_cast<size_t>(from * a.sampleRate),
                                      2 * static_cast<size_t>((to - from) * a.sampleRate));
    };
    const double musicLoudness =
        AudioMeter::IntegratedLoudness(part(music, battleFrom + 1, battleTo), 2, 48000);
    const double effectsLoudness =
        AudioMeter::IntegratedLoudness(part(effects, battleFrom + 1, battleTo), 2, 48000);
    EXPECT_NEAR(musicLoudness, SoundBank::kMusicLoudness - 1, 1.5);
    EXPECT_GT(effectsLoudness, -40) << "the battle was heard";
    EXPECT_LT(effectsLoudness, musicLoudness);

    // The music started in the hangar, changed for the battle, stopped at the offer, started with
    // the continue and changed back at home; at none of these is there a click: within 50 ms of
    // each, no step is bigger than the music's own.
    std::ifstream cues(Path("cues"));
    std::vector<double> changes;
    for (std::string line; std::getline(cues, line);)
        if (!line.empty() && line[0] != '#') changes.push_back(std::stod(line));
    EXPECT_GE(changes.size(), 5u);
    const double own =
        AudioMeter::LargestStep(SoundBank::Shared().music(SoundBank::Music::Game)->samples(), 1) /
        std::numbers::sqrt2;
    for (double t : changes) {
        SCOPED_TRACE(t);
        const auto at = [](double s) { return static_cast<size_t>(std::max(0.0, s) * 48000); };
        EXPECT_LE(AudioMeter::LargestStep(music.samples, 2, at(t - 0.05), at(t + 0.05)), own);
    }
}

} // namespace
