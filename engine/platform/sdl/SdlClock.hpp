// Monotonic time from SDL's performance counter, and sleeping that lands close to the deadline.
#pragma once

#include <cstdint>

#include "engine/platform/Clock.hpp"

namespace eng {

class SdlClock : public Clock {
public:
    SdlClock();
    double Now() override;
    // Sleeps most of the time and spins the last millisecond, because a plain sleep can
    // overshoot by a whole scheduler tick and make 60 fps pacing stutter.
    void SleepFor(double seconds) override;

private:
    uint64_t mStart = 0;
    double mPeriod = 0; // seconds per counter tick
};

} // namespace eng
