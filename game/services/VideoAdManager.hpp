// Adapter of the second advert network: a reward placement and a full-screen placement with the
// same reward dispatch as the first network. The facade routes nothing to it yet.
#pragma once

#include <memory>
#include <string>

#include "game/aircraft/ObjectBase.hpp"
#include "game/services/MainLoopQueue.hpp"
#include "game/services/VideoAdClient.hpp"

class VideoAdManager : public ObjectBase {
public:
    std::string mGameId;
    bool mTestMode = true;
    std::string mPlacementID_Reward = "rewardedVideo";
    std::string mPlacementID_Full = "fullbannerad";
    int mRewardType = -1;

    VideoAdClient* mClient = nullptr; // set by the scene before the first frame

    void Start() override;
    void Update() override;

    bool IsReadyRewardAD_Video() const;
    void Show_RewardAD(int tType);
    void Show_FullAD_Video();
    void HandleShowResult(VideoAdContent::ShowResult tResult);

private:
    // Shared with the network's callbacks, which may outlive this adapter: posting to a queue
    // nobody drains any more is harmless.
    std::shared_ptr<MainLoopQueue> mEvents = std::make_shared<MainLoopQueue>();
    // One reward per video shown, however often its finish is reported.
    bool mRewardPending = false;
};
