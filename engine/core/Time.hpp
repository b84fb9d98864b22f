// The engine clock, advanced once per frame by the scene.
#pragma once

#include <cstdint>

namespace eng {

class Time {
public:
    static inline thread_local float deltaTime = 0;         // scaled frame time, seconds
    static inline thread_local float unscaledDeltaTime = 0; // real frame time, seconds
    static inline thread_local float timeScale = 1;
    static inline thread_local double time = 0; // scaled seconds since start
    static inline thread_local double unscaledTime = 0;
    static inline thread_local int64_t frameCount = 0;
    static inline thread_local int targetFrameRate = 60;
    static inline thread_local bool vSync = false;
    // Longest frame the game ever sees; a stall (debugger, suspended window) must not teleport objects.
    static inline thread_local float maximumDeltaTime = 1.0f / 3.0f;

    static void Advance(float unscaledSeconds);
    static void Reset();
};

} // namespace eng
