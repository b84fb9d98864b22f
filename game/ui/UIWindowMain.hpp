// The hangar window: browse the open aircraft types, see the skill, set the nickname, start.
#pragma once

#include "game/ui/UIWindowManager.hpp"

namespace eng {
class InputField;
class TextLabel;
} // namespace eng

class UIWindowMain : public UIWindowOf<UIWindowMain> {
public:
    static constexpr const char* kTypeName = "UIWindowMain";
    UIWindowMain() {
        mIsCanCloseESC = false;
        mIsOnEnable = false;
    }

    eng::InputField* mNickNameField = nullptr;
    eng::TextLabel* mFlightName_Text = nullptr;

    void OnBeforeOpen() override;
    void OnAfterOpen() override;
    void Btn_GameStart();
    void Btn_NextFlight(int tStep);
    void Btn_RandomNickName();
    // Opens the free-coin window; the coins are paid when it closes.
    void Btn_FreeCoin();
    // Shows mMainFlightType: picture, skill icon and name.
    void RefreshFlight();
};
