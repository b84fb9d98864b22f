#include "game/audio/SoundBank.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>
#include <string>

#include "engine/audio/AudioMeter.hpp"
#include "support/FrequencyContent.hpp"

namespace {

using eng::AudioMeter;

// How a sound evolves: 20 ms frames of 24 bands (60 Hz … 16 kHz, log-spaced).
std::vector<double> FrequencyPrint(const eng::AudioClip& c) {
    const auto& s = c.samples();
    const double rate = c.sampleRate();
    std::vector<double> g;
    const auto hop = static_cast<size_t>(rate / 50);
    for (size_t at = 0; at < s.size(); at += hop) {
        const std::vector<float> frame(s.begin() + static_cast<ptrdiff_t>(at),
                                       s.begin() + static_cast<ptrdiff_t>(std::min(s.size(), at + 2048)));
        const std::vector<double> mag = testaudio::Magnitudes(frame, 2048);
        std::vector<double> bands(24, 0);
        for (size_t k = 1; k < mag.size(); ++k) {
            const double f = double(k) * rate / 2048;
            const int b = f < 60 ? -1 : static_cast<int>(std::log(f / 60) / std::log(16000 / 60.0) * 24);
            if (b >= 0 && b < 24) bands[static_cast<size_t>(b)] += mag[k] * mag[k];
        }
        for (double e : bands) g.push_back(std::sqrt(e));
    }
    return g;
}

// 1 for two sounds that evolve alike, onsets aligned; 0 for nothing in common.
double Likeness(std::vector<double> a, std::vector<double> b) {
    const size_t n = std::max(a.size(), b.size());
    a.resize(n);
    b.resize(n);
    double ab = 0, aa = 0, bb = 0;
    for (size_t i = 0; i < n; ++i) {
        ab += a[i] * b[i];
        aa += a[i] * a[i];
        bb += b[i] * b[i];
    }
    return ab / std::sqrt(aa * bb);
}

} // namespace

TEST(SoundBankTest, EveryEffectIsShortCentredAtItsLevelAndFadesOut) {
    const SoundBank& bank = SoundBank::Shared();
    std::set<std::string_view> names;
    for (int i = 0; i < SoundBank::kEffects; ++i) {
        const auto e = static_cast<SoundBank::Effect>(i);
        const eng::AudioClipPtr& clip = bank.effect(e);
        SCOPED_TRACE(SoundBank::EffectName(e));
        ASSERT_TRUE(clip);
        EXPECT_EQ(clip->name(), SoundBank::EffectName(e));
        EXPECT_TRUE(names.insert(clip->name()).second) << "names are the keys of name-based effects";
        EXPECT_EQ(clip->sampleRate(), bank.sampleRate());
        EXPECT_GT(clip->length(), 0.03f);
        EXPECT_LT(clip->length(), 1.5f);
        // Set by loudness against the music, not by peak.
        const double loudness = AudioMeter::MaxMomentaryLoudness(clip->samples(), 1, clip->sampleRate());
        EXPECT_NEAR(loudness, SoundBank::kMusicLoudness + SoundBank::EffectLevel(e), 0.5);
        EXPECT_LT(AudioMeter::TruePeak(clip->samples(), 1), 1.0);
        // Centred on zero (a pulse that is not square would sit 2·duty − 1 off it); a short
        // burst of noise leaves a little of its own.
        EXPECT_LT(std::fabs(AudioMeter::DcOffset(clip->samples(), 1)), 0.01);
        // It fades out rather than being cut off: the last few milliseconds are near silence.
        const size_t n = clip->frames();
        std::span<const float> tail(clip->samples().data() + n - n / 50, n / 50);
        float last = 0;
        for (float x : tail) last = std::max(last, std::fabs(x));
        EXPECT_LT(last, 0.1f);
    }
}

