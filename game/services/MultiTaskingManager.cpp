/*
 * Runs the oldest queued task, at most one per Update.
 */
#include "game/services/MultiTaskingManager.hpp"

void MultiTaskingManager::Update() {
    if (mTotalTaskList.empty()) return;
    // Taken off the queue before it runs, so the task may add others.
    Task t = std::move(mTotalTaskList.front());
    mTotalTaskList.pop_front();
    if (t) t();
}
