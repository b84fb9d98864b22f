// A hit-point bar of two fills: the front jumps to the new value, the red one behind runs after it.
#pragma once

#include "game/aircraft/ObjectBase.hpp"

namespace eng {
class Image;
}
class BaseGameObject;

class HPGaugeObject : public ObjectBase {
public:
    BaseGameObject* mObject = nullptr;
    eng::Image* mHPGaugeImage = nullptr;
    eng::Image* mHPLerpGaugeImage = nullptr;

    void Start() override;
    void Update() override;
    void InitHPGauge();
    // Sets the front from the object's hit points and lets the trail run after it. The front
    // must be set here, not filled directly, or the resting trail never hears of it.
    void RefreshGauge();
};
