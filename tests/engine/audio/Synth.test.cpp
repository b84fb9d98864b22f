/*
 * Renders tones and a short pattern, then measures the samples to check what would be heard. Pitch
 * is read from zero crossings, loudness from the root mean square and purity from the spectrum, so
 * no recorded sound is needed to compare with. The pitch, filter and band-limit checks use a flat
 * envelope, which keeps level changes out of the measurements.
 */
#include "engine/audio/Synth.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/StepSequencer.hpp"
#include "support/FrequencyContent.hpp"

namespace eng {
namespace {

// A plain tone crosses zero upwards once a period, so over one second the count is its frequency
// in hertz. The sample at from serves only as the first predecessor.
int RisingZeroCrossings(const std::vector<float>& s, size_t from, size_t to) {
    int n = 0;
    for (size_t i = from + 1; i < to; ++i) n += (s[i - 1] < 0 && s[i] >= 0) ? 1 : 0;
    return n;
}

float Rms(const std::vector<float>& s) {
    double sum = 0;
    for (float x : s) sum += double(x) * x;
    return static_cast<float>(std::sqrt(sum / double(s.size())));
}

TEST(Synth, EnvelopeRisesDecaysHoldsAndReleases) {
    const Synth::Envelope e{.attack = 0.1f, .decay = 0.1f, .sustain = 0.5f, .release = 0.2f};
    const struct {
        float t, level;
    } table[] = {{0, 0},       {0.05f, 0.5f}, {0.1f, 1}, {0.15f, 0.75f}, {0.3f, 0.5f},
                 {0.5f, 0.5f}, {0.6f, 0.25f}, {0.7f, 0}, {2, 0}};
    // The tone is held for 0.5 s, so the release begins there at level 0.5 and takes 0.2 s: at 0.6
    // s half of it is left, 0.25.
    for (auto c : table) EXPECT_NEAR(e.At(c.t, 0.5f), c.level, 1e-5f) << "t = " << c.t;
    // After 0.05 s the attack has reached 0.5, and 0.1 s later half the release has gone by, which
    // leaves 0.25.
    EXPECT_NEAR(e.At(0.15f, 0.05f), 0.25f, 1e-5f) << "released during the attack, from where it was";
}

TEST(Synth, PitchSweepAndFilterShapeTheTone) {
    const int rate = 48000;
    Synth::Tone tone{.wave = Synth::Wave::Sine, .frequency = 400, .held = 1, .volume = 1};
    tone.envelope = {.attack = 0, .decay = 0, .sustain = 1, .release = 0};
    std::vector<float> s;
    Synth::Render(tone, rate, s);
    ASSERT_EQ(s.size(), size_t(rate));
    EXPECT_NEAR(RisingZeroCrossings(s, 0, s.size()), 400, 2);

    tone.endFrequency = 1600;
    s.clear();
    Synth::Render(tone, rate, s);
    // Each count averages over a tenth of a second, which pulls the ratio below the full 1600 /
    // 400 = 4, so the test asks for more than 3.
    const int early = RisingZeroCrossings(s, 0, rate / 10),
              late = RisingZeroCrossings(s, s.size() - rate / 10, s.size());
    EXPECT_GT(late, 3 * early) << "the sweep climbs two octaves";

    Synth::Tone square{.wave = Synth::Wave::Square, .frequency = 6000, .held = 0.5f, .volume = 1};
    square.envelope = tone.envelope;
    std::vector<float> raw, soft;
    Synth::Render(square, rate, raw);
    // The cutoff is far below the 6000 Hz fundamental, so the whole tone must fade, not just its
    // harmonics.
    square.lowPass = 300;
    Synth::Render(square, rate, soft);
    EXPECT_LT(Rms(soft), 0.2f * Rms(raw));

    Synth::Tone noise{.wave = Synth::Wave::Noise, .frequency = 8000, .held = 0.1f, .seed = 42};
    std::vector<float> a, b;
    Synth::Render(noise, rate, a);
    Synth::Render(noise, rate, b);
    EXPECT_EQ(a, b) << "the same seed makes the same sound";
    EXPECT_GT(Rms(a), 0.05f);
}

// What folds back past the Nyquist frequency lands between the harmonics, where the ear hears it
// as a second, wrong tone: a naive square at 988 Hz puts one there only 18 dB down.
TEST(Synth, OscillatorsAreBandLimitedAndCentredOnZero) {
    const struct {
        Synth::Wave wave;
        float hz, duty;
        double worstDb; // strongest component between harmonics below 16 kHz
    } cases[] = {
        {Synth::Wave::Square, 987.8f, 0.5f, -90},   // the coin's first note
        {Synth::Wave::Square, 1318.5f, 0.25f, -90}, // a thin pulse
        {Synth::Wave::Saw, 2011, 0.5f, -90},        {Synth::Wave::Triangle, 1500, 0.5f, -90},
        {Synth::Wave::Square, 211, 0.25f, -55}, // low notes: the step residuals
        {Synth::Wave::Saw, 173, 0.5f, -55},         {Synth::Wave::Triangle, 140, 0.5f, -80},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "wave " << int(c.wave) << " at " << c.hz << " Hz, duty " << c.duty);
        Synth::Tone tone{.wave = c.wave, .frequency = c.hz, .held = 1, .volume = 0.5f, .duty = c.duty};
        tone.envelope = {.attack = 0, .decay = 0, .sustain = 1, .release = 0};
        std::vector<float> s;
        Synth::Render(tone, 48000, s);
        EXPECT_LT(testaudio::WorstInharmonicDb(s, 48000, c.hz, 16000), c.worstDb);
        // A plain pulse between -1 and 1 at duty 0.25 would average 0.25 - 0.75 = -0.5, so the
        // offset has to be taken out for narrow pulses.
        double mean = 0;
        for (float x : s) mean += x;
        EXPECT_NEAR(mean / double(s.size()), 0.0, 1e-3) << "no offset, whatever the duty";
    }
}

TEST(StepSequencer, RendersOneSeamlessLoopOfThePattern) {
    StepSequencer seq;
    seq.bpm = 120;
    seq.stepsPerBeat = 4; // 0.125 s a step
    Synth::Tone lead{.wave = Synth::Wave::Triangle, .volume = 0.5f};
    lead.envelope.release = 0.3f; // rings over the loop point
    seq.tracks.push_back({lead, {StepSequencer::kRest, StepSequencer::kRest, StepSequencer::kRest, 69}});
    seq.tracks.push_back({Synth::Tone{.wave = Synth::Wave::Noise, .frequency = 5000}, {StepSequencer::kHit}});
    const AudioClipPtr clip = seq.Render("title", 48000);
    EXPECT_EQ(clip->name(), "title");
    // Four steps of 0.125 s make 0.5 s, or 24000 frames: the lead's release must not lengthen the
    // clip.
    EXPECT_EQ(clip->frames(), size_t(0.5 * 48000));
    EXPECT_TRUE(clip->samples().size() > 0);
    float peak = 0;
    for (float x : clip->samples()) peak = std::max(peak, std::fabs(x));
    EXPECT_LE(peak, 0.95f + 1e-6f);

    // Without the drum, the start of the loop holds only the lead's tail from the loop's end.
    seq.tracks.pop_back();
    const AudioClipPtr tail = seq.Render("tail", 48000);
    // These 2400 frames are the first 0.05 s, where the lead itself rests; its note starts at
    // 0.375 s.
    std::vector<float> head(tail->samples().begin(), tail->samples().begin() + 2400);
    EXPECT_GT(Rms(head), 0.01f);
}

} // namespace
} // namespace eng
