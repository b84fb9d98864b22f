// A clock that moves only when told to: sleeping advances it instantly, so paced loops run at full speed.
#pragma once

#include "engine/platform/Clock.hpp"

namespace eng {

class HeadlessClock : public Clock {
public:
    double Now() override { return mNow; }
    void SleepFor(double seconds) override {
        if (seconds > 0) mNow += seconds;
    }
    void Advance(double seconds) { mNow += seconds; }
    void Set(double seconds) { mNow = seconds; }

private:
    double mNow = 0;
};

} // namespace eng
