// Turns the shield picture a fixed amount every frame.
#pragma once

#include "game/aircraft/FlightSteering.hpp"
#include "game/aircraft/ObjectBase.hpp"

class ShieldRotate : public ObjectBase {
public:
    eng::Transform* mShieldTrans = nullptr;
    eng::Vec3 mRotateSpeed{0, 0, 2};
    void Update() override {
        if (mShieldTrans)
            mShieldTrans->SetLocalRotation(mShieldTrans->localRotation() * mSpin.Of(mRotateSpeed));
    }

private:
    steering::SpinMemo mSpin;
};
