// Music and effect sounds by name. The music plays on the manager's own audio player; every effect
// has its own low-latency effect player, started by its own operation; a few pooled players serve
// effects asked for by clip name.
//
// The clips come from the synthesised sound bank. Making it takes under a tenth of a second, so
// the manager waits for a reason to make it: an audio device to play on, or a bank that already
// exists. Until then every operation is silent, which keeps headless runs and tests fast.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioClip.hpp"
#include "game/audio/SoundBank.hpp"
#include "game/core/Singleton.hpp"

namespace eng {
class AudioPlayer;
class EffectPlayer;
} // namespace eng

class SoundManager : public Singleton<SoundManager> {
public:
    using Effect = SoundBank::Effect;
    static constexpr int kPooledPlayers = 4;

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
    static void Effect_Skill() { PlayEffect(Effect::Skill); }
    static void Effect_LevelUp() { PlayEffect(Effect::LevelUp); }
    static void Effect_Explosion() { PlayEffect(Effect::Explosion); }

    // Gives the players their clips from the bank (making it if need be); idempotent.
    void Prepare();
    bool prepared() const { return mPrepared; }
    // Shortest time between two starts of one effect: a swarm of hits in one frame is one sound.
    static float MinimumGap(Effect e);

    void Awake() override;

private:
    struct Pooled {
        eng::AudioPlayer* player = nullptr;
        double busyUntil = 0; // engine time at which the player is handed back
    };

    // The manager of the running scene, found without complaint: partial scenes have none.
    static SoundManager* Live();
    // Prepares when there is a reason to; false while the manager stays silent.
    bool Ready();
    static void PlayEffect(Effect e);
    void Play(Effect e);

    std::array<double, SoundBank::kEffects> mLastStart{};
    std::array<bool, SoundBank::kEffects> mStartedOnce{};
    std::array<Pooled, kPooledPlayers> mPooled{};
    bool mPrepared = false;
};
