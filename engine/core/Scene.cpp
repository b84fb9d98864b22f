#include "engine/core/Scene.hpp"

#include <algorithm>

#include "engine/core/RoutineScheduler.hpp"
#include "engine/core/Time.hpp"

namespace eng {

Scene::Scene() : mRoutines(*this) {
    MakeCurrent();
}

void Scene::MakeCurrent() {
    if (sCurrent == this) return;
    if (sCurrent) sCurrent->mClock = Time::Save();
    Time::Load(mClock);
    sCurrent = this;
}

TimeState Scene::clock() const {
    return sCurrent == this ? Time::Save() : mClock;
}

Scene::~Scene() {
    mTearingDown = true;
    // Every object hears its disable and destroy steps before any is freed, so that teardown
    // code may still look at its neighbours.
    for (SceneObject* root : std::vector<SceneObject*>(mRoots))
        if (root->mActiveInHierarchy) root->PropagateActive(false);
    for (auto& o : mObjects)
        for (auto& c : o->mComponents) {
            c->mDestroying = true;
            c->EndRoutines();
            if (c->mAwoken) c->OnDestroy();
        }
    mRoots.clear();
    for (auto& o : mObjects) o->mChildren.clear();
    mObjects.clear();
    for (auto& steps : mFrameSteps) steps.clear();
    // Newest first: a service may lean on one made before it.
    while (!mServices.empty()) mServices.pop_back();
    if (sCurrent == this) sCurrent = nullptr;
}

SceneObject* Scene::CreateObject(std::string name, SceneObject* parent) {
    auto owned = std::make_unique<SceneObject>(*this, std::move(name));
    SceneObject* o = owned.get();
    o->mRootIndex = static_cast<uint32_t>(mObjects.size());
    mObjects.push_back(std::move(owned));
    if (parent) {
        o->mParent = parent;
        parent->mChildren.push_back(o);
        o->mActiveInHierarchy = parent->mActiveInHierarchy;
    } else {
        mRoots.push_back(o);
    }
    return o;
}

void Scene::Destroy(SceneObject* object, float delaySeconds) {
    if (!object || object->mDestroyRequested) return;
    if (delaySeconds > 0) {
        mDelayedDestroy.push_back({Ref<SceneObject>(object), clock().time + delaySeconds});
        return;
    }
    object->mDestroyRequested = true;
    mPendingDestroy.push_back(object);
}

void Scene::EndLoad() {
    mLoading = false;
    std::vector<SceneObject*> stack(mRoots.rbegin(), mRoots.rend());
    while (!stack.empty()) {
        SceneObject* o = stack.back();
        stack.pop_back();
        if (!o->mActiveInHierarchy) continue;
        for (size_t i = 0; i < o->mComponents.size() && o->mActiveInHierarchy; ++i)
            o->ActivateComponent(*o->mComponents[i]);
        for (auto it = o->mChildren.rbegin(); it != o->mChildren.rend(); ++it) stack.push_back(*it);
    }
}

void Scene::RegisterComponent(Component& c) {
    c.mSceneIndex = static_cast<uint32_t>(mComponents.size());
    mComponents.push_back(&c);
}

// Components join the step lists when they start, so that pooled members never lent out (thousands
// in a large battle) cost the frame nothing. They are merged in by creation order, which the steps
// keep: a joystick made before the aircraft that reads it updates first.
void Scene::JoinSteps() {
    if (mJustStarted.empty()) return;
    std::sort(mJustStarted.begin(), mJustStarted.end(),
              [](const Component* a, const Component* b) { return a->mSceneIndex < b->mSceneIndex; });
    auto merge = [&](std::vector<Component*>& list, uint32_t Component::*index, bool Component::*skip) {
        mMergeBuffer.clear();
        size_t j = 0;
        for (Component* c : list) {
            if (!c) continue;
            while (j < mJustStarted.size() && mJustStarted[j]->mSceneIndex < c->mSceneIndex) {
                if (!(mJustStarted[j]->*skip)) mMergeBuffer.push_back(mJustStarted[j]);
                ++j;
            }
            mMergeBuffer.push_back(c);
        }
        for (; j < mJustStarted.size(); ++j)
            if (!(mJustStarted[j]->*skip)) mMergeBuffer.push_back(mJustStarted[j]);
        list.swap(mMergeBuffer);
        for (size_t i = 0; i < list.size(); ++i) list[i]->*index = static_cast<uint32_t>(i);
    };
    merge(mUpdaters, &Component::mUpdateIndex, &Component::mNoUpdate);
    merge(mLateUpdaters, &Component::mLateIndex, &Component::mNoLateUpdate);
    mStepHoles = 0;
    mJustStarted.clear();
}

// Components join the start list when they wake, so that pooled objects parked since their
// creation cost nothing per frame.
void Scene::QueueStart(Component& c) {
    if (c.mStarted || c.mQueuedStart) return;
    c.mQueuedStart = true;
    mPendingStart.push_back(&c);
}

void Scene::UnregisterComponent(Component& c) {
    if (mTearingDown) return;
    if (c.mSceneIndex < mComponents.size() && mComponents[c.mSceneIndex] == &c) {
        mComponents[c.mSceneIndex] = nullptr;
        ++mComponentHoles;
    }
    if (c.mStarted && c.mUpdateIndex < mUpdaters.size() && mUpdaters[c.mUpdateIndex] == &c) {
        mUpdaters[c.mUpdateIndex] = nullptr;
        ++mStepHoles;
    }
    if (c.mStarted && c.mLateIndex < mLateUpdaters.size() && mLateUpdaters[c.mLateIndex] == &c) {
        mLateUpdaters[c.mLateIndex] = nullptr;
        ++mStepHoles;
    }
    if (c.mQueuedStart)
        std::replace(mPendingStart.begin(), mPendingStart.end(), &c, static_cast<Component*>(nullptr));
    // Started in this frame's start step and destroyed by another's Start before joining.
    std::erase(mJustStarted, &c);
}

void Scene::RunStarts() {
    if (mPendingStart.empty()) return;
    // A start step may add components; they start in a later frame's start step.
    const size_t n = mPendingStart.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = mPendingStart[i];
        if (!c || c->mStarted || !c->mAwoken || !c->isActiveAndEnabled()) continue;
        c->mStarted = true;
        c->mQueuedStart = false;
        mJustStarted.push_back(c);
        c->Start();
    }
    size_t w = 0;
    for (size_t i = 0; i < mPendingStart.size(); ++i) {
        Component* c = mPendingStart[i];
        if (c && !c->mStarted) mPendingStart[w++] = c;
    }
    mPendingStart.resize(w);
    JoinSteps();
}

