// The scene: owns every scene object and runs the frame in a fixed order (input and UI events,
// starts, updates, routines, late updates, trigger contacts, deferred destruction, drawing).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.hpp"
#include "engine/core/RoutineScheduler.hpp"
#include "engine/core/SceneObject.hpp"

namespace eng {

class TriggerWorld;

class Scene {
public:
    Scene();
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    // The scene being run; singletons look their instance up here.
    static Scene* Current() { return sCurrent; }

    // New objects are active; under an inactive parent they are inactive in the hierarchy.
    SceneObject* CreateObject(std::string name, SceneObject* parent = nullptr);
    // Destruction happens at the end of the frame (or once `delaySeconds` of engine time have passed).
    void Destroy(SceneObject* object, float delaySeconds = 0);

    // While loading, components are attached without creation steps; EndLoad then runs every
    // creation step at once, so that all of them come before any start step.
    void BeginLoad() { mLoading = true; }
    void EndLoad();
    bool loading() const { return mLoading; }

    // One frame of `unscaledSeconds`.
    void Tick(float unscaledSeconds);

    // Hooks of the frame: input (UI event delivery) runs first, draw runs last.
    using Hook = std::function<void()>;
    void SetInputHook(Hook h) { mInputHook = std::move(h); }
    void SetDrawHook(Hook h) { mDrawHook = std::move(h); }

    void SendApplicationPause(bool paused);
    void SendApplicationQuit();

    TriggerWorld& triggers() { return *mTriggers; }
    RoutineScheduler& routines() { return mRoutines; }
    const std::vector<SceneObject*>& roots() const { return mRoots; }
    size_t objectCount() const { return mObjects.size(); }
    size_t componentCount() const { return mComponents.size() - mComponentHoles; }

    // First component of type T in the scene, active or not, in creation order.
    template <class T> T* FindComponent() const {
        for (Component* c : mComponents)
            if (c)
                if (auto* t = dynamic_cast<T*>(c)) return t;
        return nullptr;
    }
    SceneObject* FindObject(std::string_view name) const;

    // Next id for a template instance (see SceneObject::instanceGroup).
    uint32_t NewInstanceGroup() { return ++mLastInstanceGroup; }

private:
    friend class SceneObject;
    friend class Component;

    void RegisterComponent(Component& c);
    void QueueStart(Component& c);
    void JoinSteps();
    template <bool Late> void RunStep();
    void CompactSteps();
    void UnregisterComponent(Component& c);
    void RunStarts();
    void RunDestroys();
    void DestroyNow(SceneObject* object);
    void RemoveRoot(SceneObject* object);
    void CompactComponents();

    static inline thread_local Scene* sCurrent = nullptr;

    RoutineScheduler mRoutines; // before the objects: components end their routines as they go
    std::vector<std::unique_ptr<SceneObject>> mObjects;
    std::vector<SceneObject*> mRoots;
    std::vector<Component*> mComponents; // creation order; destroyed entries are null until compacted
    size_t mComponentHoles = 0;
    // The started components whose Update / LateUpdate does something, in creation order.
    std::vector<Component*> mUpdaters, mLateUpdaters;
    size_t mStepHoles = 0;
    std::vector<Component*> mJustStarted, mMergeBuffer;
    std::vector<Component*> mPendingStart;
    std::vector<SceneObject*> mPendingDestroy;
    struct DelayedDestroy {
        Ref<SceneObject> object;
        double time;
    };
    std::vector<DelayedDestroy> mDelayedDestroy;
    std::unique_ptr<TriggerWorld> mTriggers;
    Hook mInputHook, mDrawHook;
    uint32_t mLastInstanceGroup = 0;
    bool mLoading = false;
    bool mTearingDown = false;
};

} // namespace eng
