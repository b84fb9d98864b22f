// The games service: sign-in, achievements and the best-score leaderboard. Achievements are kept
// here until the local games-service client plugs in.
#pragma once

#include <algorithm>
#include <map>
#include <set>
#include <string>

#include "game/core/Singleton.hpp"

class GoogleManager : public Singleton<GoogleManager> {
public:
    static void Active_Achievements(const std::string& tId) { mUnlocked.insert(tId); }
    static void Input_LeaderboardData(const std::string& tId, int tScore) {
        mBest[tId] = std::max(mBest[tId], tScore);
    }
    static int LeaderboardBest(const std::string& tId) { return mBest.count(tId) ? mBest[tId] : 0; }
    static bool IsUnlocked(const std::string& tId) { return mUnlocked.count(tId) != 0; }
    static void ResetStatics() {
        mUnlocked.clear();
        mBest.clear();
        Singleton<GoogleManager>::ResetStatics();
    }

private:
    static inline thread_local std::set<std::string> mUnlocked;
    static inline thread_local std::map<std::string, int> mBest;
};
