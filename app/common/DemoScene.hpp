// A tiny scene that shows the engine working: orbiting probes with colliders, a beacon routine
// and trigger reports, run headless for a few seconds.
#pragma once

#include <string>

namespace demo {

struct DemoReport {
    int frames = 0;
    int beacons = 0;
    int contacts = 0;
    std::string text;
};

DemoReport RunDemoScene(float seconds);

} // namespace demo
