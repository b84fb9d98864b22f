// The browser's monotonic clock. The page never sleeps: the browser calls each frame when the
// display wants one, so SleepFor does nothing.
#pragma once

#include "engine/platform/Clock.hpp"

namespace eng {

class WebClock : public Clock {
public:
    double Now() override;
    void SleepFor(double /*seconds*/) override {}
};

} // namespace eng
