// What the game asks of its games-services platform: the signed-in player, achievements reported
// at 100 %, scores on a leaderboard and the platform's own screens for both. A platform may answer
// on any thread; GoogleManager takes every answer to the main loop.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

class GamesServicesClient {
public:
    virtual ~GamesServicesClient() = default;
    // With the default configuration; `debugLog` has the client log what it does.
    virtual void Initialize(bool tDebugLog) = 0;
    virtual bool IsAuthenticated() const = 0;
    virtual void Authenticate(std::function<void(bool)> tDone) = 0;
    virtual void SignOut() = 0;
    virtual std::string LocalUserName() const = 0;
    virtual void ShowAchievementsUI() = 0;
    // Every leaderboard, or the one of `tLeaderboardId`.
    virtual void ShowLeaderboardUI(const std::string& tLeaderboardId = {}) = 0;
    virtual void ReportProgress(const std::string& tAchievementId, double tPercent,
                                std::function<void(bool)> tDone) = 0;
    virtual void ReportScore(int64_t tValue, const std::string& tLeaderboardId,
                             std::function<void(bool)> tDone) = 0;
};
