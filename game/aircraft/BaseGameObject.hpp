// Base of everything on the field that can be hit: aircraft and score targets.
#pragma once

#include <functional>
#include <string>

#include "engine/core/Ref.hpp"
#include "engine/core/Wait.hpp"
#include "game/aircraft/ObjectBase.hpp"

namespace eng {
class Animator;
class Collider2D;
class Image;
} // namespace eng
class HPGaugeObject;

class BaseGameObject : public ObjectBase {
public:
    using Action = std::function<void()>;

    int mBodyDamage = 0;
    int mMaxHP = 0;
    int mCurrentHP = 0;
    float mMaxMoveSpeed = 0;
    int mCritical = 0;
    std::string mObject_NickName;
    bool mIsDestroy = false;
    bool mIsAntiDamage = false;
    bool mIsAntiCrashDamage = false;
    eng::SceneObject* mHPGaugeObject = nullptr;
    HPGaugeObject* mHPControl = nullptr;
    eng::Image* mHPGauge = nullptr;
    eng::Image* mHPLerpGauge = nullptr;
    eng::Animator* mObjectAnimator = nullptr;
    bool mIsHitAni = false;
    eng::Collider2D* mCollider = nullptr;
    bool mIsFlight = false;

    bool mIsDead() const { return mCurrentHP <= 0; }

    // tObject is the shooter (never null); tAction runs when the hit is taken.
    virtual void HitDamage(int /*tDamage*/, int /*tAllyNum*/, BaseGameObject& /*tObject*/,
                           const Action& /*tAction*/) {}
    virtual void HitCrashDamage(int /*tDamage*/, BaseGameObject& /*tObject*/, const Action& /*tAction*/) {}
    virtual void DoRandomReset() {}
    virtual void GetScore(int /*tExp*/, bool /*tIsFlight*/, const std::string& /*tName*/) {}
    virtual void DoHitAni() {}
    virtual void DoEndHitAni() {}
    virtual void ColliderEnable();
    virtual void ColliderDisable();

    // Waits tFloat seconds of engine time, then runs tAction.
    eng::Routine DelaySetAction(float tFloat, Action tAction);
};