TEST(SoundBankTest, EffectsInPlaySoundUnlikeEachOther) {
    const SoundBank& bank = SoundBank::Shared();
    std::vector<std::vector<double>> grams;
    for (int i = 0; i < SoundBank::kEffects; ++i)
        grams.push_back(FrequencyPrint(*bank.effect(static_cast<SoundBank::Effect>(i))));
    for (int i = 0; i < SoundBank::kEffects; ++i)
        for (int j = 0; j < i; ++j) {
            const auto a = static_cast<SoundBank::Effect>(i), b = static_cast<SoundBank::Effect>(j);
            SCOPED_TRACE(std::string(SoundBank::EffectName(a)) + " and " +
                         std::string(SoundBank::EffectName(b)));
            EXPECT_LT(Likeness(grams[static_cast<size_t>(i)], grams[static_cast<size_t>(j)]), 0.75);
        }
    // The three blasts of a battle above all: the player's bomb, an aircraft blowing up, the kill.
    using E = SoundBank::Effect;
    const auto like = [&](E a, E b) {
        return Likeness(grams[static_cast<size_t>(a)], grams[static_cast<size_t>(b)]);
    };
    EXPECT_LT(like(E::Bomb, E::Explosion), 0.5);
    EXPECT_LT(like(E::Bomb, E::DestroyEnemy), 0.5);
    EXPECT_LT(like(E::Explosion, E::DestroyEnemy), 0.5);
}

TEST(SoundBankTest, MusicLoopsAreWholeBarsAtTheMusicLoudnessAndSeamless) {
    const SoundBank& bank = SoundBank::Shared();
    for (auto m : {SoundBank::Music::Title, SoundBank::Music::Game}) {
        const eng::AudioClipPtr& clip = bank.music(m);
        SCOPED_TRACE(SoundBank::MusicName(m));
        ASSERT_TRUE(clip);
        EXPECT_EQ(clip->name(), SoundBank::MusicName(m));
        EXPECT_GT(clip->length(), 4.0f);
        EXPECT_LT(clip->length(), 20.0f);
        EXPECT_NEAR(AudioMeter::IntegratedLoudness(clip->samples(), 1, clip->sampleRate()),
                    SoundBank::kMusicLoudness, 0.3);
        EXPECT_LT(AudioMeter::TruePeak(clip->samples(), 1), 1.0);
        EXPECT_LT(std::fabs(AudioMeter::DcOffset(clip->samples(), 1)), 1e-5);
        const size_t n = clip->frames();
        // Every bar has music in it.
        for (int bar = 0; bar < SoundBank::kMusicBars; ++bar) {
            std::span<const float> part(clip->samples().data() + n * bar / SoundBank::kMusicBars,
                                        n / SoundBank::kMusicBars);
            EXPECT_GT(AudioMeter::IntegratedLoudness(part, 1, clip->sampleRate()),
                      SoundBank::kMusicLoudness - 6)
                << "bar " << bar;
        }
        // The step from the last sample back to the first is no bigger than the steps inside the
        // piece: no click at the loop point.
        const auto& s = clip->samples();
        EXPECT_LE(std::fabs(s[0] - s[n - 1]), AudioMeter::LargestStep(s, 1));
    }
    EXPECT_NE(bank.music(SoundBank::Music::Title)->frames(), bank.music(SoundBank::Music::Game)->frames());
}

TEST(SoundBankTest, IsMadeAtTheRateItIsAskedFor) {
    const SoundBank bank(44100);
    EXPECT_EQ(bank.sampleRate(), 44100);
    EXPECT_EQ(bank.effect(SoundBank::Effect::CoinGet)->sampleRate(), 44100);
    EXPECT_EQ(bank.music(SoundBank::Music::Game)->sampleRate(), 44100);
    // The same piece lasts the same time at any rate.
    EXPECT_NEAR(bank.music(SoundBank::Music::Game)->length(),
                SoundBank::Shared().music(SoundBank::Music::Game)->length(), 1e-3);
    RecordProperty("make_seconds", std::to_string(bank.makeSeconds()));
    std::printf("sound bank made at 44.1 kHz in %.1f ms\n", bank.makeSeconds() * 1000);
}
