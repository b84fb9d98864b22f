#include "engine/core/Scene.hpp"

#include <algorithm>
#include <bit>

#include "engine/core/Assert.hpp"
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
    for (SceneObject* root : std::vector<SceneObject*>(mRoots.raw()))
        if (root && root->mActiveInHierarchy) root->PropagateActive(false);
    for (auto& o : mObjects)
        for (auto& c : o->mComponents) {
            c->mDestroying = true;
            c->EndRoutines();
            if (c->mAwoken) c->OnDestroy();
        }
    mRoots.Clear();
    for (auto& o : mObjects) o->mChildren.Clear();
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
        parent->mChildren.Add(o);
        o->mActiveInHierarchy = parent->mActiveInHierarchy;
    } else {
        mRoots.Add(o);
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
    const std::vector<SceneObject*>& roots = mRoots.view();
    std::vector<SceneObject*> stack(roots.rbegin(), roots.rend());
    while (!stack.empty()) {
        SceneObject* o = stack.back();
        stack.pop_back();
        if (!o->mActiveInHierarchy) continue;
        for (size_t i = 0; i < o->mComponents.size() && o->mActiveInHierarchy; ++i)
            o->ActivateComponent(*o->mComponents[i]);
        const std::vector<SceneObject*>& children = o->mChildren.view();
        for (auto it = children.rbegin(); it != children.rend(); ++it) stack.push_back(*it);
    }
}

void Scene::RegisterComponent(Component& c) {
    c.mSceneIndex = static_cast<uint32_t>(mComponents.size());
    mComponents.push_back(&c);
    const size_t words = (mComponents.size() + 63) / 64;
    // Room for the step lists is made as the scene grows, never in a steady frame: a list that
    // would need more is walked by its bits.
    const size_t room = mComponents.capacity() / 16 + 256;
    for (StepSet* set : {&mUpdateSet, &mLateSet}) {
        if (set->bits.size() < words) set->bits.resize(words, 0);
        for (auto* v : {&set->list, &set->joined, &set->scratch})
            if (v->capacity() < room) v->reserve(room);
    }
}

void Scene::SetStep(StepSet& s, Component& c, bool on) {
    const size_t i = c.mSceneIndex;
    uint64_t& word = s.bits[i / 64];
    const uint64_t mask = uint64_t(1) << (i % 64);
    if (!on) {
        word &= ~mask;
        return;
    }
    if (word & mask) return;
    word |= mask;
    if (s.walking && i > s.walkPlace) s.joinedAhead = true;
    if (!s.listValid) return;
    if (s.joined.size() == s.joined.capacity()) {
        s.listValid = false;
        return;
    }
    s.joined.push_back({i, &c});
}

void Scene::UpdateSteps(Component& c) {
    if (mTearingDown || c.mSceneIndex >= mComponents.size() || mComponents[c.mSceneIndex] != &c) return;
    const bool on = c.mStarted && c.mEnabled && c.mObject->mActiveInHierarchy;
    SetStep(mUpdateSet, c, on && !c.mNoUpdate && !c.mUpdateAsleep);
    SetStep(mLateSet, c, on && !c.mNoLateUpdate);
}

void Scene::RebuildSteps() {
    for (StepSet* set : {&mUpdateSet, &mLateSet}) {
        std::fill(set->bits.begin(), set->bits.end(), 0);
        set->listValid = false;
        set->joined.clear();
    }
    for (Component* c : mComponents)
        if (c) UpdateSteps(*c);
}

void Scene::RefreshSteps(StepSet& s) {
    if (!s.listValid) {
        s.joined.clear();
        s.list.clear();
        size_t count = 0;
        for (uint64_t w : s.bits) count += static_cast<size_t>(std::popcount(w));
        if (count > s.list.capacity()) return; // by the bits, until fewer take part
        for (size_t k = 0; k < s.bits.size(); ++k)
            for (uint64_t w = s.bits[k]; w; w &= w - 1) {
                const size_t place = k * 64 + static_cast<size_t>(std::countr_zero(w));
                s.list.push_back({place, mComponents[place]});
            }
        s.listValid = true;
        s.stale = 0;
        return;
    }
    if (s.joined.empty() && s.stale * 4 <= s.list.size()) return;
    std::sort(s.joined.begin(), s.joined.end(),
              [](const StepEntry& a, const StepEntry& b) { return a.place < b.place; });
    // Merges the two in place order, keeping each place that takes part once.
    s.scratch.clear();
    size_t a = 0, b = 0;
    while (a < s.list.size() || b < s.joined.size()) {
        const bool fromList =
            b == s.joined.size() || (a < s.list.size() && s.list[a].place <= s.joined[b].place);
        const StepEntry e = fromList ? s.list[a++] : s.joined[b++];
        if (!s.Has(e.place) || (!s.scratch.empty() && s.scratch.back().place == e.place)) continue;
        if (s.scratch.size() == s.scratch.capacity()) {
            s.listValid = false;
            s.joined.clear();
            return;
        }
        s.scratch.push_back(e);
    }
    s.list.swap(s.scratch);
    s.joined.clear();
    s.stale = 0;
}

