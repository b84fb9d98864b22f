#include "engine/audio/AudioMeter.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "engine/audio/Biquad.hpp"

namespace eng {
namespace {

constexpr int kRate = 48000;

// Stereo sine of `seconds`, each side at `dbfs` peak, appended to `out`.
void AddSine(std::vector<float>& out, double hz, double dbfs, double seconds, double phase = 0) {
    const double a = std::pow(10.0, dbfs / 20);
    const auto n = static_cast<size_t>(seconds * kRate);
    for (size_t i = 0; i < n; ++i) {
        const auto x =
            static_cast<float>(a * std::sin(2 * std::numbers::pi * hz * double(i) / kRate + phase));
        out.push_back(x);
        out.push_back(x);
    }
}

// Fades a stereo signal in and out over 5 ms: a wave that starts or stops with a jump truly
// swings past its peak there.
void FadeEnds(std::vector<float>& s) {
    const size_t frames = s.size() / 2, fade = kRate / 200;
    for (size_t i = 0; i < fade && i < frames; ++i) {
        const auto g = static_cast<float>(double(i) / double(fade));
        for (size_t at : {2 * i, 2 * i + 1, 2 * (frames - 1 - i), 2 * (frames - 1 - i) + 1}) s[at] *= g;
    }
}

TEST(AudioMeter, TheKWeightingAt48kHzIsTheStandardsOwn) {
    const Biquad::Coefficients shelf = Biquad::KShelf(48000), high = Biquad::KHighPass(48000);
    EXPECT_NEAR(shelf.b0, 1.53512485958697, 1e-9);
    EXPECT_NEAR(shelf.b1, -2.69169618940638, 1e-9);
    EXPECT_NEAR(shelf.b2, 1.19839281085285, 1e-9);
    EXPECT_NEAR(shelf.a1, -1.69065929318241, 1e-9);
    EXPECT_NEAR(shelf.a2, 0.73248077421585, 1e-9);
    EXPECT_NEAR(high.a1, -1.99004745483398, 1e-9);
    EXPECT_NEAR(high.a2, 0.99007225036621, 1e-9);
}

TEST(AudioMeter, LoudnessOfSinesAndItsGates) {
    struct Case {
        const char* what;
        std::vector<std::pair<double, double>> parts; // (dBFS, seconds) of a 1 kHz stereo sine
        double lufs;
    };
    const Case cases[] = {
        {"a sine at -23 dBFS on both sides reads -23 LUFS", {{-23, 10}}, -23},
        {"and at -33, ten lower", {{-33, 10}}, -33},
        {"quiet parts more than 10 LU under the rest are gated out", {{-36, 10}, {-23, 60}, {-36, 10}}, -23},
        {"near-silence under -70 is gated out", {{-80, 10}, {-23, 60}, {-80, 10}}, -23},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<float> s;
        for (auto [db, seconds] : c.parts) AddSine(s, 1000, db, seconds);
        EXPECT_NEAR(AudioMeter::IntegratedLoudness(s, 2, kRate), c.lufs, 0.1);
    }
    // One channel of the same sine measures 3 dB under both.
    std::vector<float> mono;
    for (int i = 0; i < 10 * kRate; ++i)
        mono.push_back(static_cast<float>(std::pow(10.0, -23 / 20.0) *
                                          std::sin(2 * std::numbers::pi * 1000 * i / kRate)));
    EXPECT_NEAR(AudioMeter::IntegratedLoudness(mono, 1, kRate), -26.01, 0.1);
    EXPECT_EQ(AudioMeter::IntegratedLoudness(std::vector<float>(2 * kRate, 0.0f), 2, kRate),
              AudioMeter::kSilence);

    // A short burst is heard by its loudest block: 100 ms reads 6 dB under the sine it is made of.
    std::vector<float> burst;
    AddSine(burst, 1000, -23, 0.1);
    EXPECT_NEAR(AudioMeter::MaxMomentaryLoudness(burst, 2, kRate), -29.0, 0.2);
}

TEST(AudioMeter, PeaksBetweenSamplesOffsetAndSteps) {
    // A quarter-rate sine sampled at 45 degrees: every sample is at 0.707 of the wave's real peak.
    std::vector<float> s;
    AddSine(s, kRate / 4.0, -6, 1, std::numbers::pi / 4);
    FadeEnds(s);
    float samplePeak = 0;
    for (float x : s) samplePeak = std::max(samplePeak, std::fabs(x));
    EXPECT_NEAR(AudioMeter::ToDb(samplePeak), -9.01, 0.05);
    EXPECT_NEAR(AudioMeter::ToDb(AudioMeter::TruePeak(s, 2)), -6.0, 0.1);
    // A slower wave's peaks fall between samples too; the meter still finds them.
    s.clear();
    AddSine(s, 9973, -1, 1, 0.3);
    FadeEnds(s);
    EXPECT_NEAR(AudioMeter::ToDb(AudioMeter::TruePeak(s, 2)), -1.0, 0.1);

    const std::vector<float> offset = {0.01f, -0.03f, 0.01f, -0.01f};
    EXPECT_NEAR(AudioMeter::DcOffset(offset, 1), -0.005, 1e-7);
    EXPECT_NEAR(AudioMeter::DcOffset(offset, 2), -0.02, 1e-7) << "the channel furthest from zero";
    const std::vector<float> steps = {0.0f, 0.01f, 0.05f, 0.04f};
    EXPECT_NEAR(AudioMeter::LargestStep(steps, 1), 0.04, 1e-7);
    EXPECT_NEAR(AudioMeter::LargestStep(steps, 1, 0, 2), 0.01, 1e-7) << "within the frames asked";
    EXPECT_NEAR(AudioMeter::LargestStep(steps, 2), 0.05, 1e-7) << "each channel on its own";
}

} // namespace
} // namespace eng
