// Every sound of the game, made once in code: the short effects and the two music loops. The bank
// is built on first use and kept for the whole process, so a new scene never pays for it again.
#pragma once

#include <array>
#include <atomic>
#include <string_view>

#include "engine/audio/AudioClip.hpp"

class SoundBank {
public:
    enum class Effect {
        Click,
        Machin,
        Attack,
        SkillUp,
        DestroyEnemy,
        FlightUnlock,
        MenuPop,
        Heal,
        Laser,
        Summon,
        Shield,
        Dash,
        Bomb,
        CoinGet,
        Skill,
        LevelUp,
        Explosion,
        Count
    };
    enum class Music { Title, Game, Count };
    static constexpr int kEffects = static_cast<int>(Effect::Count);
    static constexpr int kMusic = static_cast<int>(Music::Count);
    // Plenty for these sounds, and a third less work than the device rate; the mixer converts.
    static constexpr int kSampleRate = 32000;
    static constexpr int kMusicBars = 4;

    static const SoundBank& Shared();
    static bool built() { return sBuilt; }

    const eng::AudioClipPtr& effect(Effect e) const { return mEffects[static_cast<size_t>(e)]; }
    const eng::AudioClipPtr& music(Music m) const { return mMusic[static_cast<size_t>(m)]; }
    // Clip names: the keys of the name-based effects and of the music ("title", "game").
    static std::string_view EffectName(Effect e);
    static std::string_view MusicName(Music m);
    // Wall-clock time the bank took to make, for the start-up budget.
    double makeSeconds() const { return mMakeSeconds; }

private:
    SoundBank();

    std::array<eng::AudioClipPtr, kEffects> mEffects;
    std::array<eng::AudioClipPtr, kMusic> mMusic;
    double mMakeSeconds = 0;
    // The bank is one for the process; worlds on other threads may ask whether it exists.
    static inline std::atomic<bool> sBuilt{false};
};
