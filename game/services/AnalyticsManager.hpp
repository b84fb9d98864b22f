// Analytics events. Recorded in memory for tests; the file sinks plug in here.
#pragma once

#include <string>
#include <vector>

#include "game/core/Singleton.hpp"

class AnalyticsManager : public Singleton<AnalyticsManager> {
public:
    struct Event {
        std::string category, label;
        int value;
    };
    static void CustomEvent(const std::string& tCategory, const std::string& tLabel, int tValue) {
        mRecorded.push_back({tCategory, tLabel, tValue});
        if (mRecorded.size() > 4096) mRecorded.erase(mRecorded.begin(), mRecorded.begin() + 2048);
    }
    static inline thread_local std::vector<Event> mRecorded;
    static void ResetStatics() {
        mRecorded.clear();
        Singleton<AnalyticsManager>::ResetStatics();
    }
};
