// The battle summary: score, kills, level and coins, new records, and the way back to the hangar.
#pragma once

#include "engine/core/Wait.hpp"
#include "game/ui/UIWindowManager.hpp"

namespace eng {
class Image;
class TextLabel;
} // namespace eng

class UIWindowResult : public UIWindowOf<UIWindowResult> {
public:
    static constexpr const char* kTypeName = "UIWindowResult";
    // The back key takes the player on to the hangar, like the exit button: closing the summary
    // alone would leave a battle without an aircraft.
    UIWindowResult() { mIsCanCloseESC = false; }

    eng::TextLabel* mResult_UserCoinText = nullptr;
    eng::Image* mFlight_Img = nullptr;
    eng::Image* mFlightSkill_Img = nullptr;
    eng::TextLabel* mFlightSkill_Text = nullptr;
    eng::Transform* mResult_ExitBtn_Trans = nullptr;
    eng::SceneObject* mCoinAd_Btn = nullptr;
    eng::Image* mUser_BestScore_Img = nullptr;
    eng::Image* mUser_BestKill_Img = nullptr;
    eng::Image* mUser_Bonus_Img = nullptr;

    void Open(bool tForce = false) override;
    void OnAfterOpen() override;
    void NonCloseBack() override { Btn_Exit(); }
    // The exit button and the bonus video answer only once the summary has made its entrance
    // (HasEntered): taps aimed at the battle must not end it unseen.
    void Btn_Exit();
    void Btn_CoinBonusAd();
    void GetCoinReward();
    void GoToMainScene();

private:
    void PlaceExit(float x);
    eng::Routine InterstitialAfterEntrance();
    eng::Wait mInterstitialDelay{0.2f};
    bool mLeaving = false; // EXIT was taken; the window goes once the screen is covered
};
