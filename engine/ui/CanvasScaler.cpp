/*
 * Blends the width and height ratios as logarithms: screen 3840x1080 against 1920x1080 has logs 1
 * and 0, so match 0.5 gives 2^0.5, about 1.41. Sizes not above zero give 1.
 */
#include "engine/ui/CanvasScaler.hpp"

#include <cmath>

namespace eng {

float CanvasScaler::ScaleFactor(Vec2 screen, Vec2 reference, float match) {
    if (screen.x <= 0 || screen.y <= 0 || reference.x <= 0 || reference.y <= 0) return 1;
    const float lw = std::log2(screen.x / reference.x), lh = std::log2(screen.y / reference.y);
    return std::exp2(math::Lerp(lw, lh, math::Clamp01(match)));
}

float CanvasScaler::ScaleFactor(Vec2 screen) const {
    return ScaleFactor(screen, referenceResolution, matchWidthOrHeight);
}

} // namespace eng
