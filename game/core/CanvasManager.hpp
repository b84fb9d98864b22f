// Adapts the canvas scaling to the screen: screens wider than 16:9 scale by height, others by width.
#pragma once

#include <vector>

#include "game/core/Singleton.hpp"

namespace eng {
class CanvasScaler;
}

class CanvasManager : public Singleton<CanvasManager> {
public:
    std::vector<eng::CanvasScaler*> mpCanvas;
    float mScreenSize_x = 0, mScreenSize_y = 0;
    float mScreenRatio = 0;
    int mSetCanvasRatio = 0;
    float mBasicScreenRatio = 0.5625f;

    void Awake() override { Adapt(); }
    // A desktop window (or a turned phone) can change shape at any time: adapt again when it does.
    void Update() override;
    void Adapt();
};
