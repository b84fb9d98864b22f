/*
 * Turns pointer events into onDown and onClick, each fired only while the button is interactable.
 */
#include "engine/ui/Button.hpp"

namespace eng {

void Button::OnPointerDown(const PointerEvent& e) {
    Selectable::OnPointerDown(e);
    if (IsInteractable()) onDown.Invoke();
}

void Button::OnPointerClick(const PointerEvent&) {
    if (IsInteractable()) onClick.Invoke();
}

} // namespace eng
