/*
 * Counts frame times in a logarithmic histogram and reads percentiles back by walking it from the
 * fastest bucket up. Count, total and maximum are kept beside the buckets, so the mean and maximum
 * do not suffer from bucket width. A separate pair of functions reads the thread's processor
 * clock.
 */
#include "app/common/FrameTimes.hpp"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>

void FrameTimes::Add(double ms) {
    // The guard keeps zero and negative times away from the logarithm; they land in bucket 0. 16
    // ms gives log10(16000) = 4.204, so bucket 420.
    const double decades = ms > kLowestMs ? std::log10(ms / kLowestMs) : 0;
    const int bucket =
        std::clamp(static_cast<int>(decades * kPerDecade), 0, static_cast<int>(mBuckets.size()) - 1);
    ++mBuckets[static_cast<size_t>(bucket)];
    ++mCount;
    mTotal += ms;
    mMax = std::max(mMax, ms);
}

double FrameTimes::Percentile(double percent) const {
    if (mCount == 0) return 0;
    const double wanted = std::clamp(percent, 0.0, 100.0) / 100.0 * static_cast<double>(mCount);
    int64_t seen = 0;
    for (size_t i = 0; i < mBuckets.size(); ++i) {
        seen += mBuckets[i];
        // With 200 frames, 99 percent wants 198, and the first bucket to bring the running count
        // there answers. At 0 percent, the second test skips empty leading buckets.
        if (static_cast<double>(seen) >= wanted && seen > 0)
            // The bucket's upper edge, but never above the slowest frame itself.
            return std::min(mMax, kLowestMs * std::pow(10.0, static_cast<double>(i + 1) / kPerDecade));
    }
    return mMax;
}

void FrameTimes::Merge(const FrameTimes& other) {
    for (size_t i = 0; i < mBuckets.size(); ++i) mBuckets[i] += other.mBuckets[i];
    mCount += other.mCount;
    mTotal += other.mTotal;
    mMax = std::max(mMax, other.mMax);
}

#if defined(CLOCK_THREAD_CPUTIME_ID) && !defined(__EMSCRIPTEN__)
#define VANTOR_THREAD_CLOCK 1
#endif

bool FrameTimes::HasThreadClock() {
#if defined(VANTOR_THREAD_CLOCK)
    return true;
#else
    return false;
#endif
}

double FrameTimes::ThreadCpuMs() {
#if defined(VANTOR_THREAD_CLOCK)
    timespec t{};
    if (clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t) == 0)
        return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
#endif
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}
