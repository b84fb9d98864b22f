// The last few seconds of a program that has finished its work: once what the player would lose is
// saved, the way out only tears down what the system frees anyway. A driver that hangs there (Mesa's
// software GL in its EGL teardown has been seen to) must not keep a finished program running, so
// past a limit the watchdog ends the process at once with the exit code it already had.
#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

class ExitWatchdog {
public:
    ExitWatchdog() = default;
    ~ExitWatchdog() { Disarm(); }
    ExitWatchdog(const ExitWatchdog&) = delete;
    ExitWatchdog& operator=(const ExitWatchdog&) = delete;

    // From now on the process has `limit` to reach Disarm (or this object's end); past it, it ends
    // with `code` after one line on stderr and in the log. Arming again is ignored.
    void Arm(int code, std::chrono::milliseconds limit);
    // The way out is done: the watchdog stops waiting.
    void Disarm();

private:
    std::mutex mMutex;
    std::condition_variable mDone;
    bool mDisarmed = false;
    std::thread mThread;
};
