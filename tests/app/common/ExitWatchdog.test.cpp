// A program stuck on its way out ends with the code it had; one that gets out in time is left alone.
#include "app/common/ExitWatchdog.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <thread>

#include "engine/core/Log.hpp"

namespace {
using namespace std::chrono_literals;

TEST(ExitWatchdog, AWayOutThatHangsEndsWithTheProgramsCode) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            eng::Log::SetConsoleLevel(eng::LogLevel::Warning);
            ExitWatchdog watchdog;
            watchdog.Arm(3, 50ms);
            std::this_thread::sleep_for(30s); // a teardown that never returns
        },
        ::testing::ExitedWithCode(3), "the way out took over 50 ms");
}

TEST(ExitWatchdog, AWayOutInTimeIsLeftAlone) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            {
                ExitWatchdog watchdog;
                watchdog.Arm(3, 200ms);
                std::this_thread::sleep_for(20ms);
            }                                   // out in time
            std::this_thread::sleep_for(400ms); // long past the limit: nothing may fire now
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}

} // namespace
