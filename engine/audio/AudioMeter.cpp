/*
 * Measures a recorded buffer in separate passes that share no state between calls. Both loudness
 * figures start from the same list of block powers: one gates and averages it, the other takes its
 * largest entry, and decibels come in at the end. The remaining measures walk the samples
 * directly, channel by channel or frame by frame. Sample counts are turned into frames by integer
 * division, so an incomplete last frame is left out.
 */
#include "engine/audio/AudioMeter.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/audio/Biquad.hpp"
#include "engine/audio/TruePeak.hpp"

namespace eng {
namespace {

// Mean squares of the K-weighted signal in 400 ms blocks every 100 ms, summed over channels.
std::vector<double> BlockPowers(std::span<const float> samples, int channels, int rate, bool padShort) {
    std::vector<double> powers;
    if (channels < 1 || channels > 2 || rate <= 0) return powers;
    const size_t frames = samples.size() / static_cast<size_t>(channels);
    // At 48000 Hz a hop is 4800 frames and a block 19200. A rate under 10 gives a hop of 0, which
    // has to return before the divisions below.
    const auto hop = static_cast<size_t>(rate / 10);
    const size_t block = 4 * hop;
    if (hop == 0) return powers;
    // Squares of the weighted signal per hop, per channel summed.
    std::vector<double> hops((frames + hop - 1) / hop, 0.0);
    for (int c = 0; c < channels; ++c) {
        // The filters carry state from sample to sample, so a new pair per channel keeps one
        // channel from colouring the next.
        Biquad shelf(Biquad::KShelf(rate)), highPass(Biquad::KHighPass(rate));
        for (size_t i = 0; i < frames; ++i) {
            const double y = highPass.Process(shelf.Process(samples[i * static_cast<size_t>(channels) + c]));
            hops[i / hop] += y * y;
        }
    }
    // Counts whole blocks: one second at 48000 Hz gives (48000 - 19200) / 4800 + 1 = 7.
    size_t blocks = frames >= block ? (frames - block) / hop + 1 : 0;
    if (blocks == 0 && padShort && frames > 0) blocks = 1;
    for (size_t b = 0; b < blocks; ++b) {
        double sum = 0;
        for (size_t h = b; h < b + 4 && h < hops.size(); ++h) sum += hops[h];
        // Dividing by the full block length, even when fewer frames were summed, is what makes a
        // short signal count as padded with silence.
        powers.push_back(sum / double(block));
    }
    return powers;
}

double LoudnessOf(double power) {
    return power > 0 ? -0.691 + 10 * std::log10(power) : AudioMeter::kSilence;
}

} // namespace

double AudioMeter::IntegratedLoudness(std::span<const float> samples, int channels, int sampleRate) {
    const std::vector<double> powers = BlockPowers(samples, channels, sampleRate, true);
    // Averages powers, not decibels, over the blocks louder than the gate; 0 means that no block
    // passed.
    auto meanAbove = [&](double gate) {
        double sum = 0;
        size_t n = 0;
        for (double p : powers)
            if (LoudnessOf(p) > gate) {
                sum += p;
                ++n;
            }
        return n ? sum / double(n) : 0.0;
    };
    const double ungated = meanAbove(-70);
    if (ungated <= 0) return kSilence;
    // The second gate follows the first result: a mean of -20 puts it at -30.
    return LoudnessOf(meanAbove(LoudnessOf(ungated) - 10));
}

double AudioMeter::MaxMomentaryLoudness(std::span<const float> samples, int channels, int sampleRate) {
    const std::vector<double> powers = BlockPowers(samples, channels, sampleRate, true);
    double top = 0;
    for (double p : powers) top = std::max(top, p);
    return LoudnessOf(top);
}

double AudioMeter::TruePeak(std::span<const float> samples, int channels, int taps) {
    if (channels < 1) return 0;
    double peak = 0;
    for (int c = 0; c < channels; ++c) {
        // The qualified name is needed because the method of the same name hides the class here.
        eng::TruePeak detector(taps);
        const size_t frames = samples.size() / static_cast<size_t>(channels);
        for (size_t i = 0; i < frames; ++i)
            peak = std::max(peak, double(detector.Push(samples[i * static_cast<size_t>(channels) + c])));
        // The last samples' points are reached by pushing silence after them.
        for (int i = 0; i < detector.latency(); ++i) peak = std::max(peak, double(detector.Push(0)));
    }
    return peak;
}

double AudioMeter::DcOffset(std::span<const float> samples, int channels) {
    if (channels < 1 || samples.empty()) return 0;
    double worst = 0;
    const size_t frames = samples.size() / static_cast<size_t>(channels);
    for (int c = 0; c < channels; ++c) {
        double sum = 0;
        for (size_t i = 0; i < frames; ++i) sum += samples[i * static_cast<size_t>(channels) + c];
        const double mean = sum / double(std::max<size_t>(frames, 1));
        // Magnitudes are compared but the sign is kept: means of 0.01 and -0.03 give -0.03.
        if (std::fabs(mean) > std::fabs(worst)) worst = mean;
    }
    return worst;
}

double AudioMeter::LargestStep(std::span<const float> samples, int channels, size_t from, size_t to) {
    if (channels < 1) return 0;
    const size_t frames = samples.size() / static_cast<size_t>(channels);
    to = std::min(to, frames);
    double largest = 0;
    // Frame 0 has no frame before it. A later start still looks one frame back, so `from` = 100
    // compares frames 100 and 99.
    for (size_t i = std::max<size_t>(from, 1); i < to; ++i)
        for (int c = 0; c < channels; ++c) {
            const size_t at = i * static_cast<size_t>(channels) + static_cast<size_t>(c);
            largest = std::max(largest,
                               double(std::fabs(samples[at] - samples[at - static_cast<size_t>(channels)])));
        }
    return largest;
}

double AudioMeter::ToDb(double level) {
    return level > 0 ? 20 * std::log10(level) : kSilence;
}

} // namespace eng
