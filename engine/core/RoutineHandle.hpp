// The handle of a started routine. It behaves like a nullable reference: after the routine
// finishes or code stops it, the handle stays non-empty until the code clears it, and IsRunning()
// tells whether it still runs. When the engine itself ends the routine (its object switched off
// or destroyed), every handle to it reads empty, so code that starts a routine only into an empty
// handle starts it again when the object comes back.
//
// The scheduler keeps a list of the handles to each running routine and tells them when it ends,
// so no handle can go stale: copying or destroying a handle is a few pointer writes.
#pragma once

#include <cstdint>

namespace eng {

class RoutineScheduler;

class RoutineHandle {
public:
    RoutineHandle() = default;
    RoutineHandle(const RoutineHandle& other);
    RoutineHandle& operator=(const RoutineHandle& other);
    // Moving copies: the moved-from handle keeps naming the routine, as a reference would.
    RoutineHandle(RoutineHandle&& other) noexcept : RoutineHandle(static_cast<const RoutineHandle&>(other)) {}
    RoutineHandle& operator=(RoutineHandle&& other) noexcept {
        return *this = static_cast<const RoutineHandle&>(other);
    }
    ~RoutineHandle();

    bool empty() const { return !mSet; }
    explicit operator bool() const { return mSet; }
    bool IsRunning() const { return mScheduler != nullptr; }
    void Clear();
    // Handles of the same start are equal, whether the routine still runs or not.
    bool operator==(const RoutineHandle& o) const {
        return mSet == o.mSet && (!mSet || (mSerial == o.mSerial && mIndex == o.mIndex));
    }

private:
    friend class RoutineScheduler;

    RoutineScheduler* mScheduler = nullptr; // set while the routine runs
    RoutineHandle* mPrev = nullptr;         // the scheduler's list of handles to this routine
    RoutineHandle* mNext = nullptr;
    uint32_t mIndex = 0;  // the routine's record
    uint32_t mSerial = 0; // which start of that record, unique in the process
    bool mSet = false;
};

} // namespace eng
