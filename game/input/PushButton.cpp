#include "game/input/PushButton.hpp"

#include "engine/anim/Animator.hpp"
#include "engine/core/SceneObject.hpp"

eng::Animator* Button::Anim() const {
    return sceneObject().GetComponent<eng::Animator>();
}

void Button::OnPointerDown(const eng::PointerEvent& e) {
    eng::Selectable::OnPointerDown(e);
    if (eng::Animator* a = Anim(); a && IsInteractable()) a->SetBool("Pressed", true);
    // Unlike the engine button, the press-down handlers run even when the button is not interactable.
    onDown.Invoke();
}

void Button::OnPointerUp(const eng::PointerEvent& e) {
    if (eng::Animator* a = Anim(); a && IsInteractable()) a->SetBool("Pressed", false);
    eng::Button::OnPointerUp(e);
}
