/*
 * Steps the thread's clock one frame at a time and copies it whole to and from a TimeState, which
 * is also how a reset is done.
 */
#include "engine/core/Time.hpp"

#include <algorithm>

namespace eng {

void Time::Advance(float unscaledSeconds) {
    // Clamped before anything is derived from it: at a maximum of 0.25 and timeScale 0.5, a 2 s
    // stall adds 0.25 to unscaledTime and 0.125 to time.
    unscaledSeconds = std::clamp(unscaledSeconds, 0.0f, maximumDeltaTime);
    unscaledDeltaTime = unscaledSeconds;
    deltaTime = unscaledSeconds * timeScale;
    time += deltaTime;
    unscaledTime += unscaledSeconds;
    ++frameCount;
}

void Time::Reset() {
    TimeState fresh;
    fresh.maximumDeltaTime = maximumDeltaTime; // a setting, not a reading of the clock
    Load(fresh);
}

TimeState Time::Save() {
    // Filled by position, so the order must follow TimeState's members.
    return {deltaTime, unscaledDeltaTime, timeScale, time, unscaledTime, frameCount, targetFrameRate,
            vSync,     maximumDeltaTime};
}

void Time::Load(const TimeState& s) {
    deltaTime = s.deltaTime;
    unscaledDeltaTime = s.unscaledDeltaTime;
    timeScale = s.timeScale;
    time = s.time;
    unscaledTime = s.unscaledTime;
    frameCount = s.frameCount;
    targetFrameRate = s.targetFrameRate;
    vSync = s.vSync;
    maximumDeltaTime = s.maximumDeltaTime;
}

} // namespace eng
