#include "engine/ui/CanvasGroup.hpp"

#include "engine/core/Scene.hpp"
#include "engine/core/SceneService.hpp"

namespace eng {

struct CanvasGroup::EnabledList : SceneService {
    explicit EnabledList(Scene&) {}
    std::vector<CanvasGroup*> groups;
};

const std::vector<CanvasGroup*>& CanvasGroup::EnabledIn(Scene& scene) {
    return scene.Service<EnabledList>().groups;
}

void CanvasGroup::OnEnable() {
    std::vector<CanvasGroup*>& groups = scene().Service<EnabledList>().groups;
    mEnabledSlot = static_cast<uint32_t>(groups.size());
    groups.push_back(this);
}

void CanvasGroup::OnDisable() {
    // Taken out by moving the last one into its place: the order of the list means nothing.
    std::vector<CanvasGroup*>& groups = scene().Service<EnabledList>().groups;
    if (mEnabledSlot >= groups.size() || groups[mEnabledSlot] != this) return;
    groups[mEnabledSlot] = groups.back();
    groups[mEnabledSlot]->mEnabledSlot = mEnabledSlot;
    groups.pop_back();
}

} // namespace eng
