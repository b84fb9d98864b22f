// The free coins of the hangar: 50 coins on closing, or 100 after watching a reward video here.
// Whichever way it closes (its button or the back key), a window that was open pays and starts the
// countdown again; the forced close of start-up pays nothing.
#pragma once

#include <array>

#include "game/ui/UIWindowManager.hpp"

class UIWindowFreeCoin : public UIWindowOf<UIWindowFreeCoin> {
public:
    static constexpr const char* kTypeName = "UIWindowFreeCoin";
    static constexpr int kCoins = 50;
    static constexpr int kVideoCoins = 100;

    // [0] the offer, [1] the video's reward received.
    std::array<eng::SceneObject*, 2> mFreeCoinWindow{};
    bool mIsGetReward = false;

    void OnBeforeOpen() override;
    void OnBeforeClose() override;
    void Btn_GetCoin();
    void Btn_PlayRewardAD();
    // The reward of the video (reward kind 0).
    void GetReward_VideoAD();
};
