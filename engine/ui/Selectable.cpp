#include "engine/ui/Selectable.hpp"

#include "engine/core/SceneObject.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Graphic.hpp"

namespace eng {

bool Selectable::IsInteractable() const {
    if (!interactable || !isActiveAndEnabled()) return false;
    // A group above this control that is switched on (this control being active, every group
    // above it is on an active object) and closed switches it off.
    for (const CanvasGroup* g : CanvasGroup::EnabledIn(scene())) {
        if (g->interactable) continue;
        const SceneObject* groupObject = &g->sceneObject();
        for (const SceneObject* o = &sceneObject(); o; o = o->parent())
            if (o == groupObject) return false;
    }
    return true;
}

void Selectable::ApplyTint() {
    Graphic* g = targetGraphic ? targetGraphic : sceneObject().GetComponent<Graphic>();
    if (!g) return;
    g->tint = !IsInteractable() ? disabledColor : isPressed() ? pressedColor : normalColor;
}

} // namespace eng
