// A node of the scene: name, tag, layer, activity, a transform, components and children.
// The scene owns every object; an object's children and components live and die with it.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/SiblingList.hpp"
#include "engine/core/Transform.hpp"

namespace eng {

class Scene;

class SceneObject : public Object {
public:
    SceneObject(Scene& scene, std::string name);
    ~SceneObject() override;

    Scene& scene() const { return mScene; }
    const std::string& name() const { return mName; }
    void SetName(std::string name) { mName = std::move(name); }
    const std::string& tag() const { return mTag; }
    void SetTag(std::string tag) { mTag = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return mTag == tag; }
    int layer() const { return mLayer; }
    void SetLayer(int layer);

    Transform& transform() { return mTransform; }
    const Transform& transform() const { return mTransform; }

    bool activeSelf() const { return mActiveSelf; }
    bool activeInHierarchy() const { return mActiveInHierarchy; }
    void SetActive(bool active);
    bool destroyRequested() const { return mDestroyRequested; }

    SceneObject* parent() const { return mParent; }
    // Keeps the world position, rotation and scale unless worldPositionStays is false.
    void SetParent(SceneObject* parent, bool worldPositionStays = true);
    const std::vector<SceneObject*>& children() const { return mChildren.view(); }
    size_t childCount() const { return mChildren.view().size(); }
    SceneObject* child(size_t i) const { return i < childCount() ? mChildren.view()[i] : nullptr; }
    // A descendant by a path of names, "Panel/Button/Label".
    SceneObject* Find(std::string_view path) const;
    bool IsChildOf(const SceneObject* ancestor) const;
    // Moves the object to the end of its siblings, where it is drawn above them.
    void SetAsLastSibling();
    size_t siblingIndex() const;

    // Template instance the object was built by; collider parts of one instance never report each other.
    uint32_t instanceGroup() const { return mInstanceGroup; }
    void SetInstanceGroup(uint32_t g);

    // Set by the scene's move listener (the trigger world) on objects it wants to hear about: a
    // change of their world transform, layer or instance group is reported to it. 0: not watched.
    uint32_t moveTag() const { return mTransform.mMoveTag; }
    void SetMoveTag(uint32_t tag) { mTransform.mMoveTag = tag; }

    template <class T, class... Args> T* AddComponent(Args&&... args) {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T* c = owned.get();
        Attach(std::move(owned));
        return c;
    }
    template <class T> T* GetComponent() const {
        for (auto& c : mComponents)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !mActiveInHierarchy) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (SceneObject* ch : mChildren.raw())
            if (ch)
                if (T* t = ch->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !mActiveInHierarchy) return;
        for (auto& c : mComponents)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        for (SceneObject* ch : mChildren.raw())
            if (ch) ch->GetComponentsInChildren(out, includeInactive);
    }
    template <class T> T* GetComponentInParent() const {
        for (const SceneObject* o = this; o; o = o->mParent)
            if (T* t = o->GetComponent<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return mComponents; }

private:
    friend class Scene;
    friend class Component;
    friend class SiblingList;
    friend class Transform;

    void Attach(std::unique_ptr<Component> component);
    void PropagateActive(bool activeInHierarchy);
    void ActivateComponent(Component& c);
    void DeactivateComponent(Component& c);

    // Laid out for the walks that run every frame over many objects (un-keeping world values
    // below whatever moved, reading world values up the parent chain, moving shots, gathering
    // moved colliders): the scene, layer, instance group, activity, parent and the whole transform
    // (which holds the watch tag) come first, within the object's first 160 bytes. Names and tags
    // come last.
    Scene& mScene;
    int mLayer = 0;
    uint32_t mInstanceGroup = 0;
    bool mActiveSelf = true;
    bool mActiveInHierarchy = true;
    bool mDestroyRequested = false;
    SceneObject* mParent = nullptr;
    Transform mTransform{*this};
    SiblingList mChildren;
    uint32_t mRootIndex = 0;   // place among the scene's objects
    uint32_t mSiblingSlot = 0; // place in its parent's children or the scene's roots, holes counted
    std::vector<std::unique_ptr<Component>> mComponents;
    std::string mName;
    std::string mTag = "Untagged";
};

} // namespace eng
