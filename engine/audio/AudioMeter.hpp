// Measures of recorded sound, so that levels are set and checked by numbers rather than by ear:
// loudness as the broadcast standards define it (K-weighted, gated, in LUFS), the peak between
// samples, the offset from zero and the largest jump from one sample to the next (a click).
//
// Audio is interleaved, one or two channels. A mono signal measures as one channel: played in the
// middle of a constant-power stereo field (each side at 1/√2) it has that same loudness.
#pragma once

#include <cstddef>
#include <span>

namespace eng {

class AudioMeter {
public:
    // Reported for a signal with nothing above the absolute gate (−70 LUFS).
    static constexpr double kSilence = -200;

    // Integrated loudness over the whole signal: 400 ms blocks every 100 ms, blocks under
    // −70 LUFS left out, then blocks more than 10 LU under the mean of the rest.
    static double IntegratedLoudness(std::span<const float> samples, int channels, int sampleRate);
    // The loudest 400 ms block (a signal shorter than one block counts as padded with silence):
    // how loud a short sound is heard.
    static double MaxMomentaryLoudness(std::span<const float> samples, int channels, int sampleRate);
    // The largest magnitude, four times oversampled, as a level (1 is full scale); `taps` of the
    // interpolation per point (fewer is quicker and reads a little low near the top of the band).
    static double TruePeak(std::span<const float> samples, int channels, int taps = 32);
    // The mean of the channel furthest from zero, as a level (signed).
    static double DcOffset(std::span<const float> samples, int channels);
    // The largest |x[n] − x[n − 1]| of any channel between frames `from` and `to`.
    static double LargestStep(std::span<const float> samples, int channels, size_t from = 0,
                              size_t to = static_cast<size_t>(-1));

    static double ToDb(double level);
};

} // namespace eng
