// The on-screen joystick: a knob that follows the steering finger within a fixed travel and turns
// its offset into a direction. Only the finger that pressed the joystick steers it, whatever other
// fingers do; with the floating option the base jumps to where the thumb lands inside its zone.
#pragma once

#include "engine/ui/Selectable.hpp"

namespace eng {
class RectTransform;
}

class JoystickController : public eng::Selectable {
public:
    eng::Vec2 currentDirection() const { return mCurrentDirection; }
    bool isPressed = false;
    int m_currentTouchId = -1;
    eng::RectTransform* joystickImageRectTransform = nullptr; // the knob, child of the base
    eng::RectTransform* mBaseRect = nullptr;                  // the base, child of this zone
    // Knob travel from the base centre, in canvas units.
    float mKnobTravel = 110;
    // Player option: the base appears where the thumb lands instead of standing still.
    static inline thread_local bool mIsFloating = false;

    void OnPointerDown(const eng::PointerEvent& e) override;
    void OnPointerUp(const eng::PointerEvent& e) override;
    void OnDrag(const eng::PointerEvent& e) override;
    void OnDisable() override;
    void Update() override;

    // The steering finger's position on the canvas, as last reported.
    eng::Vec2 fingerCanvasPosition() const { return mFinger; }
    static void ResetStatics() { mIsFloating = false; }
    // The direction the desktop steering keys hold, or (0, 0).
    static eng::Vec2 KeyDirection();

private:
    bool KeysHeard() const;
    eng::Vec2 BaseCentre() const; // canvas units
    eng::Vec2 mCurrentDirection{};
    eng::Vec2 mFinger{};
    eng::Vec2 mBaseHome{};
    bool mHomeKnown = false;
};
