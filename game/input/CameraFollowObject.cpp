#include "game/input/CameraFollowObject.hpp"

#include <algorithm>

#include "game/core/GameManager.hpp"
#include "game/core/GameSceneManager.hpp"

void CameraFollowObject::SetTarget(eng::Transform* tTarget, bool tWithFollowTarget) {
    mTargetTransform = tTarget;
    if (tWithFollowTarget && tTarget) transform().SetPosition(tTarget->position() + mOffset);
}

void CameraFollowObject::FollowTarget(eng::Vec3 p, bool tIsLerp) {
    if (!tIsLerp) {
        transform().SetPosition(p);
        return;
    }
    float t = std::min(GameManager::mGameDeltaTime() * 3.0f, 1.0f);
    transform().SetPosition(eng::Vec3::Lerp(transform().position(), p, t));
}

void CameraFollowObject::LateUpdate() {
    // The target is part of the player's aircraft, which is destroyed a few seconds after a game is
    // left: only follow it while that aircraft is the one in play.
    if (mTargetTransform && !GameManager::mPlayerData) mTargetTransform = nullptr;
    if (mTargetTransform) {
        FollowTarget(mTargetTransform->position() + mOffset, true);
        return;
    }
    // Between games the battle behind the hangar is seen from the arena's centre, as at start-up,
    // not from the empty spot where the last game ended.
    if (!GameManager::mPlayerData) {
        const GameSceneManager* gsm = GameSceneManager::instance();
        const eng::Vec3 centre =
            gsm && gsm->mInGameSceneObject ? gsm->mInGameSceneObject->transform().position() : eng::Vec3{};
        FollowTarget(centre + mOffset, false);
    }
}
