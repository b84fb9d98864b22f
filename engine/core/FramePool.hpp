// Size-class free lists for coroutine frames: after warm-up, starting a routine takes a block
// from a list instead of the general heap. Under AddressSanitizer every frame comes straight from
// operator new instead, so that a routine touched after its end is caught where it happens.
#pragma once

#include <cstddef>

#if defined(__SANITIZE_ADDRESS__)
#define VANTOR_FRAMES_FROM_HEAP 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VANTOR_FRAMES_FROM_HEAP 1
#endif
#endif

namespace eng {

class FramePool {
public:
#ifdef VANTOR_FRAMES_FROM_HEAP
    static constexpr bool kPooled = false;
#else
    static constexpr bool kPooled = true;
#endif

    static void* Allocate(size_t size);
    static void Free(void* block, size_t size);
    // Makes sure `count` blocks of `size` bytes can be handed out without the general heap.
    static void Reserve(size_t size, size_t count);
    static size_t BlocksInUse();
    static size_t HeapAllocations(); // blocks ever taken from the general heap
};

} // namespace eng
