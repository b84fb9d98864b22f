/*
 * Forwards video requests to the advert client and pays rewards from the main loop. The result
 * callback only posts to mEvents; Update drains that queue, and HandleShowResult then grants the
 * type stored by Show_RewardAD.
 */
#include "game/services/VideoAdManager.hpp"

#include "engine/core/Log.hpp"
#include "game/services/AdvertiseManager.hpp"

void VideoAdManager::Start() {
    if (!mClient) {
        eng::Log::Warning("VideoAdManager: no video advert network, its videos are not available");
        return;
    }
    mClient->Initialize(mGameId, mTestMode);
}

void VideoAdManager::Update() {
    mEvents->Drain();
}

bool VideoAdManager::IsReadyRewardAD_Video() const {
    return mClient && mClient->IsReady("rewardedVideo");
}

void VideoAdManager::Show_RewardAD(int tType) {
    mRewardType = tType;
    VideoAdContent* content = mClient ? mClient->GetPlacementContent(mPlacementID_Reward) : nullptr;
    if (!content) {
        eng::Log::Info("AD : null");
        return;
    }
    mRewardPending = true;
    // The lambda holds its own share of the queue and uses the adapter only inside the posted
    // task, which runs when Update drains.
    content->Show([this, events = mEvents](VideoAdContent::ShowResult result) {
        events->Post([this, result] { HandleShowResult(result); });
    });
}

void VideoAdManager::HandleShowResult(VideoAdContent::ShowResult tResult) {
    if (tResult != VideoAdContent::ShowResult::Finished) return;
    if (!mRewardPending) {
        eng::Log::Warning("VideoAdManager: a finish was reported again for the same video; not granted");
        return;
    }
    // Cleared before delivery, so a second Finished for the same show stops at the check above.
    mRewardPending = false;
    AdvertiseManager::DeliverReward(mRewardType);
}

void VideoAdManager::Show_FullAD_Video() {
    VideoAdContent* content = mClient ? mClient->GetPlacementContent(mPlacementID_Full) : nullptr;
    if (content && content->IsShowable())
        content->Show();
    else
        eng::Log::Info("AD : null");
}
