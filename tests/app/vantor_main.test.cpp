// The game program as the system ends it: SIGTERM to an off-screen run whose screenshot is still far
// off ends it within seconds, and it saves the profile on the way out as a real window's quit does.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

std::string ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(VantorGame, SigtermEndsAnOffscreenRunPromptlyAndSavesTheProfile) {
#ifndef VANTOR_GAME_PATH
    GTEST_SKIP() << "the game is built without its window here";
#else
    std::string pattern = (fs::temp_directory_path() / "vantor-term-XXXXXX").string();
    ASSERT_TRUE(::mkdtemp(pattern.data()));
    const fs::path folder = pattern;
    const std::string shot = (folder / "never.png").string();
    const pid_t game = ::fork();
    ASSERT_GE(game, 0);
    if (game == 0) {
        const int quiet = ::open("/dev/null", O_WRONLY);
        ::dup2(quiet, 1);
        ::dup2(quiet, 2);
        // In a sanitizer build the leak check at exit reports what Mesa's unloaded driver modules kept
        // (no frames of ours, at every exit of the program): this test is about the way out, not that.
        const char* asan = std::getenv("ASAN_OPTIONS");
        ::setenv("ASAN_OPTIONS", (std::string(asan ? asan : "") + ":detect_leaks=0").c_str(), 1);
        ::execl(VANTOR_GAME_PATH, "vantor", "--scene", "hangar", "--screenshot", shot.c_str(),
                "--screenshot-at", "600", "--profile", folder.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    const auto ended = [game](int& status) { return ::waitpid(game, &status, WNOHANG) == game; };
    int status = 0;
    bool gone = false;
    // Up once its start is in the analytics file (a sanitizer build on a small machine is slow).
    const fs::path analytics = folder / "analytics.jsonl";
    const auto upBy = Clock::now() + std::chrono::seconds(120);
    while (Clock::now() < upBy && !(gone = ended(status)) &&
           ReadAll(analytics).find("AppStart") == std::string::npos)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    ASSERT_FALSE(gone) << "the game ended on its own, status " << status;
    std::this_thread::sleep_for(std::chrono::milliseconds(500)); // a few frames into the run

    ASSERT_EQ(::kill(game, SIGTERM), 0);
    const auto byWhen = Clock::now() + std::chrono::seconds(20);
    while (Clock::now() < byWhen && !(gone = ended(status)))
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    if (!gone) {
        ::kill(game, SIGKILL);
        ::waitpid(game, &status, 0);
        FAIL() << "still running 20 s after SIGTERM";
    }
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
    EXPECT_NE(ReadAll(analytics).find("AppExit"), std::string::npos) << "it quit as a closed window does";
    EXPECT_NE(ReadAll(folder / "profile.json").find("\"User_ExitDataTime\""), std::string::npos);
    EXPECT_FALSE(fs::exists(shot));
    fs::remove_all(folder);
#endif
}

} // namespace
