// How much memory the process uses now: the heap in use (the sanitizer's count under
// AddressSanitizer, whose own quarantine would make the resident size meaningless) and the resident
// size. For soak runs that check memory stays flat.
#pragma once

#include <cstddef>

class MemoryUse {
public:
    static size_t HeapBytes();
    static size_t ResidentBytes();
};
