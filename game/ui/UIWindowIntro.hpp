// The title card shown at start; it hands over to the hangar two seconds later.
#pragma once

#include "engine/core/Wait.hpp"
#include "game/ui/UIWindowManager.hpp"

class UIWindowIntro : public UIWindowOf<UIWindowIntro> {
public:
    static constexpr const char* kTypeName = "UIWindowIntro";
    UIWindowIntro() {
        mIsOnEnable = true;
        mIsCanCloseESC = false;
    }
    void Start() override;

private:
    eng::Routine ToHangar();
    eng::Wait mDelay{2.0f};
};
