// Size-class free lists for coroutine frames: after warm-up, starting a routine takes a block
// from a list instead of the general heap.
#pragma once

#include <cstddef>

namespace eng {

class FramePool {
public:
    static void* Allocate(size_t size);
    static void Free(void* block, size_t size);
    // Makes sure `count` blocks of `size` bytes can be handed out without the general heap.
    static void Reserve(size_t size, size_t count);
    static size_t BlocksInUse();
    static size_t HeapAllocations(); // blocks ever taken from the general heap
};

} // namespace eng
