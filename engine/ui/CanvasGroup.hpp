// Fades and gates a whole subtree of UI: alpha multiplies every graphic below, interactable
// switches its selectables off, and blocksRaycasts = false lets touches pass through it.
// Nested groups combine: alphas multiply, the flags must hold at every level.
#pragma once

#include <vector>

#include "engine/core/Component.hpp"

namespace eng {

class CanvasGroup : public Component {
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;

    // The groups of `scene` switched on (enabled, on an active object). A selectable asks these
    // whether one above it is closed, instead of looking through the components of every object
    // above it each frame: a scene holds a handful of groups and many more objects.
    static const std::vector<CanvasGroup*>& EnabledIn(Scene& scene);

    void OnEnable() override;
    void OnDisable() override;

private:
    struct EnabledList;
    uint32_t mEnabledSlot = 0; // place in the scene's list while switched on
};

} // namespace eng
