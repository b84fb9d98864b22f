// Keeps the aircraft's nameplates readable: plates of aircraft near each other are pushed apart
// (up and down, eased so that they glide rather than jump), and a plate goes the moment its
// aircraft is destroyed, together with its bar, and comes back when the aircraft does.
// Only plates near the camera's view are laid out, so a world of any size costs the same.
#pragma once

#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"

namespace eng {
class Camera;
class Transform;
} // namespace eng
class FlightObjectControl;

class NameplateLayout : public eng::Component {
public:
    eng::Camera* mCamera = nullptr;             // the battle's camera unless set
    static constexpr float kPlateHeight = 3.3f; // world units a plate needs above the next one
    static constexpr float kLift = 2.9f;        // a plate's resting height above its aircraft

    // The plate (nickname, score, badges and bar) of an aircraft.
    static eng::Transform* PlateOf(const FlightObjectControl& f);

    void Start() override;
    void LateUpdate() override;

private:
    struct Plate {
        eng::Transform* plate;
        float x, y; // where it rests, world units
        float halfWidth;
        float offset; // pushed up (+) or down (-) from rest
    };
    std::vector<Plate> mPlates;
    // Per aircraft of GameManager::mUserList, in its order: its plate, looked up once, and whether
    // the plate was last set shown. A plate away from the view is touched only when its
    // aircraft's state changes, so a large world costs a few reads per aircraft.
    struct Tracked {
        eng::ObjectId aircraft;
        eng::Transform* plate;
        bool shown;
    };
    std::vector<Tracked> mTracked;
};
