// Test entry: every test starts from the engine's initial static state.
#include <gtest/gtest.h>

#include "engine/core/Log.hpp"

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    eng::Log::SetConsoleLevel(eng::LogLevel::Error);
    return RUN_ALL_TESTS();
}
