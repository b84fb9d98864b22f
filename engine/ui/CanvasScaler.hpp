// Scales a screen canvas so that a layout made for the reference resolution fits any screen:
// the scale factor is 2^lerp(log2(w / refW), log2(h / refH), matchWidthOrHeight), so 0 keeps the
// width of the reference, 1 its height, and values between blend the two in log space.
#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"

namespace eng {

class CanvasScaler : public Component {
public:
    Vec2 referenceResolution{1920, 1080};
    float matchWidthOrHeight = 0;

    float ScaleFactor(Vec2 screenSize) const;
    static float ScaleFactor(Vec2 screenSize, Vec2 reference, float match);
};

} // namespace eng