// Components join the start list when they wake, so that pooled objects parked since their
// creation cost nothing per frame. The list stays in waking order: new ones have the latest seq.
void Scene::QueueStart(Component& c) {
    if (c.mStarted || c.mQueuedStart || c.mStartParked) return;
    c.mQueuedStart = true;
    c.mStartSeq = ++mLastStartSeq;
    mPendingStart.push_back({c.mStartSeq, &c});
}

void Scene::LeaveParked(Component& c) {
    Component* last = mParkedStart.back();
    mParkedStart[c.mParkedSlot] = last;
    last->mParkedSlot = c.mParkedSlot;
    mParkedStart.pop_back();
    c.mStartParked = false;
}

void Scene::Unpark(Component& c) {
    if (!c.mStartParked) return;
    LeaveParked(c);
    c.mQueuedStart = true;
    // Back at its place in waking order, as if it had waited there all along.
    auto at = std::lower_bound(mPendingStart.begin(), mPendingStart.end(), c.mStartSeq,
                               [](const PendingStart& p, uint64_t seq) { return p.seq < seq; });
    const size_t pos = static_cast<size_t>(at - mPendingStart.begin());
    mPendingStart.insert(at, {c.mStartSeq, &c});
    if (!mRunningStarts) return;
    // A running start step reaches it only if its place is still ahead.
    if (pos <= mStartCursor) ++mStartCursor;
    ++mStartEnd;
}

void Scene::UnregisterComponent(Component& c) {
    if (mTearingDown) return;
    if (c.mSceneIndex < mComponents.size() && mComponents[c.mSceneIndex] == &c) {
        SetStep(mUpdateSet, c, false);
        SetStep(mLateSet, c, false);
        mComponents[c.mSceneIndex] = nullptr;
        ++mComponentHoles;
    }
    if (c.mQueuedStart) {
        auto at = std::lower_bound(mPendingStart.begin(), mPendingStart.end(), c.mStartSeq,
                                   [](const PendingStart& p, uint64_t seq) { return p.seq < seq; });
        for (; at != mPendingStart.end() && at->seq == c.mStartSeq; ++at)
            if (at->component == &c) at->component = nullptr;
    }
    if (c.mStartParked) LeaveParked(c);
}

void Scene::RunStarts() {
    if (mPendingStart.empty()) return;
    // A start step may add components; they start in a later frame's start step.
    mRunningStarts = true;
    mStartEnd = mPendingStart.size();
    for (mStartCursor = 0; mStartCursor < mStartEnd; ++mStartCursor) {
        Component* c = mPendingStart[mStartCursor].component;
        if (!c) continue;
        if (!c->isActiveAndEnabled()) {
            mPendingStart[mStartCursor].component = nullptr;
            c->mQueuedStart = false;
            c->mStartParked = true;
            c->mParkedSlot = static_cast<uint32_t>(mParkedStart.size());
            mParkedStart.push_back(c);
            continue;
        }
        mPendingStart[mStartCursor].component = nullptr;
        c->mStarted = true;
        c->mQueuedStart = false;
        UpdateSteps(*c);
        c->Start();
    }
    mRunningStarts = false;
    std::erase_if(mPendingStart, [](const PendingStart& p) { return p.component == nullptr; });
}

