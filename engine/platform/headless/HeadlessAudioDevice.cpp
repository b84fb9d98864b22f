/*
 * Plays the part of a device thread: each pump runs the stored callback between Lock and Unlock on
 * the caller's own thread, then measures the block it filled.
 */
#include "engine/platform/headless/HeadlessAudioDevice.hpp"

#include <algorithm>
#include <cmath>

namespace eng {

bool HeadlessAudioDevice::Open(int sampleRate, PullCallback pull) {
    mSampleRate = sampleRate;
    mPull = std::move(pull);
    return true;
}

void HeadlessAudioDevice::Close() {
    mPull = nullptr;
}

void HeadlessAudioDevice::Pump(int frames) {
    if (!mPull || frames <= 0) return;
    // Two floats per frame, zeroed so that samples the callback leaves unwritten count as silence.
    mBuffer.assign(static_cast<size_t>(frames) * 2, 0.0f);
    Lock();
    mPull(mBuffer.data(), frames);
    Unlock();
    mPulled += frames;
    mPeak = 0;
    for (float s : mBuffer) mPeak = std::max(mPeak, std::fabs(s));
}

} // namespace eng
