// Glides the battle camera after its target (the player's aircraft) once everything has moved.
#pragma once

#include "game/core/Singleton.hpp"

class CameraFollowObject : public Singleton<CameraFollowObject> {
public:
    eng::Transform* mTargetTransform = nullptr;
    eng::Vec3 mOffset{0, 0, -10};

    void SetTarget(eng::Transform* tTarget, bool tWithFollowTarget);
    void FollowTarget(eng::Vec3 tTargetPosition, bool tIsLerp);
    void LateUpdate() override;
};
