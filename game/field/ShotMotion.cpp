/*
 * Small helpers for a shot's facing, its fade and its caster.
 */
#include "game/field/ShotMotion.hpp"

#include "engine/core/Transform.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "game/aircraft/FlightObjectControl.hpp"
#include "game/core/Visuals.hpp"

namespace shot {

void FaceAlong(eng::Transform& t, eng::Vec2 dir) {
    // The picture points up at rotation 0, hence the 90 degrees taken off.
    t.SetRotation(eng::Quat::EulerZ(eng::math::AngleOf(dir) - 90.0f));
}

void FadeStep(eng::Transform& t, eng::SpriteRenderer* sprite, int i) {
    // Growth compounds on the current scale, while opacity depends on i alone: 1 at step 0, 0 at
    // step 5.
    t.SetLocalScale(t.localScale() * 1.1f);
    visuals::Tint(sprite, eng::Color::White().WithAlpha(1.0f - 0.2f * static_cast<float>(i)));
}

BaseGameObject& AbsentCaster() {
    // One object per thread, shared by callers, so its values are set again on each call.
    thread_local BaseGameObject absent;
    // An aircraft with no hit points: the death step credits it with nothing.
    absent.mIsFlight = true;
    absent.mCurrentHP = 0;
    absent.mCritical = -1;
    return absent;
}

FlightObjectControl* LiveCaster(FlightObjectControl* caster) {
    if (!caster || !caster->sceneObject().activeInHierarchy()) return nullptr;
    return caster;
}

} // namespace shot
