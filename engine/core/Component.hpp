// Base of all behaviour attached to a scene object. The scene calls the virtual steps in the
// frame order; a component may start routines that live no longer than it and its object's activity.
#pragma once

#include <cstdint>

#include "engine/core/Object.hpp"
#include "engine/core/Routine.hpp"
#include "engine/core/RoutineHandle.hpp"

namespace eng {

class SceneObject;
class Transform;
class Collider2D;
class Scene;

class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // The base bodies mark the component as having no such step, so that the scene stops calling
    // it: most components (images, labels, colliders) have none, and a battle holds tens of thousands.
    virtual void Update() { mNoUpdate = true; }
    virtual void LateUpdate() { mNoLateUpdate = true; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter2D(Collider2D& /*other*/) {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}

    SceneObject& sceneObject() const { return *mObject; }
    Transform& transform() const;
    Scene& scene() const;

    bool enabled() const { return mEnabled; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const;
    bool started() const { return mStarted; }

    // Refused, with a log line, when the object is inactive in the hierarchy.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(const RoutineHandle& handle);
    // Stops every routine of this component as code does: their handles stay set.
    void StopAllRoutines();

    // Calls a member function now and then once a frame in the routine step, in the place a routine
    // started now would take: the same as starting `for (;;) { (this->*Method)(); co_await
    // NextFrame{}; }`, without its coroutine frame to resume. Its handle, its refusal on an inactive
    // object and how it stops and ends are a routine's.
    template <auto Method> RoutineHandle StartEveryFrame() {
        using Owner = typename MethodOwner<decltype(Method)>::type;
        return StartEveryFrame([](Component& c) { (static_cast<Owner&>(c).*Method)(); });
    }
    using FrameTick = void (*)(Component&);
    RoutineHandle StartEveryFrame(FrameTick tick);

protected:
    // A component whose Update has nothing to do may leave the Update walk until something wakes
    // it. Its place in creation order is kept: woken by a component that steps before it, it steps
    // in this same walk; by one after it, in the next frame's. So a component that sleeps only
    // while its Update would change nothing steps exactly as if it had never slept.
    void SleepUpdate();
    void WakeUpdate() {
        if (mUpdateAsleep) WakeUpdateNow();
    }

private:
    template <class M> struct MethodOwner;
    template <class C> struct MethodOwner<void (C::*)()> { using type = C; };

    bool RefusesRoutines() const;
    void WakeUpdateNow();
    // The engine ends every routine of this component (switched off or destroyed): handles read empty.
    void EndRoutines();

    friend class SceneObject;
    friend class Scene;
    friend class RoutineScheduler;

    SceneObject* mObject = nullptr;
    uint32_t mSceneIndex = 0;  // place in the scene's creation-order list and step sets
    uint32_t mParkedSlot = 0;  // place among the scene's parked starts
    uint64_t mStartSeq = 0;    // when it joined the start list
    uint32_t mRoutineHead = 0; // first record of the scheduler's list of this component's routines
    bool mEnabled = true;
    bool mAwoken = false;
    bool mStarted = false;
    bool mEnabledCalled = false; // OnEnable ran and OnDisable has not yet
    bool mDestroying = false;
    bool mNoUpdate = false, mNoLateUpdate = false;
    bool mUpdateAsleep = false; // out of the Update walk until woken (SleepUpdate)
    bool mQueuedStart = false;  // waiting in the scene's start list
    bool mStartParked = false;  // waiting aside, switched off before its start
};

} // namespace eng
