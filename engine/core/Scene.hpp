// The scene: owns every scene object and runs the frame in a fixed order (input and UI events,
// starts, updates, routines, late updates, trigger contacts, deferred destruction, drawing). It
// owns its world too: routines, and the services of the folders above (trigger world, render
// lists, input), which take part in the frame through registered frame steps.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.hpp"
#include "engine/core/RoutineScheduler.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/SceneService.hpp"
#include "engine/core/Time.hpp"

namespace eng {

// Where in the frame a registered step runs: input first (UI event delivery), then right after the
// Update walk (before routines resume), contacts after the late updates, drawing last.
enum class FrameStage : uint8_t { Input, Updated, Contacts, Draw, Count };

class Scene {
public:
    Scene();
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    // The scene being run on this thread; singletons look their instance up here, and Time and
    // Input show its clock and input. A scene becomes current when it is made and when it ticks.
    static Scene* Current() { return sCurrent; }
    void MakeCurrent();
    // This scene's clock, whether or not it is current.
    TimeState clock() const;

    // The size in pixels of the screen the scene is shown on. A renderer sets it from its render
    // device; without one (headless runs, tests) it is whatever was set, 1920 x 1080 at first.
    static constexpr int kDefaultScreenWidth = 1920, kDefaultScreenHeight = 1080;
    int screenWidth() const { return mScreenWidth; }
    int screenHeight() const { return mScreenHeight; }
    void SetScreenSize(int width, int height) {
        mScreenWidth = width;
        mScreenHeight = height;
    }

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

    // Steps of the frame kept by others, run at their stage in the order they were added.
    // `owner` names them for removal; the owner removes its steps before it goes.
    using Hook = std::function<void()>;
    void AddFrameStep(FrameStage stage, const void* owner, Hook step);
    void RemoveFrameSteps(const void* owner);
    // The program's own drawing, after every other draw step; an empty hook removes it.
    void SetDrawHook(Hook h);

    // Hears of every watched object (SceneObject::moveTag) whose world transform, layer or
    // instance group changed; one per scene (the trigger world).
    using MoveListener = void (*)(void* context, SceneObject& moved);
    void SetMoveListener(MoveListener listener, void* context) {
        mMoveListener = listener;
        mMoveContext = context;
    }
    void NotifyMoved(SceneObject& moved) {
        if (mMoveListener) mMoveListener(mMoveContext, moved);
    }

    // The service of type T, made from the scene on first use.
    template <class T> T& Service() {
        const uint32_t id = SceneServiceId<T>();
        if (id >= mServices.size()) mServices.resize(id + 1);
        if (!mServices[id]) mServices[id] = std::make_unique<T>(*this);
        return static_cast<T&>(*mServices[id]);
    }
    // The service of type T, or nullptr when nothing has used it yet.
    template <class T> T* FindService() const {
        const uint32_t id = SceneServiceId<T>();
        return id < mServices.size() ? static_cast<T*>(mServices[id].get()) : nullptr;
    }

    void SendApplicationPause(bool paused);
    void SendApplicationQuit();

    // Whether this frame's Update walk is still to reach the component: it takes part (started,
    // enabled, active) and the walk has not begun, or is running and has not yet passed its place.
    // Lets a manager that steps many components' work in one go (at FrameStage::Updated) keep
    // their first frame as the walk would have.
    bool UpdateWalkAhead(const Component& c) const;

    RoutineScheduler& routines() { return mRoutines; }
    const std::vector<SceneObject*>& roots() const { return mRoots.view(); }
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
    // A component waiting aside for its start step is switched on again.
    void Unpark(Component& c);
    void LeaveParked(Component& c);
    // Puts the component into, or takes it out of, the step sets as its state now says.
    void UpdateSteps(Component& c);
    template <bool Late> void RunStep();
    void RebuildSteps();
    void UnregisterComponent(Component& c);
    void RunStarts();
    void RunDestroys();
    void DestroyNow(SceneObject* object);
    // Takes the object out of its parent's children or the roots, in O(1).
    void LeaveSiblings(SceneObject& object);
    void CloseHoledLists();
    void CompactComponents();

