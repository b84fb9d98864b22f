// Base of UI controls a touch can press: an interactable flag (also switched off by any
// CanvasGroup above with interactable = false) and a colour tint on the target graphic for
// the normal, pressed and disabled looks.
#pragma once

#include "engine/core/Component.hpp"
#include "engine/ui/PointerHandler.hpp"

namespace eng {

class Graphic;

class Selectable : public Component, public PointerHandler {
public:
    bool interactable = true;
    // The graphic that shows the state; the object's own graphic when left null.
    Graphic* targetGraphic = nullptr;
    Color normalColor = Color::White();
    Color pressedColor = Color::Rgba8(200, 200, 200);
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

    // Interactable here and in every canvas group above.
    bool IsInteractable() const;
    bool isPressed() const { return mPressCount > 0; }

    // The UI event system moves selection to the control last pressed.
    virtual void OnSelect() {}
    virtual void OnDeselect() {}

    void OnPointerDown(const PointerEvent&) override { ++mPressCount; }
    void OnPointerUp(const PointerEvent&) override {
        if (mPressCount > 0) --mPressCount;
    }
    void OnDisable() override { mPressCount = 0; }
    void LateUpdate() override { ApplyTint(); }

protected:
    void ApplyTint();

private:
    int mPressCount = 0; // touches holding it down
};

} // namespace eng
