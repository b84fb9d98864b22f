// Arrows at the screen edge that point at nearby computer aircraft outside the view, so that a
// player on a small phone screen sees who is coming.
#pragma once

#include <array>

#include "engine/core/Math.hpp"
#include "game/aircraft/ObjectBase.hpp"

namespace eng {
class Camera;
class RectTransform;
} // namespace eng

class OffscreenArrows : public ObjectBase {
public:
    static constexpr int kArrows = 6;
    std::array<eng::RectTransform*, kArrows> mArrows{};
    eng::Camera* mCamera = nullptr;
    // Aircraft further than this from the player (world units) get no arrow.
    float mRange = 70.0f;
    // Gap between the arrows and the screen edge, in canvas units.
    float mInset = 70.0f;

    void LateUpdate() override;
};
