// Adapter of the first advert network: one half-screen banner, one interstitial and the reward
// video. Every answer of the network is queued and handled on the main loop.
#pragma once

#include <memory>
#include <string>

#include "game/aircraft/ObjectBase.hpp"
#include "game/services/AdNetworkClient.hpp"
#include "game/services/MainLoopQueue.hpp"

class GoogleAdManager : public ObjectBase {
public:
    std::string App_ID;
    std::string HalfBanner_Ad_ID;
    std::string Interstitial_Ad_ID;
    std::string Reward_Ad_ID;

    // No reward is pending: what a reward video is shown for until it is shown.
    static constexpr int kNoReward = -1;
    int mRewardType = kNoReward;
    int mHalfShowCount = 0;
    std::unique_ptr<AdBanner> mHalfBannerView;
    std::unique_ptr<AdInterstitial> mInterstitialAd;
    AdRewardVideo* mRewardAd = nullptr;

    // The network this adapter talks to; set by the scene before the first frame.
    AdNetworkClient* mClient = nullptr;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void RequestHalfBanner();
    void RequestInterstitialAd();
    void StartRewardAd();
    void RequestRewardAd();
    void DoRequestRewardAd() { RequestRewardAd(); }
    void ShowHalfBannerAd();
    void CloseHalfBannerAd();
    void ShowInterstitialAd();
    void CloseInterstitialAd();
    void ShowRewardAd(int tRewardType);
    bool GetRewardIsLoaded() const;

    void HandleOnInterstitialAdClosed();
    void HandleOnRewardLoaded() {}
    void HandleOnRewardAdClosed();
    void HandleOnRewardAdReward();

    // Whether the video on screen still owes its reward.
    bool rewardPending() const { return mRewardPending; }

private:
    // Shared with the network's callbacks, which may outlive this adapter: posting to a queue
    // nobody drains any more is harmless.
    std::shared_ptr<MainLoopQueue> mEvents = std::make_shared<MainLoopQueue>();
    // Set when a video is shown, cleared by its first reward: a second report of the same reward
    // (a network repeating itself, a pause and resume in the middle) grants nothing.
    bool mRewardPending = false;
    int mInterstitialGeneration = 0;
};
