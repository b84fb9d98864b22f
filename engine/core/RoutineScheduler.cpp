#include "engine/core/RoutineScheduler.hpp"

#include "engine/core/Component.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Wait.hpp"

namespace eng {

void NextFrame::await_suspend(Routine::Handle h) const noexcept {
    h.promise().waitKind = RoutineWaitKind::Frame;
    h.promise().wakeFrame = Time::frameCount + 1;
}

void Wait::Awaiter::await_suspend(Routine::Handle h) const noexcept {
    auto& p = h.promise();
    p.waitKind = unscaled ? RoutineWaitKind::UnscaledSeconds : RoutineWaitKind::Seconds;
    p.wakeTime = (unscaled ? Time::unscaledTime : Time::time) + seconds;
    // A wait always lasts at least until the next frame, even one of 0 s.
    p.wakeFrame = Time::frameCount + 1;
}

RoutineScheduler& RoutineScheduler::Instance() {
    thread_local RoutineScheduler s;
    return s;
}

uint32_t RoutineScheduler::AllocateRecord() {
    if (!mFree.empty()) {
        uint32_t i = mFree.back();
        mFree.pop_back();
        return i;
    }
    mRecords.push_back({});
    return static_cast<uint32_t>(mRecords.size() - 1);
}

RoutineHandle RoutineScheduler::Start(Component& owner, Routine routine) {
    Routine::Handle h = routine.Release();
    if (!h) return {};
    uint32_t i = AllocateRecord();
    Record& r = mRecords[i];
    r.handle = h;
    r.owner = &owner;
    r.alive = true;
    r.resuming = false;
    r.stopRequested = false;
    r.prevOwned = 0;
    r.nextOwned = owner.mRoutineHead;
    if (owner.mRoutineHead) mRecords[owner.mRoutineHead].prevOwned = i;
    owner.mRoutineHead = i;
    ++mRunning;
    RoutineHandle handle(i, r.generation);
    mOrder.push_back({i, r.generation});
    // Like the engines the game was designed for, the body runs at once up to its first wait.
    Resume(i);
    return handle;
}

void RoutineScheduler::Resume(uint32_t i) {
    mRecords[i].resuming = true;
    Routine::Handle h = mRecords[i].handle;
    h.resume();
    Record& r = mRecords[i]; // the vector may have grown during the resume
    r.resuming = false;
    if (h.done() || r.stopRequested) Free(i);
}

void RoutineScheduler::Free(uint32_t i) {
    Record& r = mRecords[i];
    if (!r.alive) return;
    r.alive = false;
    Routine::Handle h = r.handle;
    r.handle = {};
    if (r.prevOwned)
        mRecords[r.prevOwned].nextOwned = r.nextOwned;
    else if (r.owner)
        r.owner->mRoutineHead = r.nextOwned;
    if (r.nextOwned) mRecords[r.nextOwned].prevOwned = r.prevOwned;
    r.owner = nullptr;
    r.prevOwned = r.nextOwned = 0;
    if (++r.generation == 0) r.generation = 1;
    mFree.push_back(i);
    --mRunning;
    h.destroy(); // may run destructors of the routine's locals; the record is already consistent
}

void RoutineScheduler::Stop(const RoutineHandle& handle) {
    if (!IsRunning(handle)) return;
    Record& r = mRecords[handle.index()];
    if (r.resuming)
        r.stopRequested = true; // a routine stopping itself ends at its next wait
    else
        Free(handle.index());
}

void RoutineScheduler::StopAllOf(Component& owner) {
    uint32_t i = owner.mRoutineHead;
    while (i) {
        uint32_t next = mRecords[i].nextOwned;
        if (mRecords[i].resuming) {
            mRecords[i].stopRequested = true;
        } else {
            Free(i);
        }
        i = next;
    }
}

bool RoutineScheduler::IsRunning(const RoutineHandle& handle) const {
    if (handle.empty() || handle.index() >= mRecords.size()) return false;
    const Record& r = mRecords[handle.index()];
    return r.alive && r.generation == handle.generation() && !r.stopRequested;
}

bool RoutineScheduler::IsDue(const Routine::promise_type& p) {
    if (Time::frameCount < p.wakeFrame) return false;
    switch (p.waitKind) {
    case RoutineWaitKind::Frame:
        return true;
    case RoutineWaitKind::Seconds:
        return Time::time >= p.wakeTime - 1e-9;
    case RoutineWaitKind::UnscaledSeconds:
        return Time::unscaledTime >= p.wakeTime - 1e-9;
    }
    return true;
}

void RoutineScheduler::ResumeDue() {
    const size_t n = mOrder.size(); // routines started during this step wait for the next frame
    for (size_t k = 0; k < n; ++k) {
        OrderEntry e = mOrder[k];
        const Record& r = mRecords[e.index];
        if (!r.alive || r.generation != e.generation || r.resuming) continue;
        if (!IsDue(r.handle.promise())) continue;
        Resume(e.index);
    }
    size_t w = 0;
    for (size_t k = 0; k < mOrder.size(); ++k) {
        OrderEntry e = mOrder[k];
        const Record& r = mRecords[e.index];
        if (r.alive && r.generation == e.generation) mOrder[w++] = e;
    }
    mOrder.resize(w);
}

} // namespace eng
