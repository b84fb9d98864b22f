#include "engine/anim/ClipPlayback.hpp"

#include <algorithm>
#include <cmath>

namespace eng {

void ClipPlayback::Start(const AnimationClip* clip) {
    ++mGeneration;
    mClip = clip;
    mTime = 0;
    mElapsed = 0;
    mNextEvent = 0;
    mPasses = 0;
    mFinished = false;
    if (mClip && mClip->apply) mClip->apply(0);
}

void ClipPlayback::Clear() {
    ++mGeneration;
    mClip = nullptr;
    mFinished = false;
}

void ClipPlayback::Advance(float seconds) {
    if (!mClip || mFinished) return;
    const AnimationClip& clip = *mClip;
    const uint32_t generation = mGeneration;
    const float length = std::max(clip.length, 0.0f);
    const bool loop = clip.loop && length > 0;
    seconds = std::max(seconds, 0.0f);
    mElapsed += seconds;

    // Where the head lands, before any event runs: callbacks see the new time and pose.
    float head = mTime + seconds;
    int wraps = 0;
    if (loop && head >= length * kMaxPassesPerStep) head = mTime + std::fmod(seconds, length);
    if (loop) {
        float landed = head;
        while (landed >= length) landed -= length, ++wraps;
        mTime = landed;
        mPasses += wraps;
    } else {
        mTime = std::min(head, length);
        mFinished = head >= length;
    }
    if (clip.apply) clip.apply(mTime);
    if (generation != mGeneration) return;

    const auto& events = clip.events();
    // One round per pass the step touches: the rest of the current pass, each whole pass, the landing one.
    float t = head;
    for (;;) {
        const float limit = std::min(t, length);
        while (mNextEvent < events.size() && std::min(events[mNextEvent].time, length) <= limit) {
            const AnimationEvent& e = events[mNextEvent++];
            if (e.callback) e.callback();
            if (generation != mGeneration) return;
        }
        if (!loop || t < length) break;
        t -= length;
        mNextEvent = 0;
    }
}

} // namespace eng
