#include "engine/core/FramePool.hpp"

#include <new>
#include <vector>

namespace eng {
namespace {
constexpr size_t kMinShift = 6; // 64 bytes
constexpr size_t kClasses = 7;  // up to 4096 bytes
constexpr size_t kBlocksPerChunk = 32;

struct FreeBlock {
    FreeBlock* next;
};
struct PoolState {
    FreeBlock* heads[kClasses]{};
    std::vector<char*> chunks;
    size_t inUse = 0;
    size_t heapAllocations = 0;
    // A world's thread ends after its world: its chunks go with it. Should a frame still be out
    // (a routine outliving its thread's scene), the chunks stay rather than pull memory from under it.
    ~PoolState() {
        if (inUse != 0) return;
        for (char* c : chunks) ::operator delete(c);
    }
};
PoolState& State() {
    // One per thread: a routine lives and dies on its world's thread.
    thread_local PoolState s;
    return s;
}
int ClassOf(size_t size) {
    size_t cap = size_t(1) << kMinShift;
    for (size_t c = 0; c < kClasses; ++c, cap <<= 1)
        if (size <= cap) return static_cast<int>(c);
    return -1;
}
} // namespace

void* FramePool::Allocate(size_t size) {
    PoolState& s = State();
    ++s.inUse;
    int c = kPooled ? ClassOf(size) : -1;
    if (c < 0) {
        ++s.heapAllocations;
        return ::operator new(size);
    }
    if (!s.heads[c]) {
        // Chunks are never returned: the pool only grows to the peak number of live routines.
        size_t blockSize = size_t(1) << (kMinShift + c);
        char* chunk = static_cast<char*>(::operator new(blockSize* kBlocksPerChunk));
        s.chunks.push_back(chunk);
        ++s.heapAllocations;
        for (size_t i = 0; i < kBlocksPerChunk; ++i) {
            auto* b = reinterpret_cast<FreeBlock*>(chunk + i * blockSize);
            b->next = s.heads[c];
            s.heads[c] = b;
        }
    }
    FreeBlock* b = s.heads[c];
    s.heads[c] = b->next;
    return b;
}

void FramePool::Free(void* block, size_t size) {
    if (!block) return;
    PoolState& s = State();
    --s.inUse;
    int c = kPooled ? ClassOf(size) : -1;
    if (c < 0) {
        ::operator delete(block);
        return;
    }
    auto* b = static_cast<FreeBlock*>(block);
    b->next = s.heads[c];
    s.heads[c] = b;
}

void FramePool::Reserve(size_t size, size_t count) {
    if (!kPooled) return;
    // Taking the blocks and giving them back leaves them on the free list.
    std::vector<void*> blocks;
    blocks.reserve(count);
    for (size_t i = 0; i < count; ++i) blocks.push_back(Allocate(size));
    for (void* b : blocks) Free(b, size);
}

size_t FramePool::BlocksInUse() {
    return State().inUse;
}
size_t FramePool::HeapAllocations() {
    return State().heapAllocations;
}

} // namespace eng
