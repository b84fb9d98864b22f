/*
 * Carries changes of activity, parent, layer and instance group through the object tree and to the
 * components on it. An object is active in the hierarchy when its own flag and its parent's
 * effective state both say so; SetActive and SetParent work this out again and pass a difference
 * to PropagateActive, which handles the components first and then the children. Component
 * callbacks run in the middle of these walks and may change the tree, so the walks read the state
 * again as they go.
 */
#include "engine/core/SceneObject.hpp"

#include <algorithm>

#include "engine/core/Scene.hpp"

namespace eng {

SceneObject::SceneObject(Scene& scene, std::string name) : mScene(scene), mName(std::move(name)) {}

SceneObject::~SceneObject() {
    // Components go first, newest first, while the object is still whole.
    while (!mComponents.empty()) mComponents.pop_back();
}

void SceneObject::Attach(std::unique_ptr<Component> component) {
    Component& c = *component;
    c.mObject = this;
    mComponents.push_back(std::move(component));
    mScene.RegisterComponent(c);
    if (mActiveInHierarchy && !mScene.loading()) ActivateComponent(c);
}

void SceneObject::ActivateComponent(Component& c) {
    if (!c.mAwoken) {
        // Set before the call, so that an activation nested inside Awake does not run Awake twice.
        c.mAwoken = true;
        c.Awake();
        mScene.QueueStart(c);
    } else if (c.mStartParked && c.mEnabled && mActiveInHierarchy) {
        mScene.Unpark(c);
    }
    mScene.UpdateSteps(c);
    // Awake may have switched the object off again.
    if (c.mEnabled && !c.mEnabledCalled && mActiveInHierarchy) {
        // Set before OnEnable: if that switches the object off, DeactivateComponent sees the flag
        // and OnDisable still follows.
        c.mEnabledCalled = true;
        c.OnEnable();
    }
}

void SceneObject::DeactivateComponent(Component& c) {
    mScene.UpdateSteps(c);
    if (c.mEnabledCalled) {
        c.mEnabledCalled = false;
        c.OnDisable();
    }
}

void SceneObject::SetLayer(int layer) {
    if (layer == mLayer) return;
    mLayer = layer;
    if (moveTag()) mScene.NotifyMoved(*this);
}

void SceneObject::SetInstanceGroup(uint32_t g) {
    if (g == mInstanceGroup) return;
    mInstanceGroup = g;
    if (moveTag()) mScene.NotifyMoved(*this);
}

void SceneObject::SetActive(bool active) {
    if (mActiveSelf == active) return;
    mActiveSelf = active;
    // Under an inactive parent this stays false, so only the object's own flag changes; it counts
    // once the parent is active again.
    bool h = active && (!mParent || mParent->mActiveInHierarchy);
    if (h != mActiveInHierarchy) PropagateActive(h);
}

void SceneObject::PropagateActive(bool h) {
    mActiveInHierarchy = h;
    if (!mScene.loading()) {
        // Index loops: a step may add components or children.
        for (size_t i = 0; i < mComponents.size(); ++i) {
            Component& c = *mComponents[i];
            if (h) {
                // An earlier component's callback may have switched this object off, so the rest
                // must not be activated.
                if (!mActiveInHierarchy) break;
                ActivateComponent(c);
            } else {
                DeactivateComponent(c);
                c.EndRoutines();
            }
        }
    } else if (!h) {
        for (auto& c : mComponents) c->EndRoutines();
    }
    for (size_t i = 0; i < mChildren.raw().size(); ++i) {
        SceneObject* ch = mChildren.raw()[i];
        if (!ch) continue;
        // The member is read again beside h, because a callback above may have switched this
        // object off since.
        bool chh = h && ch->mActiveSelf && mActiveInHierarchy;
        if (ch->mActiveInHierarchy != chh) ch->PropagateActive(chh);
    }
}

void SceneObject::SetParent(SceneObject* parent, bool worldPositionStays) {
    if (parent == mParent) return;
    if (parent && (parent == this || parent->IsChildOf(this))) return; // would make a cycle
    // World values are read before the parent changes, as they depend on the old chain.
    Vec3 pos = mTransform.position();
    Quat rot = mTransform.rotation();
    Vec3 scale = mTransform.lossyScale();
    // Another chain above: nothing kept here or below holds; and it leaves the old parent's list.
    mTransform.Changed();
    mTransform.LeaveKeptList();
    mScene.LeaveSiblings(*this);
    mParent = parent;
    if (parent)
        parent->mChildren.Add(this);
    else
        mScene.mRoots.Add(this);
    if (moveTag()) mScene.NotifyMoved(*this);
    if (worldPositionStays) {
        mTransform.SetPosition(pos);
        mTransform.SetRotation(rot);
        Vec3 ps = parent ? parent->transform().lossyScale() : Vec3::One();
        // World scale 6 under a parent scale of 2 gives local 3; under 0 the value stays 6 rather
        // than dividing by zero.
        auto div = [](float a, float b) { return b != 0 ? a / b : a; };
        mTransform.SetLocalScale({div(scale.x, ps.x), div(scale.y, ps.y), div(scale.z, ps.z)});
    }
    bool h = mActiveSelf && (!parent || parent->mActiveInHierarchy);
    if (h != mActiveInHierarchy) PropagateActive(h);
}

// Goes down one name at a time: "Panel/Button" takes the first child named Panel and looks for
// Button only there, never trying a second Panel. An unmatched name or an empty path gives null.
SceneObject* SceneObject::Find(std::string_view path) const {
    const SceneObject* cur = this;
    while (!path.empty() && cur) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const SceneObject* next = nullptr;
        for (SceneObject* ch : cur->mChildren.view())
            if (ch->mName == part) {
                next = ch;
                break;
            }
        cur = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<SceneObject*>(cur == this ? nullptr : cur);
}

void SceneObject::SetAsLastSibling() {
    SiblingList& list = mParent ? mParent->mChildren : mScene.mRoots;
    list.Remove(this);
    list.Add(this);
}

size_t SceneObject::siblingIndex() const {
    const SiblingList& list = mParent ? mParent->mChildren : mScene.mRoots;
    // Called for its effect on the list: slots count holes until it is closed up.
    list.view();
    return mSiblingSlot;
}

// An object is not its own child, which is why SetParent tests for itself separately.
bool SceneObject::IsChildOf(const SceneObject* ancestor) const {
    for (const SceneObject* p = mParent; p; p = p->mParent)
        if (p == ancestor) return true;
    return false;
}

} // namespace eng
