// Frame times of a long run in fixed log-spaced buckets: percentiles of an hour of frames without
// keeping a time per frame, and nothing allocated after construction.
#pragma once

#include <array>
#include <cstdint>

class FrameTimes {
public:
    void Add(double ms);
    // The time below which `percent` of the frames took, to the bucket's width (about 2%).
    double Percentile(double percent) const;
    double Max() const { return mMax; }
    double Mean() const { return mCount ? mTotal / static_cast<double>(mCount) : 0; }
    int64_t Count() const { return mCount; }
    void Merge(const FrameTimes& other);

    // This thread's processor time in ms: the game's own work, without the time the machine gave
    // to other programs (which a wall clock counts, and which makes most of a slowest frame).
    // Where the platform has no such clock (the browser build), the wall clock stands in.
    static double ThreadCpuMs();
    static bool HasThreadClock();

private:
    // 1 microsecond to 10 s, 100 buckets a decade; below and above go to the end buckets.
    static constexpr int kPerDecade = 100;
    static constexpr int kDecades = 7;
    static constexpr double kLowestMs = 0.001;
    std::array<int64_t, kPerDecade * kDecades> mBuckets{};
    int64_t mCount = 0;
    double mTotal = 0, mMax = 0;
};
