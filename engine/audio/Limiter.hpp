// The last stage of the mix: a stereo look-ahead peak limiter. It sees each frame a little before
// it leaves, so it can turn the gain down smoothly in time for a peak, and it watches the peak
// between samples (four times oversampled), so that what a converter makes of the output stays
// under the ceiling too. Under the ceiling the sound passes unchanged, only later.
//
// Allocation-free: every buffer is sized for the highest rate it accepts.
#pragma once

#include <array>

#include "engine/audio/TruePeak.hpp"

namespace eng {

class Limiter {
public:
    static constexpr int kMaxRate = 192000;
    static constexpr double kLookAheadSeconds = 0.0015;
    static constexpr double kReleaseSeconds = 0.12;

    Limiter();
    // Clears the state; `ceiling` is the largest true-peak level let through (1 is full scale).
    void Reset(int sampleRate, float ceiling);

    // Takes one stereo frame and gives back the one `latency()` frames earlier, limited.
    void Process(float& left, float& right);
    int latency() const { return mLatency; }
    float gain() const { return mGain; } // applied to the frame just given back

private:
    static constexpr int kDetectorTaps = 16;
    static constexpr int kMaxWindow = static_cast<int>(kMaxRate * kLookAheadSeconds) + 2;
    static constexpr int kMaxDelay = kMaxWindow + kDetectorTaps;

    float mCeiling = 1;
    int mWindow = 1;  // look-ahead in frames, plus one
    int mLatency = 0; // the detector's delay plus the look-ahead
    double mRelease = 0;
    TruePeak mDetectLeft{kDetectorTaps}, mDetectRight{kDetectorTaps};

    // Frames waiting to leave.
    std::array<float, 2 * kMaxDelay> mDelay{};
    int mDelayAt = 0;
    // The smallest gain needed over the window: a queue of rising gains (index, gain).
    std::array<long long, kMaxWindow + 1> mMinIndex{};
    std::array<float, kMaxWindow + 1> mMinGain{};
    int mMinHead = 0, mMinCount = 0;
    long long mFrame = 0;
    // The held gain after the release, and its moving average over the window.
    double mHeld = 1;
    std::array<double, kMaxWindow> mAverageRing{};
    int mAverageAt = 0;
    double mAverageSum = 0;
    float mGain = 1;
};

} // namespace eng
