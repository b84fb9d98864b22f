// How to play, from the hangar's help button: steering, the automatic fire, the skill, levels and
// upgrades, coins and the continue.
#pragma once

#include "game/ui/UIWindowManager.hpp"

class UIWindowHelp : public UIWindowOf<UIWindowHelp> {
public:
    static constexpr const char* kTypeName = "UIWindowHelp";
    void OnAfterOpen() override;
};
