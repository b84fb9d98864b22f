// Counts every call of the global operator new in the benchmark program, so a benchmark can prove
// that a steady-state frame takes nothing from the general heap.
#pragma once

#include <cstdint>

namespace bench {

class AllocationCounter {
public:
    // Allocations since the program started (every form of operator new, arrays and aligned included).
    static uint64_t Allocations();
    static uint64_t Frees();
};

} // namespace bench
