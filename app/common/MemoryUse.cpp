/*
 * Reads the process's present memory use from the allocator and from the kernel, giving 0 where a
 * figure cannot be had.
 */
#include "app/common/MemoryUse.hpp"

#include <cstdio>

#if defined(__SANITIZE_ADDRESS__)
#define VANTOR_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VANTOR_ASAN 1
#endif
#endif

#if defined(VANTOR_ASAN)
// The sanitizer runtime's own count (declared here: not every compiler ships the header).
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#elif defined(__GLIBC__)
#include <malloc.h>
#endif

#include <unistd.h>

size_t MemoryUse::HeapBytes() {
#if defined(VANTOR_ASAN)
    return __sanitizer_get_current_allocated_bytes();
#elif defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 33))
    const struct mallinfo2 m = mallinfo2();
    // Large blocks that malloc maps directly are counted in hblkhd and not in uordblks, so both
    // are needed.
    return m.uordblks + m.hblkhd;
#else
    return 0;
#endif
}

size_t MemoryUse::ResidentBytes() {
    std::FILE* f = std::fopen("/proc/self/statm", "r");
    if (!f) return 0;
    unsigned long size = 0, resident = 0;
    const int read = std::fscanf(f, "%lu %lu", &size, &resident);
    std::fclose(f);
    // statm counts in pages: 5000 resident pages of 4096 bytes make 20480000 bytes.
    return read == 2 ? resident * static_cast<size_t>(sysconf(_SC_PAGESIZE)) : 0;
}
