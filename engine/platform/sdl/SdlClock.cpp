/*
 * Scales performance-counter ticks into seconds since construction, and sleeps by one coarse delay
 * followed by polling that same clock.
 */
#include "engine/platform/sdl/SdlClock.hpp"

#include <SDL.h>

namespace eng {

SdlClock::SdlClock()
    : mStart(SDL_GetPerformanceCounter()), mPeriod(1.0 / static_cast<double>(SDL_GetPerformanceFrequency())) {
}

double SdlClock::Now() {
    return static_cast<double>(SDL_GetPerformanceCounter() - mStart) * mPeriod;
}

void SdlClock::SleepFor(double seconds) {
    if (seconds <= 0) return;
    const double until = Now() + seconds;
    // A 16 ms sleep delays 14 ms here, then polls for the rest.
    const double coarse = seconds - 0.0015;
    if (coarse > 0) SDL_Delay(static_cast<uint32_t>(coarse * 1000.0));
    while (Now() < until) SDL_Delay(0);
}

} // namespace eng
