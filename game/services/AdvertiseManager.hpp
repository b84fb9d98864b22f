// The one door of every window to the adverts: the half-screen banner, interstitials and reward
// videos whose reward goes to the window of its kind.
#pragma once

#include "engine/core/Wait.hpp"
#include "game/core/Singleton.hpp"

class GoogleAdManager;
class VideoAdManager;

class AdvertiseManager : public Singleton<AdvertiseManager> {
public:
    // Reward kinds: who asked for the video, and so who gets its reward.
    static constexpr int kRewardFreeCoin = 0;   // UIWindowFreeCoin::GetReward_VideoAD
    static constexpr int kRewardResultCoin = 1; // UIWindowResult::GetCoinReward
    static constexpr int kRewardTrial = 2;      // UIWindowMain::Trial_RewardStart

    GoogleAdManager* mGoogleAd = nullptr;
    VideoAdManager* mVideoAd = nullptr;
    // Reward-video requests in a row that found no video ready.
    int mCount = 0;

    void Show_RewardAd(int tRewardType);
    void Show_HalfAd();
    void Close_HalfAd();
    void Show_InterstitialAd(bool tIsDelay);
    void Close_InterstitialAd();

    // Hands a watched video's reward to the window of its kind, looked up now; any other kind
    // gets nothing.
    static void DeliverReward(int tRewardType);

    static constexpr const char* kNoAdsToastKo = "잔여 광고가 없습니다. 잠시후 다시 시도해주세요.";
    static constexpr const char* kNoAdsToastEn =
        "No have any remaining Ads. Please try again in a few minutes.";

private:
    eng::Wait mInterstitialDelay{0.2f};
    eng::Routine DelayedInterstitial();
};
