#include "game/audio/SoundBank.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <set>
#include <string>

namespace {

struct Level {
    float peak = 0, rms = 0;
};

Level Measure(const eng::AudioClip& clip, size_t from = 0, size_t to = SIZE_MAX) {
    const auto& s = clip.samples();
    to = std::min(to, s.size());
    Level l;
    double sum = 0;
    for (size_t i = from; i < to; ++i) {
        l.peak = std::max(l.peak, std::fabs(s[i]));
        sum += double(s[i]) * s[i];
    }
    l.rms = to > from ? static_cast<float>(std::sqrt(sum / double(to - from))) : 0;
    return l;
}

} // namespace

TEST(SoundBankTest, EveryEffectIsShortAudibleDistinctAndUnderFullScale) {
    const SoundBank& bank = SoundBank::Shared();
    std::set<std::string_view> names;
    for (int i = 0; i < SoundBank::kEffects; ++i) {
        const auto e = static_cast<SoundBank::Effect>(i);
        const eng::AudioClipPtr& clip = bank.effect(e);
        SCOPED_TRACE(SoundBank::EffectName(e));
        ASSERT_TRUE(clip);
        EXPECT_EQ(clip->name(), SoundBank::EffectName(e));
        EXPECT_TRUE(names.insert(clip->name()).second) << "names are the keys of name-based effects";
        EXPECT_GT(clip->length(), 0.03f);
        EXPECT_LT(clip->length(), 1.0f);
        const Level l = Measure(*clip);
        EXPECT_LE(l.peak, 1.0f);
        EXPECT_GT(l.peak, 0.5f);
        EXPECT_GT(l.rms, 0.05f);
        // It fades out rather than being cut off: the last few milliseconds are near silence.
        const size_t n = clip->frames();
        EXPECT_LT(Measure(*clip, n - n / 50).peak, 0.1f);
        for (int j = 0; j < i; ++j) {
            const eng::AudioClipPtr& other = bank.effect(static_cast<SoundBank::Effect>(j));
            EXPECT_NE(clip->samples(), other->samples()) << "same sound as " << other->name();
        }
    }
}

TEST(SoundBankTest, MusicLoopsAreWholeBarsAudibleThroughoutAndSeamless) {
    const SoundBank& bank = SoundBank::Shared();
    for (auto m : {SoundBank::Music::Title, SoundBank::Music::Game}) {
        const eng::AudioClipPtr& clip = bank.music(m);
        SCOPED_TRACE(SoundBank::MusicName(m));
        ASSERT_TRUE(clip);
        EXPECT_EQ(clip->name(), SoundBank::MusicName(m));
        EXPECT_GT(clip->length(), 4.0f);
        EXPECT_LT(clip->length(), 20.0f);
        const size_t n = clip->frames();
        // Every bar has music in it.
        for (int bar = 0; bar < SoundBank::kMusicBars; ++bar) {
            const Level l =
                Measure(*clip, n * bar / SoundBank::kMusicBars, n * (bar + 1) / SoundBank::kMusicBars);
            EXPECT_GT(l.rms, 0.03f) << "bar " << bar;
            EXPECT_LE(l.peak, 1.0f);
        }
        // The step from the last sample back to the first is no bigger than the steps inside the
        // piece: no click at the loop point.
        const auto& s = clip->samples();
        float largest = 0;
        for (size_t i = 1; i < n; ++i) largest = std::max(largest, std::fabs(s[i] - s[i - 1]));
        EXPECT_LE(std::fabs(s[0] - s[n - 1]), largest);
        // Notes ring over the loop point, as they would into a next pass.
        EXPECT_GT(Measure(*clip, n - 200).rms, 0.001f);
    }
    EXPECT_NE(bank.music(SoundBank::Music::Title)->frames(), bank.music(SoundBank::Music::Game)->frames());
}

TEST(SoundBankTest, IsMadeQuickly) {
    const SoundBank& bank = SoundBank::Shared();
    RecordProperty("make_seconds", std::to_string(bank.makeSeconds()));
    std::printf("sound bank made in %.1f ms\n", bank.makeSeconds() * 1000);
#ifdef NDEBUG
    // The start-up budget holds for the builds players get; unoptimised builds take several times longer.
    EXPECT_LT(bank.makeSeconds(), 0.5);
#endif
}
