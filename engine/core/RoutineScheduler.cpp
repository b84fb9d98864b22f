#include "engine/core/RoutineScheduler.hpp"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <iterator>

#include "engine/core/Component.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Wait.hpp"

namespace eng {
namespace {

// Serials are unique in the process, so handles of different scenes never compare equal.
std::atomic<uint32_t> gNextSerial{1};

uint32_t NewSerial() {
    uint32_t s = gNextSerial.fetch_add(1, std::memory_order_relaxed);
    return s != 0 ? s : gNextSerial.fetch_add(1, std::memory_order_relaxed); // 0 marks a free record
}

// A wait is over once its time has come, less a hair for the rounding of summed frame times.
constexpr double kTimeSlack = 1e-9;

} // namespace

void NextFrame::await_suspend(Routine::Handle h) const noexcept {
    h.promise().scheduler->WaitFrame(h.promise().record);
}

void Wait::Awaiter::await_suspend(Routine::Handle h) const noexcept {
    h.promise().scheduler->WaitSeconds(h.promise().record, seconds, unscaled);
}

// --- handles ---

RoutineHandle::RoutineHandle(const RoutineHandle& o) : mIndex(o.mIndex), mSerial(o.mSerial), mSet(o.mSet) {
    if (o.mScheduler) o.mScheduler->Watch(*this, o.mIndex);
}

RoutineHandle& RoutineHandle::operator=(const RoutineHandle& o) {
    if (this == &o) return *this;
    if (mScheduler) mScheduler->Unwatch(*this);
    mIndex = o.mIndex;
    mSerial = o.mSerial;
    mSet = o.mSet;
    if (o.mScheduler) o.mScheduler->Watch(*this, o.mIndex);
    return *this;
}

RoutineHandle::~RoutineHandle() {
    if (mScheduler) mScheduler->Unwatch(*this);
}

void RoutineHandle::Clear() {
    if (mScheduler) mScheduler->Unwatch(*this);
    mIndex = mSerial = 0;
    mSet = false;
}

void RoutineScheduler::Watch(RoutineHandle& h, uint32_t index) {
    Links& r = mLinks[index];
    h.mScheduler = this;
    h.mPrev = nullptr;
    h.mNext = r.watchers;
    if (r.watchers) r.watchers->mPrev = &h;
    r.watchers = &h;
}

void RoutineScheduler::Unwatch(RoutineHandle& h) {
    if (h.mPrev)
        h.mPrev->mNext = h.mNext;
    else
        mLinks[h.mIndex].watchers = h.mNext;
    if (h.mNext) h.mNext->mPrev = h.mPrev;
    h.mScheduler = nullptr;
    h.mPrev = h.mNext = nullptr;
}

void RoutineScheduler::ReleaseWatchers(uint32_t index, bool empty) {
    Links& r = mLinks[index];
    for (RoutineHandle* h = r.watchers; h;) {
        RoutineHandle* next = h->mNext;
        h->mScheduler = nullptr;
        h->mPrev = h->mNext = nullptr;
        if (empty) h->mSet = false;
        h = next;
    }
    r.watchers = nullptr;
}

// --- timer queues ---

namespace {
double KeyOf(double wakeTime) {
    return std::isnan(wakeTime) ? HUGE_VAL : wakeTime; // a wait of NaN seconds never ends
}
} // namespace

void RoutineScheduler::TimerQueue::SiftUp(std::vector<Record>& records, uint32_t pos) {
    const uint32_t index = heap[pos];
    const double key = KeyOf(records[index].wakeTime);
    while (pos > 0) {
        const uint32_t parent = (pos - 1) / 2;
        if (!(key < KeyOf(records[heap[parent]].wakeTime))) break;
        heap[pos] = heap[parent];
        records[heap[pos]].queuePos = pos;
        pos = parent;
    }
    heap[pos] = index;
    records[index].queuePos = pos;
}

void RoutineScheduler::TimerQueue::SiftDown(std::vector<Record>& records, uint32_t pos) {
    const uint32_t n = static_cast<uint32_t>(heap.size());
    const uint32_t index = heap[pos];
    const double key = KeyOf(records[index].wakeTime);
    for (;;) {
        uint32_t child = 2 * pos + 1;
        if (child >= n) break;
        if (child + 1 < n && KeyOf(records[heap[child + 1]].wakeTime) < KeyOf(records[heap[child]].wakeTime))
            ++child;
        if (!(KeyOf(records[heap[child]].wakeTime) < key)) break;
        heap[pos] = heap[child];
        records[heap[pos]].queuePos = pos;
        pos = child;
    }
    heap[pos] = index;
    records[index].queuePos = pos;
}

void RoutineScheduler::TimerQueue::Push(std::vector<Record>& records, uint32_t index) {
    heap.push_back(index);
    SiftUp(records, static_cast<uint32_t>(heap.size() - 1));
}

void RoutineScheduler::TimerQueue::Remove(std::vector<Record>& records, uint32_t pos) {
    records[heap[pos]].queuePos = kNowhere;
    const uint32_t last = heap.back();
    heap.pop_back();
    if (pos == heap.size()) return;
    heap[pos] = last;
    records[last].queuePos = pos;
    SiftDown(records, pos);
    SiftUp(records, records[last].queuePos);
}

void RoutineScheduler::TimerLane::Push(std::vector<Record>& records, uint32_t index) {
    if (slots.size() == slots.capacity()) Compact(records);
    Record& r = records[index];
    r.queuePos = static_cast<uint32_t>(slots.size());
    lastWakeTime = r.wakeTime;
    lastWakeFrame = r.wakeFrame;
    slots.push_back(index);
}

void RoutineScheduler::TimerLane::Compact(std::vector<Record>& records) {
    size_t kept = 0;
    for (size_t k = head; k < slots.size(); ++k) {
        const uint32_t i = slots[k];
        if (i == 0) continue;
        records[i].queuePos = static_cast<uint32_t>(kept);
        slots[kept++] = i;
    }
    slots.resize(kept);
    head = 0;
}

RoutineScheduler::TimerLane* RoutineScheduler::LaneFor(float seconds, bool unscaled, const Record& r) {
    for (TimerLane& lane : mLanes) {
        if (lane.seconds != seconds || lane.unscaled != unscaled) continue;
        // Only while wake order is arrival order (a clock set back would break it).
        const bool inOrder = lane.head == lane.slots.size() ||
                             (lane.lastWakeTime <= r.wakeTime && lane.lastWakeFrame <= r.wakeFrame);
        return inOrder ? &lane : nullptr;
    }
    if (mLanes.size() == kLanes || std::isnan(seconds)) return nullptr;
    TimerLane& lane = mLanes.emplace_back();
    lane.seconds = seconds;
    lane.unscaled = unscaled;
    lane.slots.reserve(mRecords.capacity());
    return &lane;
}

void RoutineScheduler::Unqueue(Record& r) {
    if (r.queuePos == kNowhere) {
        r.waiting = Waiting::No;
        return;
    }
    switch (r.waiting) {
    case Waiting::Frame:
        // A hole (record 0 is never used), so that the others keep their order.
        mFrameWaiters[r.queuePos] = 0;
        r.queuePos = kNowhere;
        break;
    case Waiting::Seconds:
    case Waiting::UnscaledSeconds:
        if (r.lane != kNoLane) {
            mLanes[r.lane].slots[r.queuePos] = 0; // a hole, as in the frame list
            r.queuePos = kNowhere;
            r.lane = kNoLane;
        } else {
            (r.waiting == Waiting::Seconds ? mScaled : mUnscaled).Remove(mRecords, r.queuePos);
        }
        break;
    case Waiting::No:
        break;
    }
    r.waiting = Waiting::No;
}

RoutineScheduler::Now RoutineScheduler::NowOf() const {
    // During the routine step the clock stands still: only the scene's own tick moves it.
    if (mStepClock) return *mStepClock;
    // Routines suspend mostly while their scene ticks, and so is current: Time holds its clock.
    if (Scene::Current() == &mScene) return {Time::time, Time::unscaledTime, Time::frameCount};
    const TimeState c = mScene.clock();
    return {c.time, c.unscaledTime, c.frameCount};
}

void RoutineScheduler::WaitFrame(uint32_t index) {
    Record& r = mRecords[index];
    r.wakeFrame = NowOf().frame + 1;
    r.waiting = Waiting::Frame;
    r.queuePos = static_cast<uint32_t>(mFrameWaiters.size());
    mFrameWaiters.push_back(index);
}

void RoutineScheduler::WaitSeconds(uint32_t index, float seconds, bool unscaled) {
    Record& r = mRecords[index];
    const Now now = NowOf();
    r.wakeTime = (unscaled ? now.unscaledTime : now.time) + seconds;
    // A wait always lasts at least until the next frame, even one of 0 s.
    r.wakeFrame = now.frame + 1;
    r.waiting = unscaled ? Waiting::UnscaledSeconds : Waiting::Seconds;
    if (TimerLane* lane = LaneFor(seconds, unscaled, r)) {
        r.lane = static_cast<uint8_t>(lane - mLanes.data());
        lane->Push(mRecords, index);
    } else {
        (unscaled ? mUnscaled : mScaled).Push(mRecords, index);
    }
}

// --- starting and ending ---

RoutineScheduler::~RoutineScheduler() {
    for (uint32_t i = 1; i < mRecords.size(); ++i)
        if (mRecords[i].alive) End(i, true);
}

uint32_t RoutineScheduler::AllocateRecord() {
    if (!mFree.empty()) {
        uint32_t i = mFree.back();
        mFree.pop_back();
        return i;
    }
    mRecords.emplace_back();
    mLinks.emplace_back();
    // Room for every record to wait or be due at once, so that no routine step allocates.
    const size_t cap = mRecords.capacity();
    for (auto* v : {&mFree, &mScaled.heap, &mUnscaled.heap, &mDue, &mNotYet, &mAside, &mMerged})
        if (v->capacity() < cap) v->reserve(cap);
    // The frame list also holds the holes left by routines stopped while waiting for a frame.
    if (mFrameWaiters.capacity() < 2 * cap) mFrameWaiters.reserve(2 * cap);
    for (TimerLane& lane : mLanes)
        if (lane.slots.capacity() < cap) lane.slots.reserve(cap);
    return static_cast<uint32_t>(mRecords.size() - 1);
}

RoutineHandle RoutineScheduler::Start(Component& owner, Routine routine) {
    Routine::Handle h = routine.Release();
    if (!h) return {};
    return Begin(owner, h, nullptr);
}

RoutineHandle RoutineScheduler::StartEveryFrame(Component& owner, void (*tick)(Component&)) {
    if (!tick) return {};
    return Begin(owner, {}, tick);
}

RoutineHandle RoutineScheduler::Begin(Component& owner, Routine::Handle h, void (*tick)(Component&)) {
    const uint32_t i = AllocateRecord();
    Record& r = mRecords[i];
    r.handle = h;
    r.tick = tick;
    r.owner = &owner;
    r.startOrder = ++mStarts;
    Links& links = mLinks[i];
    links.serial = NewSerial();
    r.alive = true;
    r.resuming = false;
    r.stopRequested = false;
    r.waiting = Waiting::No;
    r.queuePos = kNowhere;
    links.prevOwned = 0;
    links.nextOwned = owner.mRoutineHead;
    if (owner.mRoutineHead) mLinks[owner.mRoutineHead].prevOwned = i;
    owner.mRoutineHead = i;
    ++mRunning;
    if (h) {
        h.promise().scheduler = this;
        h.promise().record = i;
    }
    RoutineHandle handle;
    handle.mIndex = i;
    handle.mSerial = links.serial;
    handle.mSet = true;
    Watch(handle, i);
    // Like the engines the game was designed for, the body runs at once up to its first wait.
    Resume(i);
    return handle;
}

void RoutineScheduler::Resume(uint32_t i) {
    mRecords[i].resuming = true;
    if (auto* tick = mRecords[i].tick) {
        tick(*mRecords[i].owner);
        Record& r = mRecords[i]; // the vector may have grown during the tick
        r.resuming = false;
        // Where the loop's `co_await NextFrame{}` would wait; one that ended itself waits no more.
        if (r.stopRequested)
            Free(i);
        else
            WaitFrame(i);
        return;
    }
    Routine::Handle h = mRecords[i].handle;
    h.resume();
    Record& r = mRecords[i]; // the vector may have grown during the resume
    r.resuming = false;
    if (h.done()) {
        if (!r.stopRequested) ReleaseWatchers(i, false); // finished: handles stay set
        Free(i);
    } else if (r.stopRequested) {
        Free(i);
    }
}

void RoutineScheduler::Free(uint32_t i) {
    Record& r = mRecords[i];
    if (!r.alive) return;
    r.alive = false;
    Unqueue(r);
    Routine::Handle h = r.handle;
    r.handle = {};
    r.tick = nullptr;
    Links& links = mLinks[i];
    if (links.prevOwned)
        mLinks[links.prevOwned].nextOwned = links.nextOwned;
    else if (r.owner)
        r.owner->mRoutineHead = links.nextOwned;
    if (links.nextOwned) mLinks[links.nextOwned].prevOwned = links.prevOwned;
    r.owner = nullptr;
    links.prevOwned = links.nextOwned = 0;
    links.serial = 0;
    mFree.push_back(i);
    --mRunning;
    if (h) h.destroy(); // may run destructors of the routine's locals; the record is already consistent
}

// Handles hear of the end at once; a routine ended from inside its own body stops at its next wait.
void RoutineScheduler::End(uint32_t i, bool byEngine) {
    Record& r = mRecords[i];
    if (!r.alive || r.stopRequested) return;
    ReleaseWatchers(i, byEngine);
    if (r.resuming)
        r.stopRequested = true;
    else
        Free(i);
}

void RoutineScheduler::Stop(const RoutineHandle& handle) {
    if (handle.mScheduler != this) {
        if (handle.mScheduler) handle.mScheduler->Stop(handle); // a routine of another scene
        return;
    }
    End(handle.mIndex, false);
}

void RoutineScheduler::StopAllOf(Component& owner, EndedBy by) {
    uint32_t i = owner.mRoutineHead;
    while (i) {
        const uint32_t next = mLinks[i].nextOwned;
        End(i, by == EndedBy::Engine);
        i = next;
    }
}

// --- the routine step ---

void RoutineScheduler::TakeDueTimers(TimerQueue& queue, double now, int64_t frame) {
    mNotYet.clear();
    while (!queue.empty()) {
        const uint32_t i = queue.Top();
        Record& r = mRecords[i];
        if (!(r.wakeTime - kTimeSlack <= now)) break;
        queue.Remove(mRecords, 0);
        // Its time has come, but it began waiting in this very frame: it goes on in the next.
        if (r.wakeFrame > frame)
            mNotYet.push_back(i);
        else
            mDue.push_back(i);
    }
    for (uint32_t i : mNotYet) queue.Push(mRecords, i);
}

void RoutineScheduler::TakeDueTimers(TimerLane& lane, double now, int64_t frame) {
    // Wake times and wake frames only grow along the lane: the first one not due ends the search.
    while (lane.head < lane.slots.size()) {
        const uint32_t i = lane.slots[lane.head];
        if (i != 0) {
            Record& r = mRecords[i];
            if (!(r.wakeTime - kTimeSlack <= now) || r.wakeFrame > frame) return;
            r.queuePos = kNowhere;
            r.lane = kNoLane;
            mDue.push_back(i);
        }
        ++lane.head;
    }
    lane.slots.clear();
    lane.head = 0;
}

void RoutineScheduler::Prefetch(uint32_t i) const {
    const Record& r = mRecords[i];
    if (!r.alive) return; // stopped by an earlier one in this step: no owner to ask for
    const char* owner = reinterpret_cast<const char*>(r.owner);
    __builtin_prefetch(owner);
    __builtin_prefetch(owner + 64);
    if (r.handle) __builtin_prefetch(r.handle.address());
}

void RoutineScheduler::ResumeDue() {
    const Now now = NowOf();
    const int64_t frame = now.frame;
    mDue.clear();
    size_t kept = 0;
    // The records lie scattered through their table: ask for them ahead of the scan.
    constexpr size_t kScanAhead = 16;
    const size_t waiters = mFrameWaiters.size();
    for (size_t j = 0; j < waiters; ++j) {
        if (j + kScanAhead < waiters) __builtin_prefetch(&mRecords[mFrameWaiters[j + kScanAhead]]);
        const uint32_t i = mFrameWaiters[j];
        if (i == 0) continue; // a hole
        Record& r = mRecords[i];
        if (r.wakeFrame <= frame) {
            r.queuePos = kNowhere;
            mDue.push_back(i);
        } else {
            r.queuePos = static_cast<uint32_t>(kept);
            mFrameWaiters[kept++] = i;
        }
    }
    mFrameWaiters.resize(kept);
    const size_t fromFrames = mDue.size();
    TakeDueTimers(mScaled, now.time, frame);
    TakeDueTimers(mUnscaled, now.unscaledTime, frame);
    for (TimerLane& lane : mLanes) TakeDueTimers(lane, lane.unscaled ? now.unscaledTime : now.time, frame);
    for (uint32_t i : mDue) mRecords[i].waiting = Waiting::No;

    auto earlier = [&](uint32_t a, uint32_t b) { return mRecords[a].startOrder < mRecords[b].startOrder; };
    // The frame waiters are mostly in start order already: they waited again in the order they
    // ran. Only routines started since (and those started by a routine while it ran, which wait
    // among the others) break it. Keep the longest run the order allows in place, set the breakers
    // aside, sort those few and the timers that fell due, and merge, rather than sort them all.
    size_t inOrder = 0;
    mAside.clear();
    for (size_t j = 0; j < fromFrames; ++j) {
        const uint32_t i = mDue[j];
        while (inOrder > 0 && earlier(i, mDue[inOrder - 1])) mAside.push_back(mDue[--inOrder]);
        mDue[inOrder++] = i;
    }
    const auto timers = mDue.begin() + static_cast<std::ptrdiff_t>(fromFrames);
    if (!std::is_sorted(timers, mDue.end(), earlier)) std::sort(timers, mDue.end(), earlier);
    if (!mAside.empty()) {
        std::sort(mAside.begin(), mAside.end(), earlier);
        mMerged.clear();
        std::merge(mDue.begin(), mDue.begin() + static_cast<std::ptrdiff_t>(inOrder), mAside.begin(),
                   mAside.end(), std::back_inserter(mMerged), earlier);
        std::copy(mMerged.begin(), mMerged.end(), mDue.begin()); // fills the frame waiters' part again
    }
    if (timers != mDue.begin() && timers != mDue.end() && earlier(*timers, *(timers - 1))) {
        mMerged.resize(mDue.size());
        std::merge(mDue.begin(), timers, timers, mDue.end(), mMerged.begin(), earlier);
        mDue.swap(mMerged);
    }
    // Taken out of their queues before any runs, so routines that wait again (or start) during
    // the step are left for the next frame. Each is checked again: an earlier one may stop it.
    // What each resume touches first is asked for a few routines ahead: the owners and frames
    // lie all over the heap, and the step would otherwise wait on each in turn.
    // Further ahead still, the records themselves, which the prefetch of the owners reads.
    constexpr size_t kAhead = 6, kFarAhead = 16;
    auto prefetchRecord = [&](size_t k) { __builtin_prefetch(&mRecords[mDue[k]]); };
    for (size_t k = 0; k < std::min(kFarAhead, mDue.size()); ++k) prefetchRecord(k);
    for (size_t k = 0; k < std::min(kAhead, mDue.size()); ++k) Prefetch(mDue[k]);
    const StepClock stepClock(*this, now);
    for (size_t k = 0; k < mDue.size(); ++k) {
        if (k + kFarAhead < mDue.size()) prefetchRecord(k + kFarAhead);
        if (k + kAhead < mDue.size()) Prefetch(mDue[k + kAhead]);
        const uint32_t i = mDue[k];
        const Record& r = mRecords[i];
        if (!r.alive || r.resuming || r.waiting != Waiting::No) continue;
        Resume(i);
    }
}

} // namespace eng
