// Keeps every running routine, resumes those whose wait has ended, and stops them with their
// owner. One per process, so that handles kept in static fields never dangle.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Routine.hpp"
#include "engine/core/RoutineHandle.hpp"

namespace eng {

class Component;

class RoutineScheduler {
public:
    static RoutineScheduler& Instance();

    RoutineHandle Start(Component& owner, Routine routine);
    void Stop(const RoutineHandle& handle);
    void StopAllOf(Component& owner);
    bool IsRunning(const RoutineHandle& handle) const;
    // The routine step of the frame: resumes, in start order, every routine whose wait has ended.
    void ResumeDue();

    size_t RunningCount() const { return mRunning; }

private:
    struct Record {
        Routine::Handle handle;
        Component* owner = nullptr;
        uint32_t generation = 1;
        uint32_t prevOwned = 0, nextOwned = 0; // 1-based record indices of the owner's list
        bool alive = false;
        bool resuming = false;
        bool stopRequested = false;
    };
    struct OrderEntry {
        uint32_t index, generation;
    };

    uint32_t AllocateRecord();
    void Free(uint32_t index);
    void Resume(uint32_t index);
    static bool IsDue(const Routine::promise_type& p);

    std::vector<Record> mRecords{1}; // index 0 unused
    std::vector<uint32_t> mFree;
    std::vector<OrderEntry> mOrder;
    size_t mRunning = 0;
};

} // namespace eng
