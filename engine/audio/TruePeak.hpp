// The peak between samples: a signal is upsampled four times (windowed-sinc interpolation) and
// the largest magnitude of the four is taken. A converter's output swings past the samples by up
// to several dB near the top of the band, so a ceiling must hold for this peak, not the samples'.
#pragma once

#include <array>

namespace eng {

class TruePeak {
public:
    static constexpr int kFactor = 4;
    static constexpr int kMaxTaps = 32;

    // `taps` samples per interpolated point (even, 4 … 32): more is more exact and later.
    explicit TruePeak(int taps = 16);

    // Takes the next sample; returns the largest magnitude at and just after the sample
    // `latency()` places back (that sample and the three points between it and the next).
    float Push(float x);
    int latency() const { return mTaps / 2; }
    void Reset();

private:
    int mTaps;
    std::array<std::array<float, kMaxTaps>, kFactor - 1> mPhase{}; // points 1/4, 2/4, 3/4 along
    std::array<float, 2 * kMaxTaps> mHistory{}; // doubled, so a window is always contiguous
    int mAt = 0;
};

} // namespace eng
