#include "engine/ui/Selectable.hpp"

#include "engine/core/SceneObject.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Graphic.hpp"

namespace eng {

bool Selectable::IsInteractable() const {
    if (!interactable || !isActiveAndEnabled()) return false;
    for (const SceneObject* o = &sceneObject(); o; o = o->parent())
        if (const auto* g = o->GetComponent<CanvasGroup>(); g && g->enabled() && !g->interactable)
            return false;
    return true;
}

void Selectable::ApplyTint() {
    Graphic* g = targetGraphic ? targetGraphic : sceneObject().GetComponent<Graphic>();
    if (!g) return;
    g->tint = !IsInteractable() ? disabledColor : isPressed() ? pressedColor : normalColor;
}

} // namespace eng
