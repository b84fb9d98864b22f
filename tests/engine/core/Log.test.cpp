#include "engine/core/Log.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <stdlib.h>
#include <sys/stat.h>

namespace eng {
namespace {
namespace fs = std::filesystem;

// A log file opened after the run has started (the profile folder is known only then) still holds
// what the console showed before it: the file a player sends in is the whole story.
TEST(LogFile, TheFirstFileOpenedGetsTheLinesWrittenBeforeIt) {
    char pattern[] = "/tmp/vantor-log-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const fs::path dir = pattern;
    Log::Error("before the file: profile kept aside");
    EXPECT_FALSE(Log::OpenFile((dir / "missing-folder" / "vantor.log").string()))
        << "a file that cannot be made is reported, and the early lines wait for one that can";
    ASSERT_EQ(mkfifo((dir / "pipe.log").c_str(), 0644), 0);
    EXPECT_FALSE(Log::OpenFile((dir / "pipe.log").string())) << "a named pipe is refused, without hanging";
    ASSERT_TRUE(Log::OpenFile((dir / "vantor.log").string()));
    Log::Info("after the file");
    Log::OpenFile("");
    Log::Info("after closing");

    std::ifstream in(dir / "vantor.log");
    std::stringstream text;
    text << in.rdbuf();
    const std::string s = text.str();
    const size_t before = s.find("[error] before the file: profile kept aside\n");
    const size_t failed = s.find("[warning] Log: cannot open");
    const size_t after = s.find("[info] after the file\n");
    EXPECT_NE(before, std::string::npos) << s;
    EXPECT_NE(failed, std::string::npos) << s;
    EXPECT_NE(after, std::string::npos) << s;
    EXPECT_LT(before, after);
    EXPECT_EQ(s.find("after closing"), std::string::npos);
    fs::remove_all(dir);
}

} // namespace
} // namespace eng