void Scene::Tick(float unscaledSeconds) {
    MakeCurrent();
    Time::Advance(unscaledSeconds);

    RunFrameSteps(FrameStage::Input);
    RunStarts();

    RunStep<false>();
    mRoutines.ResumeDue();
    RunStep<true>();
    RunFrameSteps(FrameStage::Contacts);
    RunDestroys();
    if (mComponentHoles > 64 || (mComponentHoles > 0 && mComponentHoles * 4 > mComponents.size()))
        CompactComponents();
    // Amortised: compacting costs the lists' length, so wait until a good share of them are holes.
    if (mStepHoles > 64 && mStepHoles * 8 > mUpdaters.size() + mLateUpdaters.size()) CompactSteps();
    RunFrameSteps(FrameStage::Draw);
}

void Scene::AddFrameStep(FrameStage stage, const void* owner, Hook step) {
    mFrameSteps[static_cast<size_t>(stage)].push_back(
        std::make_unique<FrameStep>(FrameStep{owner, std::move(step)}));
}

void Scene::RemoveFrameSteps(const void* owner) {
    for (auto& steps : mFrameSteps)
        for (auto& s : steps)
            if (s->owner == owner) s->removed = mStepsRemoved = true;
    if (mRunningSteps == 0) EraseRemovedSteps();
}

void Scene::EraseRemovedSteps() {
    if (!mStepsRemoved) return;
    mStepsRemoved = false;
    for (auto& steps : mFrameSteps) std::erase_if(steps, [](const auto& s) { return s->removed; });
}

void Scene::SetDrawHook(Hook h) {
    RemoveFrameSteps(&mFrameSteps); // the scene's own key for the program's hook
    if (h) AddFrameStep(FrameStage::Draw, &mFrameSteps, std::move(h));
}

void Scene::RunFrameSteps(FrameStage stage) {
    const auto& steps = mFrameSteps[static_cast<size_t>(stage)];
    if (steps.empty()) return;
    ++mRunningSteps;
    // Steps added meanwhile run in this same pass; look the list up again each time.
    for (size_t i = 0; i < steps.size(); ++i)
        if (FrameStep& s = *steps[i]; !s.removed) s.run();
    if (--mRunningSteps == 0) EraseRemovedSteps();
}

