// The offer that comes with START on a closed aircraft: watch a video and fly it for one battle.
#pragma once

#include "game/ui/UIWindowManager.hpp"

class UIWindowTrialQuestion : public UIWindowOf<UIWindowTrialQuestion> {
public:
    static constexpr const char* kTypeName = "UIWindowTrialQuestion";
    // The video's reward (kind 2) starts the battle through the hangar and closes this window.
    void Btn_WatchAd();
};
