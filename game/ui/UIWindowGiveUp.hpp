// The give-up question, reached with the back key during a game.
#pragma once

#include "game/ui/UIWindowManager.hpp"

class UIWindowGiveUp : public UIWindowOf<UIWindowGiveUp> {
public:
    static constexpr const char* kTypeName = "UIWindowGiveUp";
    void OnBeforeOpen() override;
    void OnAfterOpen() override;
    void OnAfterClose() override;
    void DoGiveUp_Btn();
};
