// The game state record (static, one per run) and the flow of play: start-up, the battle world
// that never stops, entering and leaving a game, and the ranking board.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.hpp"
#include "engine/core/RoutineHandle.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Wait.hpp"
#include "game/core/FlightTypes.hpp"
#include "game/core/Singleton.hpp"

namespace eng {
class TextLabel;
}
class FlightObjectControl;
class Flight_User;

class GameManager : public Singleton<GameManager> {
public:
    // --- the game state record ---
    static inline thread_local float mTimeScale = 1.0f;
    static inline thread_local bool mIsInGamePlaying = false;
    static inline thread_local int mActor_FlightType = 0;
    static inline thread_local std::string mUser_NickName;
    static inline thread_local int mActor_UseSpecialCount = 0;
    static inline thread_local bool mUse_Joystick = false;
    static inline thread_local bool mIsSound_On = true;
    static inline thread_local bool mIsControl_Right = false;
    static inline thread_local bool mIsMiniMap_On = true;
    // Options our players asked for besides those three: a joystick whose base jumps under the
    // thumb, a gentler camera shake, and a palette that tells sides apart without relying on hue.
    static inline thread_local bool mIsJoystick_Floating = false;
    static inline thread_local bool mIsShake_Reduced = false;
    static inline thread_local bool mIsColorBlind = false;
    static inline thread_local bool mIsGoogleLogin = false;
    static inline thread_local int mUser_Coin = 0;
    static inline thread_local int mUser_BestScore = 0;
    static inline thread_local int mUser_BestKill = 0;
    static inline thread_local int mUser_TotalKill = 0;
    static inline thread_local int mUser_TotalScore = 0;
    static inline thread_local bool mIsKorean = false;
    static inline thread_local std::array<bool, kFlightTypeCount> mUser_FlightOpen{};
    static inline thread_local int mReviewClear = 0;
    static inline thread_local int mThisTimeReviewPop = 0;
    static inline thread_local std::string mExitDataTime;
    static inline thread_local float mFreeCoinTimer = 0;
    static inline thread_local int mIsReadyFreeCoin = 0;
    static inline thread_local float mUserGamePlayTime = 0;
    static inline thread_local eng::RoutineHandle mUserGamePlayTimer;
    static inline thread_local std::array<eng::Ref<FlightObjectControl>, 5> Rank{};
    static inline thread_local std::vector<eng::Ref<FlightObjectControl>> mUserList;
    static inline thread_local eng::Ref<Flight_User> mPlayerData;
    static inline thread_local int mMainFlightType = 0;
    static inline thread_local int mMyRanking = 0;
    static inline thread_local int mRankTopScore = 0;
    static inline thread_local int mContinueCount = 0;
    static inline thread_local bool mIsActive_GiveUpPopUp = false;
    static inline thread_local bool mIsActive_Continue = false;
    static inline thread_local int mOpenCount_Main = 0;
    static inline thread_local bool mIsPause = false;

    // Frame time of the game world: every motion and cool-down runs on it.
    static float mGameDeltaTime() { return eng::Time::deltaTime * mTimeScale; }
    static void ResetStatics();

    eng::Wait mRankRefresh_Delay{2.0f};
    eng::Wait mSpawnDelay{0.1f};

    void Awake() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

    static void StartGame();
    void InGame_Spawn();
    eng::Routine AI_SpawnTimer();
    eng::Routine RankRefresh_Timer();
    void InitInGame();
    void User_InGameSpawn();
    static eng::Routine GamePlayTimer();
    void StopUserGamePlayTimer();
    void DeleteUser_InGame();
    void SetUser_NickName(const eng::TextLabel& tText);
    void Btn_SoundPlay();

    // Ranking board.
    void InitRankRefresh();
    void RankRefresh();
    void RankSetDisplay(int tNum, bool mIsMyRank);
    static int ScoreCompare(const FlightObjectControl& tX, const FlightObjectControl& tY);
    static std::string ScoreToString(int tScore);

    // Skill points: button k spends one point on stat k, up to kTopSkillLevel.
    void SkillUP(int k);
    void SkillUP_Btn_0() { SkillUP(0); }
    void SkillUP_Btn_1() { SkillUP(1); }
    void SkillUP_Btn_2() { SkillUP(2); }
    void SkillUP_Btn_3() { SkillUP(3); }
    void SkillUP_Btn_4() { SkillUP(4); }
    void SkillUP_Btn_5() { SkillUP(5); }
    void SkillUP_Btn_6() { SkillUP(6); }
    void SkillUP_Btn_7() { SkillUP(7); }

    // Wallet. It holds 0 to kMaxCoin coins: adding past the top stays at the top and a spend
    // larger than the wallet leaves it empty, so no amount wraps to a debt.
    static constexpr int kMaxCoin = 999'999'999;
    static bool IsCheckCoin(int tCoin);
    static void SetChangeUser_Coin(int tCoin);
    // Writes the wallet into every label that shows it.
    static void ShowUserCoin();

    // Saved profile, key by key and whole.
    static void SaveData();
    static void LoadData();
    static void SaveData_Coin();
    static void SaveData_TotalKill();
    static void SaveData_TotalScore();
    static void SaveData_LastNickName();
    static void SaveData_FlightOpen();
    static void SaveData_Option();
    static void SaveData_BestScore();
    static void SaveData_BestKill();
    static void SaveData_UserReview();
    static void SaveData_ExitDataTime();
    static void SaveData_FreeCoinTimer();
    static void SaveData_ReadyFreeCoin();
    static void LoadData_FlightOpen();
    static void LoadData_Option();
    // The palette option as the profile holds it, for what is painted before the game loads.
    static bool StoredColorBlind();
    static void LoadData_UserCoin();
    static void LoadData_LastNickName();
    static void LoadData_BestKill();
    static void LoadData_BestScore();
    static void LoadData_TotalKill();
    static void LoadData_Review();
    static void LoadData_ExitDataTime();
    static void LoadData_FreeCoinTimer();
    static void LoadData_ReadyFreeCoin();
    static void LoadData_TotalScore();

    // Nicknames are at most this many characters: two of the longest nickname words.
    static constexpr size_t kNickNameLimit = 24;
    // What the player typed as a nickname the game can show and store: valid UTF-8 without
    // control characters or outer spaces, at most kNickNameLimit characters.
    static std::string CleanNickName(std::string_view tText);

    // Reports every achievement the saved profile already earns (kill totals, open types).
    static void LoginAcheiveCheck();

    // Local date and time to the second, in the one text form the profile uses.
    static std::string NowText();

    // How many computer aircraft the world keeps; the simulation and benchmarks raise it.
    static inline thread_local int mAICount = 25;

private:
    void RankAndDraw(bool refresh);
    void AndroidCheck();
};
