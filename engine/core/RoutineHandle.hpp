// The handle of a started routine. It behaves like a nullable reference: it stays non-empty
// until the code clears it, whether or not the routine still runs; IsRunning() tells which.
#pragma once

#include <cstdint>

namespace eng {

class RoutineHandle {
public:
    RoutineHandle() = default;
    RoutineHandle(uint32_t index, uint32_t generation) : mIndex(index), mGeneration(generation), mSet(true) {}

    bool empty() const { return !mSet; }
    explicit operator bool() const { return mSet; }
    bool IsRunning() const;
    void Clear() { *this = RoutineHandle(); }
    bool operator==(const RoutineHandle&) const = default;

    uint32_t index() const { return mIndex; }
    uint32_t generation() const { return mGeneration; }

private:
    uint32_t mIndex = 0;
    uint32_t mGeneration = 0;
    bool mSet = false;
};

} // namespace eng
