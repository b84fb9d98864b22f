// Work handed to the game's main loop from wherever a platform's callback runs: posted from any
// thread, run in the order posted when the owner drains it during its frame step.
#pragma once

#include <functional>
#include <mutex>
#include <vector>

class MainLoopQueue {
public:
    void Post(std::function<void()> tWork) {
        std::lock_guard<std::mutex> lock(mMutex);
        mPending.push_back(std::move(tWork));
    }
    // Runs what was posted before this call; work posted while it runs waits for the next drain.
    void Drain() {
        {
            std::lock_guard<std::mutex> lock(mMutex);
            if (mPending.empty()) return;
            mRunning.swap(mPending);
        }
        for (auto& work : mRunning) work();
        mRunning.clear();
    }
    bool empty() const {
        std::lock_guard<std::mutex> lock(mMutex);
        return mPending.empty();
    }

private:
    mutable std::mutex mMutex;
    std::vector<std::function<void()>> mPending, mRunning;
};
