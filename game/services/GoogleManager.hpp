// The games services: sign-in, achievements and the best-score leaderboard, over whatever
// platform client the scene gives it. Reports are made only while the player is signed in; one
// that fails, or is earned while signed out, is kept in the profile and sent after the next
// successful sign-in, together with everything the saved profile already earns.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "game/core/Singleton.hpp"
#include "game/services/GamesServicesClient.hpp"
#include "game/services/MainLoopQueue.hpp"

class GoogleManager : public Singleton<GoogleManager> {
public:
    // The wrapper's own copy of being signed in.
    bool bLogin = false;
    GamesServicesClient* mClient = nullptr; // set by the scene before the first frame

    // Profile keys of the reports still to be sent: keys joined by commas, and a score.
    static constexpr const char* kPendingKey = "GS_PendingAchievements";
    static constexpr const char* kPendingScoreKey = "GS_PendingScore";

    void Awake() override;
    void Update() override;

    static void GoogleLogin();
    static void Option_GoogleLogin(std::function<void()> tAction_Success, std::function<void()> tAction_Fail);
    static void Option_GoogleLogout(std::function<void()> tAction_Fail);
    static void Show_Achievements();
    static void Show_Leaderboard();
    static void Show_Leaderboard_ID(const std::string& tKey);
    // `tKey` is a games-service key (GS_ID_nn); the platform id behind it comes from the settings.
    static void Active_Achievements(const std::string& tKey);
    static void Input_LeaderboardData(const std::string& tKey, int64_t tValue);
    void LoginCallBack(bool tResult);

    // What the game's flows call: reported now while signed in, otherwise kept for the next sign-in.
    static void Unlock(const std::string& tKey);
    static void SubmitScore(const std::string& tKey, int64_t tValue);

    // Reports the platform confirmed in this run.
    static bool IsUnlocked(const std::string& tKey);
    static int64_t LeaderboardBest(const std::string& tKey);
    static void ResetStatics();

private:
    static std::string PlatformId(const std::string& tKey);
    // Runs on the main loop whatever thread the client answers on.
    std::function<void(bool)> OnMainLoop(std::function<void(bool)> tThen);
    void SignedIn();
    static void ShowScreen(const char* tOperation, void (*tShow)(GamesServicesClient&));
    static void Keep(const std::string& tKey);
    static void Forget(const std::string& tKey);
    static void KeepScore(int64_t tValue);

    std::shared_ptr<MainLoopQueue> mEvents = std::make_shared<MainLoopQueue>();
    static inline thread_local std::vector<std::string> sConfirmed;
    static inline thread_local int64_t sBest = 0;
};
