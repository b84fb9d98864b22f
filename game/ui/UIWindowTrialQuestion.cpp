/*
 * Requests the trial's reward video, but only while this window is open.
 */
#include "game/ui/UIWindowTrialQuestion.hpp"

#include "game/services/AdvertiseManager.hpp"

void UIWindowTrialQuestion::Btn_WatchAd() {
    if (!IsOpen()) return;
    if (AdvertiseManager* ad = AdvertiseManager::instance())
        ad->Show_RewardAd(AdvertiseManager::kRewardTrial);
}
