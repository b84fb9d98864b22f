#include "game/ui/UIWindowFreeCoin.hpp"

#include "engine/core/SceneObject.hpp"
#include "game/core/FreeCoinTimerManager.hpp"
#include "game/core/GameManager.hpp"
#include "game/services/AdvertiseManager.hpp"
#include "game/services/AnalyticsManager.hpp"
#include "game/ui/UIWindowMain.hpp"

namespace {
void Show(eng::SceneObject* o, bool on) {
    if (o) o->SetActive(on);
}
} // namespace

void UIWindowFreeCoin::OnBeforeOpen() {
    Show(mFreeCoinWindow[0], true);
    Show(mFreeCoinWindow[1], false);
    mIsGetReward = false;
}

void UIWindowFreeCoin::OnBeforeClose() {
    if (!IsOpen()) return; // the forced close of start-up
    const int before = GameManager::mUser_Coin;
    if (mIsGetReward) {
        GameManager::SetChangeUser_Coin(kVideoCoins);
        AnalyticsManager::CustomEvent("free_coin", "ad_get", 0);
    } else {
        GameManager::SetChangeUser_Coin(kCoins);
        if (AdvertiseManager* ad = AdvertiseManager::instance()) ad->Show_InterstitialAd(false);
        AnalyticsManager::CustomEvent("free_coin", "get", 0);
    }
    if (UIWindowMain* main = UIWindowMain::instance()) main->GetCoinEffect(before);
    if (FreeCoinTimerManager* timer = FreeCoinTimerManager::instance())
        timer->RestartCountdown();
    else
        GameManager::mIsReadyFreeCoin = 0;
}

void UIWindowFreeCoin::Btn_GetCoin() {
    Close();
}

void UIWindowFreeCoin::Btn_PlayRewardAD() {
    // One video per showing: its reward is already waiting on the second panel.
    if (mIsGetReward || !IsOpen()) return;
    if (AdvertiseManager* ad = AdvertiseManager::instance())
        ad->Show_RewardAd(AdvertiseManager::kRewardFreeCoin);
}

void UIWindowFreeCoin::GetReward_VideoAD() {
    // A reward arriving after the window closed (the video outlived it) finds no showing to raise.
    if (!IsOpen()) return;
    mIsGetReward = true;
    Show(mFreeCoinWindow[0], false);
    Show(mFreeCoinWindow[1], true);
}
