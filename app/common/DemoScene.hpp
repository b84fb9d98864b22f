// A tiny scene that shows the engine working until the game's own scene takes over: orbiting
// probes with colliders, a beacon routine and trigger reports. RunDemoScene runs it headless for
// a few seconds; BuildDemoScene sets it up to be drawn, with a camera, sprites and a label.
#pragma once

#include <string>

namespace eng {
class Scene;
class TextureAtlas;
struct Platform;
} // namespace eng

namespace demo {

struct DemoReport {
    int frames = 0;
    int beacons = 0;
    int contacts = 0;
    std::string text;
};

DemoReport RunDemoScene(float seconds);

// Fills `scene` (between BeginLoad and EndLoad) with the drawable demo; pictures go into `atlas`.
// The back key asks the platform's shell to quit. `report` must outlive the scene.
void BuildDemoScene(eng::Scene& scene, eng::TextureAtlas& atlas, eng::Platform& platform, DemoReport& report);

} // namespace demo
