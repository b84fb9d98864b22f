/*
 * Passes the game's advert calls on to GoogleAdManager and hands an earned reward to the window it
 * belongs to. Without a GoogleAdManager the show and close calls do nothing, except that a reward
 * request is still counted.
 */
#include "game/services/AdvertiseManager.hpp"

#include "game/core/GameManager.hpp"
#include "game/services/AndroidBridge.hpp"
#include "game/services/GoogleAdManager.hpp"
#include "game/ui/UIWindowFreeCoin.hpp"
#include "game/ui/UIWindowMain.hpp"
#include "game/ui/UIWindowResult.hpp"

void AdvertiseManager::DeliverReward(int tRewardType) {
    // The reward goes only to a window that has an instance at this moment; otherwise, or for an
    // unknown type, nothing happens.
    switch (tRewardType) {
    case kRewardFreeCoin:
        if (UIWindowFreeCoin* w = UIWindowFreeCoin::instance()) w->GetReward_VideoAD();
        break;
    case kRewardResultCoin:
        if (UIWindowResult* w = UIWindowResult::instance()) w->GetCoinReward();
        break;
    case kRewardTrial:
        if (UIWindowMain* w = UIWindowMain::instance()) w->Trial_RewardStart();
        break;
    default:
        break;
    }
}

void AdvertiseManager::Show_RewardAd(int tRewardType) {
    if (mGoogleAd && mGoogleAd->GetRewardIsLoaded()) {
        mCount = 0;
        mGoogleAd->ShowRewardAd(tRewardType);
        return;
    }
    // Counts requests in a row that found no video, and each one asks for a new load. The toast
    // comes on the fifth and on every later one, until a video is shown and sets the count back to
    // 0.
    ++mCount;
    if (mGoogleAd) mGoogleAd->DoRequestRewardAd();
    if (mCount >= 5) AndroidBridge::ToastMessage(GameManager::mIsKorean ? kNoAdsToastKo : kNoAdsToastEn);
}

void AdvertiseManager::Show_HalfAd() {
    if (mGoogleAd) mGoogleAd->ShowHalfBannerAd();
}

void AdvertiseManager::Close_HalfAd() {
    if (mGoogleAd) mGoogleAd->CloseHalfBannerAd();
}

void AdvertiseManager::Show_InterstitialAd(bool tIsDelay) {
    if (tIsDelay)
        StartRoutine(DelayedInterstitial());
    else if (mGoogleAd)
        mGoogleAd->ShowInterstitialAd();
}

eng::Routine AdvertiseManager::DelayedInterstitial() {
    co_await mInterstitialDelay;
    // Checked after the wait, because the manager is used only then.
    if (mGoogleAd) mGoogleAd->ShowInterstitialAd();
}

void AdvertiseManager::Close_InterstitialAd() {
    if (mGoogleAd) mGoogleAd->CloseInterstitialAd();
}
