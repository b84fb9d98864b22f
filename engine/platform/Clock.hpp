// Monotonic time and frame pacing.
#pragma once

namespace eng {

class Clock {
public:
    virtual ~Clock() = default;
    virtual double Now() = 0; // seconds
    virtual void SleepFor(double seconds) = 0;
};

} // namespace eng
