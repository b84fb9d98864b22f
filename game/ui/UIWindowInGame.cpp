/*
 * Resets the battle HUD and applies the player's options each time the window opens: control side,
 * minimap, floating joystick and camera shake. During play it passes the skill press to the
 * player's aircraft and turns the back key into the give-up question.
 */
#include "game/ui/UIWindowInGame.hpp"

#include <cmath>

#include "engine/input/Input.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/TextLabel.hpp"
#include "game/aircraft/Flight_User.hpp"
#include "game/core/CachedManager.hpp"
#include "game/core/GameManager.hpp"
#include "game/core/Visuals.hpp"
#include "game/input/CameraShake.hpp"
#include "game/input/JoystickController.hpp"
#include "game/input/MiniMap.hpp"
#include "game/ui/UIWindowGiveUp.hpp"
#include "game/ui/UIWindowMain.hpp"

namespace {
// Enough tilt to feel a hit, little enough not to unsettle.
constexpr float kReducedShake = 0.35f;
} // namespace

void UIWindowInGame::OnBeforeOpen() {
    CachedManager* cm = CachedManager::instance();
    // Without a CachedManager nothing below runs, the options included.
    if (!cm) return;
    if (cm->mKilledAniObject) cm->mKilledAniObject->SetActive(false);
    visuals::Fill(cm->mUserExp_Gauge, 0);
    if (cm->mUserLevel_Text) cm->mUserLevel_Text->SetText("Lv. 1");
    if (cm->mUserLevel_ShadowText) cm->mUserLevel_ShadowText->SetText("Lv. 1");
    if (cm->mUserSkillPoint_Text) cm->mUserSkillPoint_Text->SetText("SKILL POINT : 0");
    // The options as they stand when the game starts: joystick side and minimap.
    const bool right = GameManager::mIsControl_Right;
    if (mJoystickRect) {
        mJoystickRect->anchorMin = mJoystickRect->anchorMax =
            mJoystickRect->pivot = {right ? 1.0f : 0.0f, 0.0f};
    }
    if (mSkillRect) {
        // The magnitude is taken because the sign may be left from an earlier opening: -120
        // becomes 120 on the left edge and -120 on the right, however often the side changes.
        const float x = std::fabs(mSkillRect->anchoredPosition.x);
        mSkillRect->anchorMin = mSkillRect->anchorMax = {right ? 0.0f : 1.0f, 0.0f};
        mSkillRect->anchoredPosition.x = right ? x : -x;
    }
    if (mSkillUpRect) {
        const float x = std::fabs(mSkillUpRect->anchoredPosition.x);
        // Here the pivot moves with the anchor, unlike the skill button above, which keeps its
        // own.
        mSkillUpRect->anchorMin = mSkillUpRect->anchorMax = mSkillUpRect->pivot = {right ? 0.0f : 1.0f, 1.0f};
        mSkillUpRect->anchoredPosition.x = right ? x : -x;
    }
    if (cm->mpMiniMap) cm->mpMiniMap->sceneObject().SetActive(GameManager::mIsMiniMap_On);
    JoystickController::mIsFloating = GameManager::mIsJoystick_Floating;
    CameraShake::mShakeScale = GameManager::mIsShake_Reduced ? kReducedShake : 1.0f;
}

void UIWindowInGame::Update() {
    // Desktop: Space fires the skill like the button.
    if (eng::Input::GetKeyDown(eng::Key::Space)) Btn_Skill();
}

void UIWindowInGame::NonCloseBack() {
    UIWindowMain* main = UIWindowMain::instance();
    // A missing hangar window counts as closed, and a missing intro as not showing; neither blocks
    // the question.
    if (!IsOpen() || (main && main->IsOpen()) || (mUIIntro && mUIIntro->activeSelf())) return;
    if (UIWindowGiveUp* w = UIWindowGiveUp::instance()) w->Open();
}

void UIWindowInGame::Btn_Skill() {
    // With no player aircraft the press does nothing.
    if (Flight_User* p = GameManager::mPlayerData.Get()) p->Btn_UseSkill();
}

void UIWindowInGame::Btn_RankClose() {
    if (mRankObject) mRankObject->SetActive(!mRankObject->activeSelf());
}
