/*
 * Waits out a deadline on a second thread, which is either woken by Disarm through the shared flag
 * and joined, or ends the process itself.
 */
#include "app/common/ExitWatchdog.hpp"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/core/Log.hpp"

void ExitWatchdog::Arm(int code, std::chrono::milliseconds limit) {
    if (mThread.joinable()) return;
    mThread = std::thread([this, code, limit] {
        std::unique_lock lock(mMutex);
        if (mDone.wait_for(lock, limit, [this] { return mDisarmed; })) return;
        eng::Log::Warning("vantor: the way out took over " + std::to_string(limit.count()) +
                          " ms (a driver's teardown); ending now with exit code " + std::to_string(code));
        // _Exit runs no destructors or atexit handlers and need not flush stdio, so buffered
        // output goes out first.
        std::fflush(nullptr);
        std::_Exit(code);
    });
}

void ExitWatchdog::Disarm() {
    {
        std::lock_guard lock(mMutex);
        mDisarmed = true;
    }
    mDone.notify_all();
    if (mThread.joinable()) mThread.join();
}
