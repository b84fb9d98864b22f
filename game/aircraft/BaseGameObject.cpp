/*
 * Switches the collider, doing nothing when there is none, and runs a delayed action, which may be
 * an empty function.
 */
#include "game/aircraft/BaseGameObject.hpp"

#include "engine/physics/Collider2D.hpp"

void BaseGameObject::ColliderEnable() {
    if (mCollider) mCollider->SetEnabled(true);
}

void BaseGameObject::ColliderDisable() {
    if (mCollider) mCollider->SetEnabled(false);
}

eng::Routine BaseGameObject::DelaySetAction(float tFloat, Action tAction) {
    eng::Wait wait(tFloat);
    co_await wait;
    if (tAction) tAction();
}
