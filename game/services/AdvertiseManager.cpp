#include "game/services/AdvertiseManager.hpp"

#include "engine/core/Log.hpp"
#include "game/core/GameManager.hpp"
#include "game/services/AndroidBridge.hpp"
#include "game/services/GoogleAdManager.hpp"
#include "game/ui/UIWindowMain.hpp"
#include "game/ui/UIWindowResult.hpp"

// The free-coin window and the trial reward are built beside this; until a build has them, their
// rewards are logged as undeliverable rather than lost silently.
#if __has_include("game/ui/UIWindowFreeCoin.hpp")
#include "game/ui/UIWindowFreeCoin.hpp"
#define VANTOR_HAVE_FREE_COIN_WINDOW 1
#else
#define VANTOR_HAVE_FREE_COIN_WINDOW 0
#endif

namespace {

template <class W> void DeliverFreeCoin(W* w) {
    if constexpr (requires { w->GetReward_VideoAD(); })
        w->GetReward_VideoAD();
    else
        eng::Log::Warning("AdvertiseManager: the free-coin window takes no video reward in this build");
}

template <class W> void DeliverTrial(W* w) {
    if constexpr (requires { w->Trial_RewardStart(); })
        w->Trial_RewardStart();
    else
        eng::Log::Warning("AdvertiseManager: the hangar takes no trial reward in this build");
}

} // namespace

void AdvertiseManager::DeliverReward(int tRewardType) {
    switch (tRewardType) {
    case kRewardFreeCoin:
#if VANTOR_HAVE_FREE_COIN_WINDOW
        if (UIWindowFreeCoin* w = UIWindowFreeCoin::instance()) DeliverFreeCoin(w);
#else
        eng::Log::Warning("AdvertiseManager: no free-coin window in this build for its video reward");
#endif
        break;
    case kRewardResultCoin:
        if (UIWindowResult* w = UIWindowResult::instance()) w->GetCoinReward();
        break;
    case kRewardTrial:
        if (UIWindowMain* w = UIWindowMain::instance()) DeliverTrial(w);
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
    if (mGoogleAd) mGoogleAd->ShowInterstitialAd();
}

void AdvertiseManager::Close_InterstitialAd() {
    if (mGoogleAd) mGoogleAd->CloseInterstitialAd();
}
