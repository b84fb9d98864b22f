/*
 * Inserts each event in time order, so playback can walk the list with one forward index.
 */
#include "engine/anim/AnimationClip.hpp"

#include <algorithm>

namespace eng {

AnimationClip& AnimationClip::AddEvent(float time, std::function<void()> callback) {
    // A time of -2 becomes 0.
    time = std::max(time, 0.0f);
    auto at = std::upper_bound(mEvents.begin(), mEvents.end(), time,
                               [](float t, const AnimationEvent& e) { return t < e.time; });
    mEvents.insert(at, AnimationEvent{time, std::move(callback)});
    return *this;
}

} // namespace eng