template <bool Late> void Scene::RunStep() {
    std::vector<Component*>& list = Late ? mLateUpdaters : mUpdaters;
    // Components added during the step wait for the next frame.
    const size_t n = list.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = list[i];
        if (!c || !c->mStarted || !c->mEnabled || !c->mObject->mActiveInHierarchy) continue;
        if (Late)
            c->LateUpdate();
        else
            c->Update();
        // The base body ran: this component has no such step. (The list may have grown meanwhile.)
        if (Late ? c->mNoLateUpdate : c->mNoUpdate) {
            if (list[i] == c) {
                list[i] = nullptr;
                ++mStepHoles;
            }
        }
    }
}

void Scene::CompactSteps() {
    auto compact = [](std::vector<Component*>& list, uint32_t Component::*index) {
        size_t w = 0;
        for (Component* c : list)
            if (c) {
                c->*index = static_cast<uint32_t>(w);
                list[w++] = c;
            }
        list.resize(w);
    };
    compact(mUpdaters, &Component::mUpdateIndex);
    compact(mLateUpdaters, &Component::mLateIndex);
    mStepHoles = 0;
}

void Scene::RunDestroys() {
    if (!mDelayedDestroy.empty()) {
        size_t w = 0;
        for (size_t i = 0; i < mDelayedDestroy.size(); ++i) {
            DelayedDestroy d = mDelayedDestroy[i];
            if (!d.object) continue;
            if (Time::time >= d.time)
                Destroy(d.object.Get());
            else
                mDelayedDestroy[w++] = d;
        }
        mDelayedDestroy.resize(w);
    }
    // Destroy steps may ask for more destruction; those run in this same step, batch by batch.
    while (!mPendingDestroy.empty()) {
        std::vector<SceneObject*> batch;
        batch.swap(mPendingDestroy);
        // An object whose ancestor is also pending goes with it: keep only the tops, while all live.
        size_t w = 0;
        for (SceneObject* o : batch) {
            bool ancestorPending = false;
            for (SceneObject* p = o->mParent; p && !ancestorPending; p = p->mParent)
                ancestorPending = p->mDestroyRequested;
            if (!ancestorPending) batch[w++] = o;
        }
        batch.resize(w);
        for (SceneObject* o : batch) DestroyNow(o);
    }
}

void Scene::DestroyNow(SceneObject* object) {
    if (object->mActiveInHierarchy) object->PropagateActive(false);
    // Destroy steps for the whole subtree, children first.
    std::vector<SceneObject*> subtree{object};
    for (size_t i = 0; i < subtree.size(); ++i)
        for (SceneObject* ch : subtree[i]->mChildren) subtree.push_back(ch);
    for (auto it = subtree.rbegin(); it != subtree.rend(); ++it)
        for (auto& c : (*it)->mComponents) {
            c->mDestroying = true;
            c->EndRoutines();
            if (c->mAwoken) c->OnDestroy();
        }
    if (object->mParent) {
        auto& sib = object->mParent->mChildren;
        sib.erase(std::find(sib.begin(), sib.end(), object));
        object->mParent = nullptr;
    } else {
        RemoveRoot(object);
    }
    for (auto it = subtree.rbegin(); it != subtree.rend(); ++it) {
        SceneObject* o = *it;
        o->mChildren.clear();
        uint32_t idx = o->mRootIndex;
        std::unique_ptr<SceneObject> owned = std::move(mObjects[idx]);
        if (idx + 1 != mObjects.size()) {
            mObjects[idx] = std::move(mObjects.back());
            mObjects[idx]->mRootIndex = idx;
        }
        mObjects.pop_back();
        owned.reset();
    }
}

void Scene::RemoveRoot(SceneObject* object) {
    auto it = std::find(mRoots.begin(), mRoots.end(), object);
    if (it != mRoots.end()) mRoots.erase(it);
}

void Scene::CompactComponents() {
    size_t w = 0;
    for (size_t i = 0; i < mComponents.size(); ++i) {
        Component* c = mComponents[i];
        if (!c) continue;
        c->mSceneIndex = static_cast<uint32_t>(w);
        mComponents[w++] = c;
    }
    mComponents.resize(w);
    mComponentHoles = 0;
}

SceneObject* Scene::FindObject(std::string_view name) const {
    for (auto& o : mObjects)
        if (o->name() == name) return o.get();
    return nullptr;
}

void Scene::SendApplicationPause(bool paused) {
    for (size_t i = 0; i < mComponents.size(); ++i)
        if (Component* c = mComponents[i]; c && c->isActiveAndEnabled()) c->OnApplicationPause(paused);
}

void Scene::SendApplicationQuit() {
    for (size_t i = 0; i < mComponents.size(); ++i)
        if (Component* c = mComponents[i]; c && c->isActiveAndEnabled()) c->OnApplicationQuit();
}

} // namespace eng