    static inline thread_local Scene* sCurrent = nullptr;

    // Before the objects: components end their routines and leave their services as they go.
    std::vector<std::unique_ptr<SceneService>> mServices;
    RoutineScheduler mRoutines;
    std::vector<std::unique_ptr<SceneObject>> mObjects;
    SiblingList mRoots;
    // Sibling lists with many holes, closed at the end of the frame (never in the middle of a walk).
    std::vector<Ref<SceneObject>> mHoledLists;
    std::vector<Component*> mComponents; // creation order; destroyed entries are null until compacted
    size_t mComponentHoles = 0;
    // The started, enabled and active components whose Update / LateUpdate does something, one bit
    // per place in mComponents: joining or leaving is one bit, and a frame costs only what takes
    // part. The walk goes in creation order through a list of (place, component) rather than
    // looking each set bit's component up in mComponents, where the few that step lie a cache line
    // apart. The list holds every set bit's place, and perhaps some whose bit has gone (skipped);
    // places that joined since the last walk are merged in before the next. When the list would
    // need more room than it has, or a component joins ahead of the running walk, the walk goes by
    // the bits instead (from there on), as it always may.
    struct StepEntry {
        size_t place;
        Component* component;
    };
    struct StepSet {
        std::vector<uint64_t> bits;
        std::vector<StepEntry> list, joined, scratch;
        bool listValid = false;   // else it is made again from the bits before the next walk
        bool walking = false;     // the walk runs, now at walkPlace
        bool joinedAhead = false; // someone joined ahead of the running walk
        size_t walkPlace = 0;
        size_t stale = 0; // entries the last walk found gone
        bool Has(size_t place) const { return (bits[place / 64] >> (place % 64)) & 1; }
    };
    void SetStep(StepSet& s, Component& c, bool on);
    void RefreshSteps(StepSet& s);
    template <bool Late> void StepOne(StepSet& s, size_t place, Component* c);
    template <bool Late> void WalkBits(StepSet& s, size_t from);
    StepSet mUpdateSet, mLateSet;
    // Components that woke and wait for their start step, in the order they woke. One switched off
    // before it started waits aside (mParkedStart) until it is switched on again, so that pooled
    // members cost the start step nothing.
    struct PendingStart {
        uint64_t seq;
        Component* component; // null once started, parked or destroyed
    };
    std::vector<PendingStart> mPendingStart;
    std::vector<Component*> mParkedStart;
    uint64_t mLastStartSeq = 0;
    size_t mStartCursor = 0, mStartEnd = 0; // the start step's walk, while it runs
    bool mRunningStarts = false;
    enum class Walk : uint8_t { Ahead, Running, Done };
    Walk mUpdateWalk = Walk::Ahead; // this frame's Update walk
    size_t mUpdatePlace = 0;        // the place it steps, while it runs
    std::vector<SceneObject*> mPendingDestroy;
    struct DelayedDestroy {
        Ref<SceneObject> object;
        double time;
    };
    std::vector<DelayedDestroy> mDelayedDestroy;
    // Held by pointer so that a running step never moves while steps are added; a step removed
    // while steps run is only marked, and erased once they are done.
    struct FrameStep {
        const void* owner;
        Hook run;
        bool removed = false;
    };
    void RunFrameSteps(FrameStage stage);
    void EraseRemovedSteps();
    std::vector<std::unique_ptr<FrameStep>> mFrameSteps[static_cast<size_t>(FrameStage::Count)];
    int mRunningSteps = 0;
    bool mStepsRemoved = false;
    uint32_t mLastInstanceGroup = 0;
    bool mLoading = false;
    bool mTearingDown = false;
    TimeState mClock; // kept here while another scene is current
    MoveListener mMoveListener = nullptr;
    void* mMoveContext = nullptr;
    int mScreenWidth = kDefaultScreenWidth, mScreenHeight = kDefaultScreenHeight;
};

} // namespace eng
