// Every sound of the game, made in code from the recipes of SoundPatches: the short effects and
// the two music loops. The bank is made once per process, at the rate of the device that plays
// it (no resampling on the way out), on a thread of its own so that start-up does not wait for
// it; a new scene never pays for it again.
//
// Levels are set by loudness, not by peak: each loop measures the music's target loudness, and
// each effect's loudest moment sits its own number of LU from it.
#pragma once

#include <array>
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
        LevelUp,
        Explosion,
        Count
    };
    enum class Music { Title, Game, Count };
    static constexpr int kEffects = static_cast<int>(Effect::Count);
    static constexpr int kMusic = static_cast<int>(Music::Count);
    static constexpr int kMusicBars = 4;
    // Integrated loudness of the music, played in the middle at full volume (mobile practice).
    static constexpr double kMusicLoudness = -16;

    // Starts making the bank at `sampleRate` on a worker thread, unless it is made or being made.
    static void StartMaking(int sampleRate);
    // The bank once it is made; nullptr before (never waits).
    static const SoundBank* Ready();
    // The bank, made at the default mixer's rate if nothing started it; waits for it if need be.
    static const SoundBank& Shared();
    static bool built() { return Ready() != nullptr; }

    const eng::AudioClipPtr& effect(Effect e) const { return mEffects[static_cast<size_t>(e)]; }
    const eng::AudioClipPtr& music(Music m) const { return mMusic[static_cast<size_t>(m)]; }
    // Clip names: the keys of the name-based effects and of the music ("title", "game").
    static std::string_view EffectName(Effect e);
    static std::string_view MusicName(Music m);
    // The effect's loudness against the music, in LU.
    static float EffectLevel(Effect e);
    int sampleRate() const { return mSampleRate; }
    // Wall-clock time the bank took to make.
    double makeSeconds() const { return mMakeSeconds; }

    explicit SoundBank(int sampleRate); // the maker; the game uses the shared bank

private:
    int mSampleRate;
    std::array<eng::AudioClipPtr, kEffects> mEffects;
    std::array<eng::AudioClipPtr, kMusic> mMusic;
    double mMakeSeconds = 0;
};
