// A queue of actions of which one runs per frame, to spread heavy set-up work over frames.
#pragma once

#include <deque>
#include <functional>

#include "game/core/Singleton.hpp"

class MultiTaskingManager : public Singleton<MultiTaskingManager> {
public:
    using Task = std::function<void()>;
    static void AddTask(Task tAction) { mTotalTaskList.push_back(std::move(tAction)); }
    static size_t PendingCount() { return mTotalTaskList.size(); }
    static void ResetStatics() {
        mTotalTaskList.clear();
        Singleton<MultiTaskingManager>::ResetStatics();
    }

    void Update() override;

private:
    static inline thread_local std::deque<Task> mTotalTaskList;
};
