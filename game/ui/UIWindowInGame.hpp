// The in-game HUD window: joystick, skill button, level and experience, ranking board.
#pragma once

#include "game/ui/UIWindowManager.hpp"

namespace eng {
class RectTransform;
}

class UIWindowInGame : public UIWindowOf<UIWindowInGame> {
public:
    static constexpr const char* kTypeName = "UIWindowInGame";
    UIWindowInGame() { mIsCanCloseESC = false; }

    eng::SceneObject* mRankObject = nullptr;
    // Placed on the left or the right by the control option when a game starts.
    eng::RectTransform* mJoystickRect = nullptr;
    eng::RectTransform* mSkillRect = nullptr;
    // On the skill button's side, away from the joystick.
    eng::RectTransform* mSkillUpRect = nullptr;
    eng::SceneObject* mUIIntro = nullptr;

    void OnBeforeOpen() override;
    void NonCloseBack() override;
    void Btn_Skill();
    void Btn_RankClose();
    void Update() override;
};
