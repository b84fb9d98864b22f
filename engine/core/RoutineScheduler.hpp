// Keeps a scene's running routines, wakes those whose wait has ended, and stops them with their
// owner. Each scene has its own, so the routines of two worlds never meet.
//
// Nothing is polled: a routine waiting for the next frame sits in a list, one waiting for seconds
// in a timer queue ordered by its wake time (one for scaled, one for unscaled time). Waits of a
// length many routines use (every shot's life) queue instead in a lane of their own, first in
// first out: the same length from a clock that only goes forward wakes them in the order they
// began to wait, so the lane needs no ordering work. The routine step takes out what is due and
// resumes it in start order, as if every routine had been looked at in the order it was started.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Routine.hpp"
#include "engine/core/RoutineHandle.hpp"

namespace eng {

class Component;
class Scene;

class RoutineScheduler {
public:
    explicit RoutineScheduler(const Scene& scene) : mScene(scene) {}
    // Ends whatever still runs, as the engine does (handles read empty).
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    RoutineHandle Start(Component& owner, Routine routine);
    // A routine without a body of its own: `tick(owner)` now, then once a frame (Component::StartEveryFrame).
    RoutineHandle StartEveryFrame(Component& owner, void (*tick)(Component&));
    // Code stops a routine: its handles stay set. Nothing happens to a finished or empty handle.
    void Stop(const RoutineHandle& handle);
    // How a component's routines end all at once: stopped by code, or ended by the engine
    // because the owner was switched off or destroyed (their handles then read empty).
    enum class EndedBy : uint8_t { Code, Engine };
    void StopAllOf(Component& owner, EndedBy by);
    // The routine step of the frame: resumes, in start order, every routine whose wait has ended.
    void ResumeDue();

    size_t RunningCount() const { return mRunning; }

    // What the awaiters call while their routine suspends.
    void WaitFrame(uint32_t record);
    void WaitSeconds(uint32_t record, float seconds, bool unscaled);

private:
    friend class RoutineHandle;

    static constexpr uint32_t kNowhere = 0xFFFFFFFFu;
    static constexpr uint8_t kNoLane = 0xFF;
    enum class Waiting : uint8_t { No, Frame, Seconds, UnscaledSeconds };
    // What the routine step reads of a routine, in one cache line: the step touches every due
    // routine's record (scattered through the table) several times a frame.
    struct alignas(64) Record {
        Routine::Handle handle;
        void (*tick)(Component&) = nullptr; // instead of a handle: called once a frame
        Component* owner = nullptr;
        uint64_t startOrder = 0;
        double wakeTime = 0;
        int64_t wakeFrame = 0;
        uint32_t queuePos = kNowhere; // place in the frame list, a timer queue or a lane
        Waiting waiting = Waiting::No;
        uint8_t lane = kNoLane; // which lane holds it while it waits for seconds, if any
        bool alive = false;
        bool resuming = false;
        bool stopRequested = false;
    };
    static_assert(sizeof(Record) == 64);
    // The rest, used only as routines start and end, and by handles: by record index, beside mRecords.
    struct Links {
        RoutineHandle* watchers = nullptr;     // the handles naming this routine
        uint32_t serial = 0;                   // of the current start; 0 while free
        uint32_t prevOwned = 0, nextOwned = 0; // record indices of the owner's list (0: none)
    };
    // A min-heap of record indices by wake time; each record knows its place, so a stopped
    // routine leaves the queue at once and the queue never holds more than the live routines.
    struct TimerQueue {
        std::vector<uint32_t> heap;
        void Push(std::vector<Record>& records, uint32_t index);
        void Remove(std::vector<Record>& records, uint32_t pos);
        uint32_t Top() const { return heap.front(); }
        bool empty() const { return heap.empty(); }
        void SiftUp(std::vector<Record>& records, uint32_t pos);
        void SiftDown(std::vector<Record>& records, uint32_t pos);
    };

    // Routines waiting the same length on the same clock, in the order they began to wait (so
    // in wake order). A routine that leaves early leaves a hole (record 0), skipped when reached.
    struct TimerLane {
        float seconds = 0;
        bool unscaled = false;
        std::vector<uint32_t> slots;
        uint32_t head = 0;       // slots before it are spent
        double lastWakeTime = 0; // of the last routine queued, so that a clock set back is seen
        int64_t lastWakeFrame = 0;
        void Push(std::vector<Record>& records, uint32_t index);
        // Drops the spent slots and the holes, so that the slots never need more room than there
        // are records.
        void Compact(std::vector<Record>& records);
    };
    static constexpr size_t kLanes = 8; // lengths seen first; the others use the timer queues

    struct Now {
        double time, unscaledTime;
        int64_t frame;
    };
    Now NowOf() const; // the clock of the scheduler's scene
    // Holds the clock read at the start of the routine step for the routines that wait during it.
    struct StepClock {
        StepClock(RoutineScheduler& s, const Now& now) : scheduler(s), outer(s.mStepClock) {
            s.mStepClock = &now;
        }
        ~StepClock() { scheduler.mStepClock = outer; }
        StepClock(const StepClock&) = delete;
        StepClock& operator=(const StepClock&) = delete;
        RoutineScheduler& scheduler;
        const Now* outer;
    };
    uint32_t AllocateRecord();
    RoutineHandle Begin(Component& owner, Routine::Handle h, void (*tick)(Component&));
    void Resume(uint32_t index);
    void Prefetch(uint32_t index) const;
    // Takes the record out of whatever list or queue it waits in.
    void Unqueue(Record& r);
    void TakeDueTimers(TimerQueue& queue, double now, int64_t frame);
    void TakeDueTimers(TimerLane& lane, double now, int64_t frame);
    // The lane for waits of this length, made if there is room for one more; null if none.
    TimerLane* LaneFor(float seconds, bool unscaled, const Record& r);
    // Tells the handles the routine has ended; `empty` when the engine ended it.
    void ReleaseWatchers(uint32_t index, bool empty);
    void Free(uint32_t index);
    void End(uint32_t index, bool byEngine);
    void Watch(RoutineHandle& h, uint32_t index);
    void Unwatch(RoutineHandle& h);

    const Scene& mScene;
    std::vector<Record> mRecords{1}; // index 0 unused
    std::vector<Links> mLinks{1};
    std::vector<uint32_t> mFree;
    std::vector<uint32_t> mFrameWaiters;
    TimerQueue mScaled, mUnscaled;
    std::vector<TimerLane> mLanes; // never more than kLanes, so that their places stay put
    std::vector<uint32_t> mDue, mNotYet, mAside, mMerged; // reused by each routine step
    size_t mRunning = 0;
    uint64_t mStarts = 0;
    const Now* mStepClock = nullptr; // while the routine step runs
};

} // namespace eng
