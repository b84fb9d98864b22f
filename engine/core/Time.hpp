// The engine clock, advanced once per frame by the scene.
#pragma once

#include <cstdint>

namespace eng {

class Time {
public:
    static inline float deltaTime = 0;         // scaled frame time, seconds
    static inline float unscaledDeltaTime = 0; // real frame time, seconds
    static inline float timeScale = 1;
    static inline double time = 0; // scaled seconds since start
    static inline double unscaledTime = 0;
    static inline int64_t frameCount = 0;
    static inline int targetFrameRate = 60;
    static inline bool vSync = false;
    // Longest frame the game ever sees; a stall (debugger, suspended window) must not teleport objects.
    static inline float maximumDeltaTime = 1.0f / 3.0f;

    static void Advance(float unscaledSeconds);
    static void Reset();
};

} // namespace eng
