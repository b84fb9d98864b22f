// The engine clock of the current scene, advanced once per frame by the scene. Every scene keeps
// a clock of its own: making a scene current (it happens when it is made and each time it ticks)
// puts its clock here and keeps the one it replaces with its scene, so two scenes, even on one
// thread, never share a frame count or a time scale.
#pragma once

#include <cstdint>

namespace eng {

// One scene's clock, as Time shows it while that scene is current.
struct TimeState {
    float deltaTime = 0;
    float unscaledDeltaTime = 0;
    float timeScale = 1;
    double time = 0;
    double unscaledTime = 0;
    int64_t frameCount = 0;
    int targetFrameRate = 60;
    bool vSync = false;
    float maximumDeltaTime = 1.0f / 3.0f;
};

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

    // The clock shown now, and showing another.
    static TimeState Save();
    static void Load(const TimeState& state);
};

} // namespace eng
