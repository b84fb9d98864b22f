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
    void RefreshGauge();
};
