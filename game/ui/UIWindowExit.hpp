// The exit question the back key brings up in the hangar: quit (the profile is saved first), look
// at the developer's other games, or stay.
#pragma once

#include "game/ui/UIWindowManager.hpp"

class UIWindowExit : public UIWindowOf<UIWindowExit> {
public:
    static constexpr const char* kTypeName = "UIWindowExit";

    void OnBeforeOpen() override;
    void Close(bool tForce = false) override;
    void Btn_GameExit();
    void Btn_MoreGame();
    void Btn_WindowClose();
};
