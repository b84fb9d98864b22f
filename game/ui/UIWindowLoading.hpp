// A full-screen "loading" card for a wait the player should see, with its dots going round.
#pragma once

#include "game/ui/UIWindowManager.hpp"

class UIWindowLoading : public UIWindowOf<UIWindowLoading> {
public:
    static constexpr const char* kTypeName = "UIWindowLoading";
};
