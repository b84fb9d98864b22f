#include "game/ui/DeathMoment.hpp"

#include <algorithm>

#include "engine/core/SceneObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/render/Camera.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/TextLabel.hpp"
#include "game/aircraft/FlightObjectControl.hpp"
#include "game/aircraft/Flight_User.hpp"
#include "game/core/CachedManager.hpp"
#include "game/core/GameManager.hpp"
#include "game/input/CameraFollowObject.hpp"
#include "game/ui/UIWindowContinueMsg.hpp"
#include "game/ui/UIWindowInGame.hpp"
#include "game/ui/UIWindowManager.hpp"
#include "game/ui/UIWindowResult.hpp"

namespace {
CameraFollowObject* Follow() {
    CachedManager* cm = CachedManager::instance();
    if (!cm || !cm->IngameCamera) return nullptr;
    return cm->IngameCamera->sceneObject().GetComponentInParent<CameraFollowObject>();
}
} // namespace

void DeathMoment::HoldBack(UIWindow* w, bool hold) {
    if (!w || !w->IsOpen()) return;
    eng::CanvasGroup* g = w->sceneObject().GetComponent<eng::CanvasGroup>();
    if (!g) return;
    if (hold) {
        g->alpha = 0;
        g->blocksRaycasts = g->interactable = false;
        return;
    }
    g->blocksRaycasts = g->interactable = true;
    g->alpha = 1;
    w->PlayEntrance();
}

void DeathMoment::Begin(Flight_User& player) {
    mState = State::Holding;
    mTime = 0;
    mPlayer = &player;
    UIWindowManager::CloseOpenWindowsExcept(
        {UIWindowInGame::instance(), UIWindowContinueMsg::instance(), UIWindowResult::instance()});
    CachedManager* cm = CachedManager::instance();
    if (mKillerName) mKillerName->SetText(cm ? cm->mUserKilledByNickName_String : "");
    if (mBanner) mBanner->SetActive(true);
    if (mHud) mHud->interactable = mHud->blocksRaycasts = false;
    // The camera turns to the aircraft that fired the shot, if one did.
    const auto* killer = cm ? dynamic_cast<const FlightObjectControl*>(cm->mUserKilledByAI.Get()) : nullptr;
    if (CameraFollowObject* follow = Follow(); follow && killer)
        follow->mTargetTransform = &const_cast<FlightObjectControl*>(killer)->transform();
}

void DeathMoment::End() {
    mState = State::After;
    if (mBanner) mBanner->SetActive(false);
    HoldBack(UIWindowContinueMsg::instance(), false);
    HoldBack(UIWindowResult::instance(), false);
    // The camera rests where the killer was; a continue brings it back to the player.
    if (CameraFollowObject* follow = Follow()) follow->mTargetTransform = nullptr;
}

void DeathMoment::Restore(Flight_User* player) {
    mState = State::Flying;
    mTime = 0;
    if (mBanner) mBanner->SetActive(false);
    if (mHud) {
        mHud->alpha = 1;
        mHud->interactable = mHud->blocksRaycasts = true;
    }
    if (CameraFollowObject* follow = Follow(); follow && player)
        follow->mTargetTransform = player->mCameraFollowObject;
}

void DeathMoment::LateUpdate() {
    Flight_User* player = GameManager::mPlayerData.Get();
    // The player's aircraft goes at the result's EXIT, while the result still stands over the
    // battle: the HUD keeps its dimming until the next game's aircraft brings it back (below).
    // Brought back here, it lit up at full brightness, its score 0, before the cover hid it.
    if (!player) return;
    if (mState == State::Flying) {
        if (!player->mIsDestroy) return;
        Begin(*player);
    } else if (!player->mIsDestroy || player != mPlayer.Get()) {
        Restore(player); // continued, or a new game
        return;
    }
    // Engine time: the moment plays out in real seconds whatever the game's time scale.
    mTime += eng::Time::unscaledDeltaTime;
    if (mHud) mHud->alpha = std::max(kDimmed, mHud->alpha - eng::Time::unscaledDeltaTime / 0.3f);
    if (mState == State::Holding) {
        if (mTime < kHold) {
            HoldBack(UIWindowContinueMsg::instance(), true);
            HoldBack(UIWindowResult::instance(), true);
        } else {
            End();
        }
    }
}
