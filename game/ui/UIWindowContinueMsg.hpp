// The continue offer after the player's aircraft is destroyed at level 6 or more: buy a continue
// with coins before the countdown runs out, or go to the result.
#pragma once

#include "engine/core/Wait.hpp"
#include "game/ui/UIWindowManager.hpp"

namespace eng {
class Button;
class Image;
class TextLabel;
} // namespace eng

class UIWindowContinueMsg : public UIWindowOf<UIWindowContinueMsg> {
public:
    static constexpr const char* kTypeName = "UIWindowContinueMsg";
    // The back key declines the offer: the result follows, as when the countdown runs out.
    UIWindowContinueMsg() { mIsCanCloseESC = false; }

    eng::TextLabel* mContinueCost_Text = nullptr;
    eng::TextLabel* mContinue_UserCoinText = nullptr;
    eng::Image* mContinueGuage_Img = nullptr;
    eng::Button* mContinue_Btn = nullptr;
    eng::SceneObject* mShortOfCoins = nullptr; // "not enough coins", shown when the wallet cannot pay
    bool mIsContinueTime = false;
    bool mIsContinue = false;
    eng::RoutineHandle mContinueTimer;
    eng::Wait mTimeSec{0.1f};
    float mGuageNum = 1;

    static int ContinueCost() { return GameManager_ContinueCount() * 50 + 50; }

    void Open(bool tForce = false) override;
    void Close(bool tForce = false) override;
    void OnBeforeOpen() override;
    void OnAfterOpen() override;
    void OnAfterClose() override;
    void Update() override;
    void NonCloseBack() override { Btn_CancleContinue(); }
    // Both answers wait for the window's entrance (HasEntered).
    void Btn_DoContinue_Coin();
    void Btn_CancleContinue();
    eng::Routine ContinueTimer();

private:
    static int GameManager_ContinueCount();
    // Ends the offer at once: the countdown stops and later presses find nothing to answer.
    void EndOffer();
    // The offer declined, by the player or by the countdown: the result follows.
    void Decline();
};
