/*
 * Replaces the program's global operator new and delete with versions that count and then use the
 * C heap. The new forms go through Allocate or AllocateAligned and the delete forms through
 * Release, so the two totals are kept in just three places. Both totals only grow; a caller reads
 * one before and after a stretch of work and subtracts. Direct calls to malloc are not counted.
 */
#include "AllocationCounter.hpp"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
// Constant-initialized, so allocations made by other files' static constructors are counted
// correctly. Relaxed order is enough, because the totals guard no other data.
std::atomic<uint64_t> gAllocations{0};
std::atomic<uint64_t> gFrees{0};

// Counts the request before it is known to succeed. A size of 0 becomes 1, since operator new must
// not return null for an empty request.
void* Allocate(std::size_t size) {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size ? size : 1);
}

// A request for 100 bytes at alignment 64 is rounded up to (100 + 63) / 64 * 64 = 128.
void* AllocateAligned(std::size_t size, std::align_val_t alignment) {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    const std::size_t a = static_cast<std::size_t>(alignment);
    // aligned_alloc wants a size that is a multiple of the alignment.
    return std::aligned_alloc(a, (size + a - 1) / a * a);
}

// Deleting null is legal and does nothing, so it is not counted. Memory from malloc and
// aligned_alloc alike goes back through free.
void Release(void* p) {
    if (!p) return;
    gFrees.fetch_add(1, std::memory_order_relaxed);
    std::free(p);
}
} // namespace

namespace bench {
uint64_t AllocationCounter::Allocations() {
    return gAllocations.load(std::memory_order_relaxed);
}
uint64_t AllocationCounter::Frees() {
    return gFrees.load(std::memory_order_relaxed);
}
} // namespace bench

// The throwing forms turn a null result into bad_alloc; the nothrow forms below return the null
// itself.
void* operator new(std::size_t size) {
    if (void* p = Allocate(size)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    if (void* p = Allocate(size)) return p;
    throw std::bad_alloc();
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return Allocate(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return Allocate(size);
}
void* operator new(std::size_t size, std::align_val_t a) {
    if (void* p = AllocateAligned(size, a)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size, std::align_val_t a) {
    if (void* p = AllocateAligned(size, a)) return p;
    throw std::bad_alloc();
}
void* operator new(std::size_t size, std::align_val_t a, const std::nothrow_t&) noexcept {
    return AllocateAligned(size, a);
}
void* operator new[](std::size_t size, std::align_val_t a, const std::nothrow_t&) noexcept {
    return AllocateAligned(size, a);
}

// Size and alignment arguments are ignored in the delete forms, as free needs only the pointer.
void operator delete(void* p) noexcept {
    Release(p);
}
void operator delete[](void* p) noexcept {
    Release(p);
}
void operator delete(void* p, std::size_t) noexcept {
    Release(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    Release(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    Release(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    Release(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
    Release(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    Release(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    Release(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
    Release(p);
}
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept {
    Release(p);
}
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept {
    Release(p);
}
