#include "engine/core/FramePool.hpp"

#include <gtest/gtest.h>

namespace {

// With the sanitizer, a routine frame written after its routine ended is reported at once;
// from the pool's free list it would go unnoticed.
TEST(FramePoolTest, UnderTheSanitizerAFrameUsedAfterItsEndIsCaught) {
    if (eng::FramePool::kPooled) GTEST_SKIP() << "pooled frames: only the sanitizer build can see this";
    EXPECT_DEATH(
        {
            auto* frame = static_cast<volatile char*>(eng::FramePool::Allocate(200));
            eng::FramePool::Free(const_cast<char*>(frame), 200);
            frame[8] = 1;
        },
        "heap-use-after-free");
}

} // namespace
