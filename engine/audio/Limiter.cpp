#include "engine/audio/Limiter.hpp"

#include <algorithm>
#include <cmath>

namespace eng {

Limiter::Limiter() {
    Reset(48000, 1);
}

void Limiter::Reset(int sampleRate, float ceiling) {
    sampleRate = std::clamp(sampleRate, 8000, kMaxRate);
    mCeiling = std::clamp(ceiling, 0.01f, 1.0f);
    mWindow = std::clamp(static_cast<int>(sampleRate * kLookAheadSeconds) + 1, 2, kMaxWindow);
    // A frame leaves once the detector has seen its neighbours and the average has covered it.
    mLatency = mDetectLeft.latency() + mWindow - 1;
    mRelease = 1 - std::exp(-1.0 / (kReleaseSeconds * sampleRate));
    mDetectLeft.Reset();
    mDetectRight.Reset();
    mDelay.fill(0);
    mDelayAt = 0;
    mMinHead = mMinCount = 0;
    mFrame = 0;
    mHeld = 1;
    mAverageRing.fill(1);
    mAverageAt = 0;
    mAverageSum = mWindow;
    mGain = 1;
}

void Limiter::Process(float& left, float& right) {
    // The gain the frame the detector reports on needs; the detector runs `latency` behind.
    const float peak = std::max(mDetectLeft.Push(left), mDetectRight.Push(right));
    const float needed = peak > mCeiling ? mCeiling / peak : 1.0f;

    // The smallest needed gain over the last `mWindow` frames (a queue whose gains rise from the
    // front, so the front is the minimum).
    const int capacity = kMaxWindow + 1;
    while (mMinCount > 0) {
        const int back = (mMinHead + mMinCount - 1) % capacity;
        if (mMinGain[static_cast<size_t>(back)] < needed) break;
        --mMinCount;
    }
    const int slot = (mMinHead + mMinCount) % capacity;
    mMinIndex[static_cast<size_t>(slot)] = mFrame;
    mMinGain[static_cast<size_t>(slot)] = needed;
    ++mMinCount;
    while (mMinIndex[static_cast<size_t>(mMinHead)] <= mFrame - mWindow) {
        mMinHead = (mMinHead + 1) % capacity;
        --mMinCount;
    }
    ++mFrame;
    const double held = mMinGain[static_cast<size_t>(mMinHead)];

    // Down at once, up slowly; then averaged over the window. Every gain averaged for a frame is
    // at most the gain that frame needs, so the average is too, and it moves smoothly.
    mHeld = held < mHeld ? held : mHeld + (held - mHeld) * mRelease;
    mAverageSum += mHeld - mAverageRing[static_cast<size_t>(mAverageAt)];
    mAverageRing[static_cast<size_t>(mAverageAt)] = mHeld;
    mAverageAt = mAverageAt + 1 == mWindow ? 0 : mAverageAt + 1;
    const double average = mAverageSum / mWindow;
    mGain = static_cast<float>(std::min(1.0, average));

    // The frame that this gain belongs to is the one `latency` frames back.
    const int delayFrames = mLatency + 1;
    const int out = (mDelayAt + 1) % delayFrames;
    mDelay[static_cast<size_t>(2 * mDelayAt)] = left;
    mDelay[static_cast<size_t>(2 * mDelayAt + 1)] = right;
    mDelayAt = out;
    // Rounding in the running sum must not let a peak through: the ceiling is a hard bound.
    left = std::clamp(mDelay[static_cast<size_t>(2 * out)] * mGain, -mCeiling, mCeiling);
    right = std::clamp(mDelay[static_cast<size_t>(2 * out + 1)] * mGain, -mCeiling, mCeiling);
}

} // namespace eng
