/*
 * Checks the statistics of recorded frame times, their merging, and a thread clock that counts
 * processor time but not sleep.
 */
#include "app/common/FrameTimes.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace {

TEST(FrameTimes, PercentilesAndMaxOfAMixOfFastAndSlowFrames) {
    FrameTimes t;
    EXPECT_EQ(t.Percentile(99), 0);
    for (int i = 0; i < 985; ++i) t.Add(0.1);
    for (int i = 0; i < 10; ++i) t.Add(2.0);
    for (int i = 0; i < 5; ++i) t.Add(16.0);
    EXPECT_EQ(t.Count(), 1000);
    // In order of length the first 985 of the 1000 frames take 0.1 ms, so 98.5 percent still lands
    // on a fast one, while 99 percent is frame 990, a 2 ms one. Percentiles come from buckets,
    // hence the 3 percent tolerance.
    EXPECT_NEAR(t.Percentile(50), 0.1, 0.1 * 0.03);
    EXPECT_NEAR(t.Percentile(98.5), 0.1, 0.1 * 0.03);
    EXPECT_NEAR(t.Percentile(99), 2.0, 2.0 * 0.03);
    EXPECT_EQ(t.Percentile(100), 16.0) << "never above the slowest frame";
    EXPECT_EQ(t.Max(), 16.0);
    EXPECT_NEAR(t.Mean(), (985 * 0.1 + 10 * 2.0 + 5 * 16.0) / 1000, 1e-9);

    FrameTimes other;
    other.Add(40.0);
    other.Add(0.0); // below the lowest bucket: counted in the first
    t.Merge(other);
    EXPECT_EQ(t.Count(), 1002);
    EXPECT_EQ(t.Max(), 40.0);
    EXPECT_LT(t.Percentile(0.05), 0.01);
}

TEST(FrameTimes, ThreadTimeCountsWorkNotSleep) {
    const double c0 = FrameTimes::ThreadCpuMs();
    // volatile keeps the compiler from dropping a loop whose sum nobody reads.
    volatile double sink = 0;
    for (int i = 0; i < 20'000'000; ++i) sink = sink + i * 0.5;
    const double worked = FrameTimes::ThreadCpuMs() - c0;
    EXPECT_GT(worked, 1.0);
    const double c1 = FrameTimes::ThreadCpuMs();
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    EXPECT_LT(FrameTimes::ThreadCpuMs() - c1, 10.0) << "time spent off the processor is not the game's";
}

} // namespace
