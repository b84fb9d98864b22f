// The bomb aircraft's blast area: while armed it hurts enemy aircraft and targets that enter it
// and wipes out enemy bullets.
#pragma once

#include "game/aircraft/ObjectBase.hpp"

namespace eng {
class Collider2D;
}
class FlightObjectControl;

class BoomSkill : public ObjectBase {
public:
    bool mIsBoomActive = false;
    FlightObjectControl* mParentFlight = nullptr;
    int mBoomDamage = 0;
    // The area's collider is on only while armed, so that what it covers when the bomb goes off
    // begins a contact then.
    eng::Collider2D* mArea = nullptr;
    // Counts the armings, so that the timer of an earlier bomb does not end a later one early.
    int mArmCount = 0;

    void InitBoom();
    void Arm(int damage);
    void Disarm();
    void OnTriggerEnter2D(eng::Collider2D& tCol) override;
};
