// Music and effect sounds by name. The music plays on the manager's own audio player and changes
// pieces with a crossfade; every effect has its own low-latency effect player, started by its
// own operation; pooled players ("@AudioObject") serve effects asked for by clip name.
//
// The volumes are the player's: "BGMVolume" for the music and "EffectVolume" for every effect,
// kept in the profile. Each clip carries its own level (the bank sets them by loudness), so the
// players run at these volumes and nothing else.
//
// The clips come from the synthesised sound bank, made on a thread of its own once an audio
// device is attached (or taken when the bank exists already). Until it is ready every effect is
// silent and the music asked for waits for it; headless runs and tests without a device never
// pay for it.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioClip.hpp"
#include "engine/core/Math.hpp"
#include "game/audio/SoundBank.hpp"
#include "game/core/Singleton.hpp"

namespace eng {
class AudioPlayer;
class EffectPlayer;
} // namespace eng

class SoundManager : public Singleton<SoundManager> {
public:
    using Effect = SoundBank::Effect;
    // Seconds over which one piece of music gives way to the next.
    static constexpr float kMusicCrossfade = 0.4f;

    // One player per effect, at the place of its SoundBank::Effect.
    std::vector<eng::EffectPlayer*> mEffectList;
    std::vector<eng::AudioClipPtr> mEffectAudioClipList;
    std::unordered_map<std::string, eng::AudioClipPtr> m_EffectTotalAudioClipData;
    std::vector<eng::AudioClipPtr> mBGMAudioClipList;
    std::unordered_map<std::string, eng::AudioClipPtr> m_BGMTotalAudioClipData;
    eng::AudioPlayer* m_BGMAudioSource = nullptr;

    static void PlayBGMSound(std::string_view tBGMName, bool tLoop);
    static void StopBGMSound();
    static void PlayEffectSound(std::string_view tEffectName);
    static void BGM_Title() { PlayBGMSound("title", true); }
    static void BGM_Game() { PlayBGMSound("game", true); }

    // Stored in the profile; a stored value outside 0 … 1 reads as the default 1. Writing
    // reaches what plays at once (music and effects alike).
    static float EffectVolume();
    static void SetEffectVolume(float volume);
    static float BGMVolume();
    static void SetBGMVolume(float volume);

    static void Effect_Click() { PlayEffect(Effect::Click); }
    static void Effect_Button() { PlayEffect(Effect::Click); } // the button sound under its table name
    static void Effect_Machin() { PlayEffect(Effect::Machin); }
    static void Effect_Attack() { PlayEffect(Effect::Attack); }
    static void Effect_Skill_UP() { PlayEffect(Effect::SkillUp); }
    static void Effect_Destroy_EnemyFlight() { PlayEffect(Effect::DestroyEnemy); }
    static void Effect_Flight_UnLock() { PlayEffect(Effect::FlightUnlock); }
    static void Effect_MenuWindow_Pop() { PlayEffect(Effect::MenuPop); }
    static void Effect_Skill_HPHeal() { PlayEffect(Effect::Heal); }
    static void Effect_Skill_Laser() { PlayEffect(Effect::Laser); }
    static void Effect_Skill_Summon() { PlayEffect(Effect::Summon); }
    static void Effect_Skill_Shield() { PlayEffect(Effect::Shield); }
    static void Effect_Skill_Dash() { PlayEffect(Effect::Dash); }
    static void Effect_Skill_Bomb() { PlayEffect(Effect::Bomb); }
    static void Effect_Coin_Get() { PlayEffect(Effect::CoinGet); }
    static void Effect_LevelUp() { PlayEffect(Effect::LevelUp); }
    // An aircraft blowing up where it is: panned by its place on screen, fainter off screen,
    // unheard far away.
    static void Effect_Explosion(eng::Vec2 tWorldPosition);

    // Where on the stereo field (−1 … 1) and how loud (0 … 1) a sound at a world position is heard.
    struct Placement {
        float pan = 0, gain = 1;
    };
    static Placement PlaceOnScreen(eng::Vec2 worldPosition);

    // Gives the players their clips from the bank; idempotent, false while the bank is not ready.
    bool Prepare();
    bool prepared() const { return mPrepared; }
    // Shortest time between two starts of one effect: a swarm of hits in one frame is one sound.
    static float MinimumGap(Effect e);
    // The music asked for, which may still wait for the bank.
    const std::string& musicName() const { return mMusicName; }

    void Awake() override;
    void Update() override;

private:
    // The manager of the running scene, found without complaint: partial scenes have none.
    static SoundManager* Live();
    static void PlayEffect(Effect e);
    static void PlayEffect(Effect e, Placement where);
    void Play(Effect e, Placement where);
    void StartMusic();
    static float StoredVolume(const char* key);

    std::array<double, SoundBank::kEffects> mLastStart{};
    std::array<bool, SoundBank::kEffects> mStartedOnce{};
    bool mPrepared = false;
    std::string mMusicName; // the piece asked for last; empty once stopped
    bool mMusicLoop = true;
    bool mMusicWaiting = false; // asked for before the bank was ready
};
