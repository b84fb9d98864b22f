// Fades and gates a whole subtree of UI: alpha multiplies every graphic below, interactable
// switches its selectables off, and blocksRaycasts = false lets touches pass through it.
// Nested groups combine: alphas multiply, the flags must hold at every level.
#pragma once

#include "engine/core/Component.hpp"

namespace eng {

class CanvasGroup : public Component {
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
};

} // namespace eng
