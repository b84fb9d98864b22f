// Arrows at the screen edge that point at nearby computer aircraft outside the view, so that a
// player on a small phone screen sees who is coming.
#pragma once

#include <array>
#include <vector>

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
    // HUD panels the arrows stop short of, so that none covers a readout or a button: an arrow
    // sits where the line from the screen's centre towards its aircraft first meets the inset
    // screen edge or one of these (those shown), less this margin.
    std::vector<const eng::RectTransform*> mKeepClear;
    float mClearMargin = 40.0f;

    // Where, from the centre, along `ray` an arrow goes: the first of the edge of the rectangle
    // of half sizes `half` and the boxes in `clear`, less `margin` round each box.
    static float Reach(eng::Vec2 ray, eng::Vec2 half, const std::vector<eng::Rect>& clear, float margin);

    void LateUpdate() override;

private:
    std::vector<eng::Rect> mClearRects; // mKeepClear this frame, in this object's space
};