void Scene::Tick(float unscaledSeconds) {
    MakeCurrent();
    Time::Advance(unscaledSeconds);

    mUpdateWalk = Walk::Ahead;
    RunFrameSteps(FrameStage::Input);
    RunStarts();

    mUpdateWalk = Walk::Running;
    RunStep<false>();
    mUpdateWalk = Walk::Done;
    RunFrameSteps(FrameStage::Updated);
    mRoutines.ResumeDue();
    RunStep<true>();
    RunFrameSteps(FrameStage::Contacts);
    RunDestroys();
    CloseHoledLists();
    if (mComponentHoles > 64 || (mComponentHoles > 0 && mComponentHoles * 4 > mComponents.size()))
        CompactComponents();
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

template <bool Late> void Scene::StepOne(StepSet& s, size_t place, Component* c) {
    if (!Late) mUpdatePlace = place;
    s.walkPlace = place;
    ENG_ASSERT(c && c == mComponents[place] && c->mStarted && c->mEnabled && c->mObject->mActiveInHierarchy,
               "a component in the step sets does not take part");
    if (Late)
        c->LateUpdate();
    else
        c->Update();
    // The base body ran: this component has no such step.
    if (Late ? c->mNoLateUpdate : c->mNoUpdate) s.bits[place / 64] &= ~(uint64_t(1) << (place % 64));
}

template <bool Late> void Scene::WalkBits(StepSet& s, size_t from) {
    std::vector<uint64_t>& bits = s.bits;
    // Bits are read afresh after every call: a step may switch later components on or off. A
    // component switched on behind the walk waits for the next frame; one added meanwhile has
    // not started, so has no bit yet.
    const size_t words = bits.size();
    // A second walk a few steps ahead asks for the components to come (each one's first touch is
    // a cache miss: they lie all over the heap). It only warms the cache, so it may go stale.
    constexpr int kAhead = 6;
    size_t aheadWord = from / 64;
    uint64_t aheadPassed = (uint64_t(1) << (from % 64)) - 1;
    auto prefetchNext = [&] {
        for (; aheadWord < words; ++aheadWord, aheadPassed = 0) {
            const uint64_t w = bits[aheadWord] & ~aheadPassed;
            if (!w) continue;
            const int b = std::countr_zero(w);
            aheadPassed = b == 63 ? ~uint64_t(0) : (uint64_t(2) << b) - 1;
            __builtin_prefetch(mComponents[aheadWord * 64 + static_cast<size_t>(b)]);
            return;
        }
    };
    for (int n = 0; n < kAhead; ++n) prefetchNext();
    for (size_t k = from / 64; k < words; ++k) {
        for (uint64_t passed = k == from / 64 ? (uint64_t(1) << (from % 64)) - 1 : 0;;) {
            const uint64_t w = bits[k] & ~passed;
            if (!w) break;
            const int b = std::countr_zero(w);
            passed = b == 63 ? ~uint64_t(0) : (uint64_t(2) << b) - 1;
            prefetchNext();
            const size_t place = k * 64 + static_cast<size_t>(b);
            StepOne<Late>(s, place, mComponents[place]);
        }
    }
}

template <bool Late> void Scene::RunStep() {
    StepSet& s = Late ? mLateSet : mUpdateSet;
    RefreshSteps(s);
    s.walking = true;
    s.joinedAhead = false;
    if (!s.listValid) {
        WalkBits<Late>(s, 0);
        s.walking = false;
        return;
    }
    // The list's entries do not change while it is walked: joins wait in `joined` for the next
    // frame's merge, and one ahead of the walk hands the rest of it to the bits. It is read by index,
    // not through a pointer kept from before: a component made during the walk may make room in the
    // list, which moves it.
    const std::vector<StepEntry>& list = s.list;
    const size_t n = list.size();
    constexpr size_t kAhead = 6; // the components lie all over the heap: ask for them ahead
    for (size_t k = 0; k < std::min(kAhead, n); ++k) __builtin_prefetch(list[k].component);
    size_t stale = 0;
    for (size_t k = 0; k < n; ++k) {
        if (k + kAhead < n) __builtin_prefetch(list[k + kAhead].component);
        const size_t place = list[k].place;
        if (!s.Has(place)) {
            ++stale;
            continue;
        }
        StepOne<Late>(s, place, list[k].component);
        if (s.joinedAhead) {
            WalkBits<Late>(s, place + 1);
            break;
        }
    }
    s.stale = stale;
    s.walking = false;
}

bool Scene::UpdateWalkAhead(const Component& c) const {
    if (!c.mStarted || !c.isActiveAndEnabled()) return false;
    return mUpdateWalk == Walk::Ahead || (mUpdateWalk == Walk::Running && c.mSceneIndex > mUpdatePlace);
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
        for (SceneObject* ch : subtree[i]->mChildren.raw())
            if (ch) subtree.push_back(ch);
    for (auto it = subtree.rbegin(); it != subtree.rend(); ++it)
        for (auto& c : (*it)->mComponents) {
            c->mDestroying = true;
            c->EndRoutines();
            if (c->mAwoken) c->OnDestroy();
        }
    LeaveSiblings(*object);
    // The parent lives on: it must not keep a link to a transform about to go.
    object->mTransform.LeaveKeptList();
    object->mParent = nullptr;
    for (auto it = subtree.rbegin(); it != subtree.rend(); ++it) {
        SceneObject* o = *it;
        o->mChildren.Clear();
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

void Scene::LeaveSiblings(SceneObject& object) {
    if (SceneObject* p = object.mParent) {
        p->mChildren.Remove(&object);
        if (!p->mChildren.queued && p->mChildren.worthClosing()) {
            p->mChildren.queued = true;
            mHoledLists.emplace_back(p);
        }
    } else {
        mRoots.Remove(&object);
        mRoots.queued = mRoots.queued || mRoots.worthClosing();
    }
}

void Scene::CloseHoledLists() {
    for (const Ref<SceneObject>& r : mHoledLists)
        if (SceneObject* o = r.Get()) {
            o->mChildren.Close();
            o->mChildren.queued = false;
        }
    mHoledLists.clear();
    if (mRoots.queued) mRoots.Close();
    mRoots.queued = false;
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
    RebuildSteps(); // the places moved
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
