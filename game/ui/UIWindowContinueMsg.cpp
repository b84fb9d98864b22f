/*
 * Offers a continue for coins while a gauge runs down. OnBeforeOpen arms the offer, OnAfterOpen
 * starts the countdown routine, and Update eases the drawn gauge toward the value that routine
 * lowers. mIsContinueTime says whether the offer still stands: buying, declining and running out
 * each test it and clear it through EndOffer before acting, so one showing has one outcome. Buying
 * puts the player's aircraft back into the battle; the other two lead to the result window.
 */
#include "game/ui/UIWindowContinueMsg.hpp"

#include "engine/core/Log.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/TextLabel.hpp"
#include "game/aircraft/Flight_User.hpp"
#include "game/core/GameManager.hpp"
#include "game/core/Visuals.hpp"
#include "game/services/AnalyticsManager.hpp"
#include "game/services/SoundManager.hpp"
#include "game/ui/UIWindowResult.hpp"

// Feeds ContinueCost: 50 coins at a count of 0, 100 at 1, 150 at 2.
int UIWindowContinueMsg::GameManager_ContinueCount() {
    return GameManager::mContinueCount;
}

void UIWindowContinueMsg::OnBeforeOpen() {
    if (mContinueCost_Text) mContinueCost_Text->SetText(std::to_string(ContinueCost()));
    if (mContinue_UserCoinText) mContinue_UserCoinText->SetText(std::to_string(GameManager::mUser_Coin));
    // A wallet that cannot pay: CONTINUE shows it cannot be pressed, and a line says why.
    const bool canPay = GameManager::IsCheckCoin(ContinueCost());
    if (mContinue_Btn) mContinue_Btn->interactable = canPay;
    if (mShortOfCoins) mShortOfCoins->SetActive(!canPay);
    // Value and picture both start full; otherwise Update would ease up from what the last offer
    // left.
    mGuageNum = 1;
    visuals::Fill(mContinueGuage_Img, 1);
    mIsContinueTime = true;
    mIsContinue = false;
    GameManager::mIsActive_Continue = true;
    SoundManager::StopBGMSound();
}

void UIWindowContinueMsg::Open(bool tForce) {
    UIWindow::Open(tForce);
    if (!tForce) GameManager::mUse_Joystick = false;
}

void UIWindowContinueMsg::OnAfterOpen() {
    SoundManager::Effect_MenuWindow_Pop();
    if (Flight_User* p = GameManager::mPlayerData.Get())
        AnalyticsManager::CustomEvent("retry", "level", p->mFlight_Level);
    // A second countdown beside a running one would drain the gauge twice as fast.
    if (!mContinueTimer.IsRunning() && sceneObject().activeInHierarchy())
        mContinueTimer = StartRoutine(ContinueTimer());
}

eng::Routine UIWindowContinueMsg::ContinueTimer() {
    for (;;) {
        if (!mIsContinueTime) break;
        // One tick per 0.1 s wait: the 67th subtraction takes the gauge from 0.01 below zero,
        // about 6.6 seconds after the start.
        mGuageNum -= 0.015f;
        if (mGuageNum <= 0) {
            visuals::Fill(mContinueGuage_Img, 0);
            // Cleared first, or EndOffer inside Decline would stop the very routine that is
            // calling it.
            mContinueTimer.Clear();
            Decline();
            co_return;
        }
        co_await mTimeSec;
    }
    mContinueTimer.Clear();
}

void UIWindowContinueMsg::Update() {
    if (!mIsContinueTime || !mContinueGuage_Img) return;
    // Covers a tenth of the gap per frame, so a tick from 1 to 0.985 first shows as 0.9985.
    mContinueGuage_Img->fillAmount += (mGuageNum - mContinueGuage_Img->fillAmount) * 0.1f;
}

void UIWindowContinueMsg::EndOffer() {
    mIsContinueTime = false;
    if (mContinueTimer) {
        StopRoutine(mContinueTimer);
        mContinueTimer.Clear();
    }
}

void UIWindowContinueMsg::Btn_DoContinue_Coin() {
    eng::Log::Info("Using Coin");
    // Bought, declined or run out: the window may still show its close clip, but the offer is over.
    // Nor does it answer before the player has seen it.
    if (!HasEntered() || !mIsContinueTime) return;
    // Fixed before mContinueCount rises, since the price depends on it.
    const int cost = ContinueCost();
    if (!GameManager::IsCheckCoin(cost)) return;
    Flight_User* p = GameManager::mPlayerData.Get();
    if (!p) return;
    EndOffer();
    GameManager::SetChangeUser_Coin(-cost);
    // Set before Close, which reads it to report retry_ok instead of a refusal.
    mIsContinue = true;
    GameManager::SaveData_Coin();
    if (UIWindowResult* r = UIWindowResult::instance(); r && r->mResult_UserCoinText)
        r->mResult_UserCoinText->SetText(std::to_string(GameManager::mUser_Coin));
    ++GameManager::mContinueCount;
    p->Continue_InitFlight();
    Close();
    SoundManager::BGM_Game();
}

void UIWindowContinueMsg::Btn_CancleContinue() {
    if (HasEntered()) Decline();
}

void UIWindowContinueMsg::Decline() {
    if (!IsOpen() || !mIsContinueTime) return;
    EndOffer();
    if (UIWindowResult* r = UIWindowResult::instance()) {
        r->InitWindow();
        r->Open();
    }
    Close();
}

void UIWindowContinueMsg::Close(bool tForce) {
    // Read before the base call, which may change the state.
    bool wasOpen = IsOpen();
    UIWindow::Close(tForce);
    if (!tForce && wasOpen)
        AnalyticsManager::CustomEvent("retry", mIsContinue ? "retry_ok" : "retry_cancle",
                                      GameManager::mContinueCount);
}

void UIWindowContinueMsg::OnAfterClose() {
    GameManager::mIsActive_Continue = false;
    EndOffer();
}
