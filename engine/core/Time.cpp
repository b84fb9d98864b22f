#include "engine/core/Time.hpp"

#include <algorithm>

namespace eng {

void Time::Advance(float unscaledSeconds) {
    unscaledSeconds = std::clamp(unscaledSeconds, 0.0f, maximumDeltaTime);
    unscaledDeltaTime = unscaledSeconds;
    deltaTime = unscaledSeconds * timeScale;
    time += deltaTime;
    unscaledTime += unscaledSeconds;
    ++frameCount;
}

void Time::Reset() {
    deltaTime = unscaledDeltaTime = 0;
    timeScale = 1;
    time = unscaledTime = 0;
    frameCount = 0;
    targetFrameRate = 60;
    vSync = false;
}

} // namespace eng
