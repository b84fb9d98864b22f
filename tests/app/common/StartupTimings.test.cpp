#include "app/common/StartupTimings.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <string>

namespace {

std::string Report(StartupTimings& t) {
    std::FILE* f = std::tmpfile();
    t.Mark("window");
    t.FirstFrame(f);
    std::rewind(f);
    std::string text(4096, '\0');
    text.resize(std::fread(text.data(), 1, text.size(), f));
    std::fclose(f);
    return text;
}

// The figure players feel counts from the exec: the time this process ran before main (loading
// its libraries; here, also the test runner's own start) is its first phase.
TEST(StartupTimingsTest, CountsFromTheExecNotFromMain) {
    timespec cpu{};
    ASSERT_EQ(clock_gettime(CLOCK_THREAD_CPUTIME_ID, &cpu), 0);
    const auto ranFor = std::chrono::seconds(cpu.tv_sec) + std::chrono::nanoseconds(cpu.tv_nsec);
    const StartupTimings::Clock::duration before = StartupTimings::BeforeMain();
    EXPECT_GE(before, ranFor) << "at least the processor time this thread has had";
    EXPECT_LT(before, std::chrono::seconds(10));

    StartupTimings fromExec;
    const std::string text = Report(fromExec);
    EXPECT_EQ(text.rfind("  before main", 0), 0u) << text;
    EXPECT_NE(text.find("first frame: "), std::string::npos) << text;
    const double ranForMs = std::chrono::duration<double, std::milli>(ranFor).count();
    EXPECT_GE(fromExec.Elapsed(), ranForMs);

    StartupTimings fromNow(StartupTimings::Clock::now());
    EXPECT_EQ(Report(fromNow).find("before main"), std::string::npos) << "a given start is kept";
}

} // namespace
