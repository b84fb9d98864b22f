// The aircraft's crash sensor: turns its contacts into crash damage, coin pick-ups, wall turns and
// the computer aircraft's reaction to the player's area.
#pragma once

#include "game/aircraft/ObjectBase.hpp"

namespace eng {
class Collider2D;
}
class FlightObjectControl;

class FlightCrashCheck : public ObjectBase {
public:
    FlightObjectControl* mFlight = nullptr;
    void OnTriggerEnter2D(eng::Collider2D& tCol) override;
};
