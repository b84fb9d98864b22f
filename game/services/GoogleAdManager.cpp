/*
 * Keeps a half banner, an interstitial and a reward video requested from the advert network, and
 * shows or hides them on demand. Start creates them and hooks their callbacks; a callback only
 * posts a job, and Update runs the jobs. Closing an interstitial or a reward video requests the
 * next one. A reward reaches AdvertiseManager only while mRewardPending is set, with the kind
 * stored by the last ShowRewardAd.
 */
#include "game/services/GoogleAdManager.hpp"

#include "engine/core/Log.hpp"
#include "game/services/AdvertiseManager.hpp"

void GoogleAdManager::Start() {
    if (!mClient) {
        eng::Log::Warning("GoogleAdManager: no advert network, adverts are not available");
        return;
    }
    mClient->Initialize(App_ID);
    RequestHalfBanner();
    RequestInterstitialAd();
    // Must come before RequestRewardAd, which loads through the mRewardAd pointer set here and
    // does nothing while it is null.
    StartRewardAd();
    RequestRewardAd();
    CloseHalfBannerAd();
    CloseInterstitialAd();
}

void GoogleAdManager::Update() {
    mEvents->Drain();
}

void GoogleAdManager::OnDestroy() {
    // The network may outlive this adapter: nothing it says afterwards may reach it.
    if (mRewardAd) {
        mRewardAd->onLoaded = nullptr;
        mRewardAd->onClosed = nullptr;
        mRewardAd->onRewarded = nullptr;
    }
    mHalfBannerView.reset();
    mInterstitialAd.reset();
}

void GoogleAdManager::RequestHalfBanner() {
    if (!mClient) return;
    mHalfBannerView = mClient->CreateBanner(HalfBanner_Ad_ID, {336, 280}, AdPosition::BottomRight);
    if (mHalfBannerView) mHalfBannerView->Load();
}

void GoogleAdManager::RequestInterstitialAd() {
    if (!mClient) return;
    mInterstitialAd = mClient->CreateInterstitial(Interstitial_Ad_ID);
    if (!mInterstitialAd) return;
    // Only the close of the current interstitial replaces it; a late close of one already thrown
    // away must not throw away its successor.
    const int generation = ++mInterstitialGeneration;
    // A close carrying generation 1 is ignored once a second interstitial has raised the counter
    // to 2. Posting also keeps the advert from being destroyed inside its own callback.
    mInterstitialAd->onClosed = [this, events = mEvents, generation] {
        events->Post([this, generation] {
            if (generation == mInterstitialGeneration) HandleOnInterstitialAdClosed();
        });
    };
    mInterstitialAd->Load();
}

void GoogleAdManager::StartRewardAd() {
    if (!mClient) return;
    mRewardAd = &mClient->RewardVideo();
    mRewardAd->onLoaded = [this, events = mEvents] { events->Post([this] { HandleOnRewardLoaded(); }); };
    mRewardAd->onClosed = [this, events = mEvents] { events->Post([this] { HandleOnRewardAdClosed(); }); };
    mRewardAd->onRewarded = [this, events = mEvents](double) {
        events->Post([this] { HandleOnRewardAdReward(); });
    };
}

void GoogleAdManager::RequestRewardAd() {
    if (mRewardAd) mRewardAd->Load(Reward_Ad_ID);
}

void GoogleAdManager::ShowHalfBannerAd() {
    ++mHalfShowCount;
    if (mHalfBannerView) mHalfBannerView->Show();
}

void GoogleAdManager::CloseHalfBannerAd() {
    if (mHalfBannerView) mHalfBannerView->Hide();
    // A banner serves two shows: show, close (count 1) only hides it; show, close (count 2)
    // replaces it with a newly requested one and restarts the count.
    if (mHalfShowCount >= 2) {
        mHalfShowCount = 0;
        mHalfBannerView.reset();
        RequestHalfBanner();
    }
    // Also covers the replacement made above, which the first Hide never touched.
    if (mHalfBannerView) mHalfBannerView->Hide();
}

void GoogleAdManager::ShowInterstitialAd() {
    if (mInterstitialAd && mInterstitialAd->IsLoaded())
        mInterstitialAd->Show();
    else
        RequestInterstitialAd();
}

void GoogleAdManager::CloseInterstitialAd() {
    mInterstitialAd.reset();
    RequestInterstitialAd();
}

void GoogleAdManager::HandleOnInterstitialAdClosed() {
    CloseInterstitialAd();
}

void GoogleAdManager::ShowRewardAd(int tRewardType) {
    mRewardType = tRewardType;
    if (GetRewardIsLoaded()) {
        // Set before Show, so the first reward report finds it set.
        mRewardPending = true;
        mRewardAd->Show();
    } else {
        RequestRewardAd();
    }
}

bool GoogleAdManager::GetRewardIsLoaded() const {
    return mRewardAd && mRewardAd->IsLoaded();
}

// A network may report the close before the reward, so the close leaves the reward owed.
void GoogleAdManager::HandleOnRewardAdClosed() {
    RequestRewardAd();
}

void GoogleAdManager::HandleOnRewardAdReward() {
    if (!mRewardPending) {
        eng::Log::Warning("GoogleAdManager: a reward was reported again for the same video; not granted");
        return;
    }
    // Cleared before delivery, so a further report for this video stops at the check above.
    mRewardPending = false;
    AdvertiseManager::DeliverReward(mRewardType);
}
