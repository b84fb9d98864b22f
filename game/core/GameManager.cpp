/*
 * Runs a battle from start-up to exit and keeps the player's profile in static fields that the
 * rest of the game can read directly. Awake loads the profile, InGame_Spawn fills the world with
 * computer aircraft and starts the ranking cycle, InitInGame adds the player, and
 * DeleteUser_InGame takes the player out again while the world carries on. Spawned aircraft meet
 * in mUserList, which RankAndDraw prunes, sorts and copies into Rank before drawing the board.
 * Profile values travel between the static fields and the preference store through paired
 * SaveData_ and LoadData_ methods. Loading has to come before the first save, because SaveData
 * writes whatever the fields hold at that moment.
 */
#include "game/core/GameManager.hpp"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <ctime>

#include "engine/audio/AudioListener.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Random.hpp"
#include "engine/render/Utf8.hpp"
#include "engine/storage/PreferenceStore.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/TextLabel.hpp"
#include "game/aircraft/Flight_AI.hpp"
#include "game/aircraft/Flight_User.hpp"
#include "game/core/CachedManager.hpp"
#include "game/core/FlightStat.hpp"
#include "game/core/FlightTypes.hpp"
#include "game/core/FreeCoinTimerManager.hpp"
#include "game/core/GameSceneManager.hpp"
#include "game/core/LanguageScript.hpp"
#include "game/core/Visuals.hpp"
#include "game/core/WallClock.hpp"
#include "game/field/CoinObjectManager.hpp"
#include "game/services/AchievementTable.hpp"
#include "game/services/AnalyticsManager.hpp"
#include "game/services/AndroidBridge.hpp"
#include "game/services/GoogleManager.hpp"
#include "game/services/ObjectPool.hpp"
#include "game/services/SoundManager.hpp"

// The fields are static and outlive a GameManager object, so a new run has to set them back by
// hand. The values here repeat the initialisers in the class; a field added there, or a default
// changed there, needs the same change here.
void GameManager::ResetStatics() {
    mTimeScale = 1.0f;
    mIsInGamePlaying = false;
    mActor_FlightType = 0;
    mUser_NickName.clear();
    mActor_UseSpecialCount = 0;
    mUse_Joystick = false;
    mIsSound_On = true;
    mIsControl_Right = false;
    mIsMiniMap_On = true;
    mIsJoystick_Floating = mIsShake_Reduced = mIsColorBlind = false;
    mIsGoogleLogin = false;
    mUser_Coin = mUser_BestScore = mUser_BestKill = mUser_TotalKill = mUser_TotalScore = 0;
    mIsKorean = false;
    mUser_FlightOpen.fill(false);
    mReviewClear = mThisTimeReviewPop = 0;
    mExitDataTime.clear();
    mFreeCoinTimer = 0;
    mIsReadyFreeCoin = 0;
    mUserGamePlayTime = 0;
    mUserGamePlayTimer.Clear();
    Rank = {};
    mUserList.clear();
    mPlayerData.Reset();
    mMainFlightType = 0;
    mMyRanking = 0;
    mRankTopScore = 0;
    mContinueCount = 0;
    mIsActive_GiveUpPopUp = mIsActive_Continue = false;
    mOpenCount_Main = 0;
    mIsPause = false;
    mAICount = 25;
    Singleton<GameManager>::ResetStatics();
}

void GameManager::Awake() {
    eng::Time::targetFrameRate = 60;
    eng::Time::vSync = false;
    AndroidBridge::Call_SetHostActivity();
    AndroidCheck();
    // Must come before the listener is set below, because it fills mIsSound_On from the profile.
    LoadData();
    if (CachedManager* cm = CachedManager::instance())
        if (cm->Camera_AudioListener) cm->Camera_AudioListener->SetEnabled(mIsSound_On);
    AndroidBridge::SetNotification();
}

void GameManager::AndroidCheck() {
    // The language flag is set first because Set_Dialog takes it, and UIChange comes last so that
    // the labels are handled after the dialog language is chosen.
    mIsKorean = LanguageScript::IsKoreanLocale(AndroidBridge::GetLocale());
    LanguageScript::Set_NickName();
    LanguageScript::Set_Dialog(mIsKorean);
    if (CachedManager* cm = CachedManager::instance()) LanguageScript::UIChange(cm->mUIDialog);
}

// Nothing here remembers what was already reported, so each call passes on all the keys the table
// returns for the current totals and open types.
void GameManager::LoginAcheiveCheck() {
    for (const char* key : AchievementTable::EarnedByProfile(mUser_TotalKill, mUser_FlightOpen))
        GoogleManager::Active_Achievements(key);
}

void GameManager::StartGame() {
    if (GameManager* gm = instance()) gm->InGame_Spawn();
}

// Both routines run on after this returns, so the aircraft are still arriving when the caller
// continues. Call it once per world: a second call would add another set of aircraft and a second
// ranking cycle.
void GameManager::InGame_Spawn() {
    StartRoutine(AI_SpawnTimer());
    if (CoinObjectManager* coins = CoinObjectManager::instance()) coins->FirstSpawn_Coin();
    StartRoutine(RankRefresh_Timer());
}

eng::Routine GameManager::AI_SpawnTimer() {
    GameSceneManager* gsm = GameSceneManager::instance();
    eng::SceneObject* arena = gsm ? gsm->mInGameSceneObject : nullptr;
    // The half-width grows with the square root of the count, so the area grows in step with it
    // and the density stays the same. For 100 aircraft, sqrt(100 / 25) = 2 gives 296, four times
    // the area of the usual 148. Below 25 aircraft the width stays at 148.
    const float spread = 148.0f * std::max(1.0f, std::sqrt(static_cast<float>(mAICount) / 25.0f));
    // Larger worlds (simulation, benchmarks) bring their aircraft in over the same 2.5 s.
    mSpawnDelay.SetSeconds(0.1f * 25.0f / static_cast<float>(std::max(25, mAICount)));
    for (int i = 0; i < mAICount; ++i) {
        co_await mSpawnDelay;
        float x = eng::Random::Range(-spread, spread);
        float y = eng::Random::Range(-spread, spread);
        // The integer Range has to leave out its upper bound: the same form picks word indices
        // below, where words.size() itself would be past the end.
        int type = eng::Random::Range(0, kFlightTypeCount);
        Flight_AI* ai =
            ObjectPool::Spawn<Flight_AI>(std::string("@FlightAI_") + FlightSuffix(type), {x, y, 0}, arena);
        // A failed spawn is skipped without a retry, so the world ends up one aircraft smaller and
        // the number i stays unused.
        if (!ai) continue;
        const auto& words = LanguageScript::mNickName;
        if (!words.empty()) {
            int a = eng::Random::Range(0, static_cast<int>(words.size()));
            int b = eng::Random::Range(0, static_cast<int>(words.size()));
            // The two draws are independent, so the same word can come up twice.
            ai->mObject_NickName = words[a] + words[b];
        }
        // The slot i is the aircraft's lasting number: InitInGame passes mAllyNum - 1 as this same
        // argument when it sets the aircraft up again.
        ai->InitFlight(type, i);
        mUserList.emplace_back(ai);
    }
}

// One pass of the ranking cycle: wait, then RankRefresh, which starts a fresh copy of this
// routine. The cycle therefore keeps itself going, and each extra start from outside would add a
// parallel one.
eng::Routine GameManager::RankRefresh_Timer() {
    co_await mRankRefresh_Delay;
    RankRefresh();
}

// The computer aircraft are set up again before the player is spawned, and the board is drawn
// after that, so the first ranking already includes the player.
void GameManager::InitInGame() {
    // Copy: InitFlight never changes the list, but a stale entry must not stop the others.
    for (auto& ref : mUserList) {
        FlightObjectControl* f = ref.Get();
        // Category and number are handed back unchanged, so the aircraft keeps its type and its
        // place in the tie-break order.
        if (f) f->InitFlight(f->mFlightType_Category, f->mAllyNum - 1);
    }
    User_InGameSpawn();
    InitRankRefresh();
    mContinueCount = 0;
    // SaveData leaves the nickname out, so it is stored here, when a game starts.
    SaveData_LastNickName();
    mActor_UseSpecialCount = 0;
    ShowUserCoin(); // the battle's wallet shows the amount before the first coin changes it
    // The handle doubles as a running flag. Starting a second timer while one runs would count
    // each frame twice.
    if (!mUserGamePlayTimer) mUserGamePlayTimer = StartRoutine(GamePlayTimer());
}

void GameManager::User_InGameSpawn() {
    GameSceneManager* gsm = GameSceneManager::instance();
    eng::SceneObject* arena = gsm ? gsm->mInGameSceneObject : nullptr;
    // The type picks both the pool name and the flight data, so a value outside the table is
    // pulled to the nearest valid type.
    int type = std::clamp(mActor_FlightType, 0, kFlightTypeCount - 1);
    Flight_User* user =
        ObjectPool::Spawn<Flight_User>(std::string("@FlightUser_") + FlightSuffix(type), {0, 0, 0}, arena);
    // On a failed spawn neither mPlayerData nor mUserList is touched.
    if (!user) return;
    user->mObject_NickName = mUser_NickName;
    user->InitFlight(type, 0);
    mPlayerData = user;
    mUserList.emplace_back(user);
}

// Has no end of its own; StopUserGamePlayTimer stops it. It adds the raw frame time, not
// mGameDeltaTime, so slowing the game world through mTimeScale does not shorten the reported play
// time.
eng::Routine GameManager::GamePlayTimer() {
    for (;;) {
        mUserGamePlayTime += eng::Time::deltaTime;
        co_await eng::NextFrame{};
    }
}

void GameManager::StopUserGamePlayTimer() {
    // With no timer running there is nothing to report, so a repeated call sends no second event.
    if (!mUserGamePlayTimer) return;
    StopRoutine(mUserGamePlayTimer);
    // Sent before the total is cleared below. The cast drops the fraction: 93.7 seconds are
    // reported as 93.
    AnalyticsManager::CustomEvent("game over", "playtime", static_cast<int>(mUserGamePlayTime));
    mUserGamePlayTime = 0;
    mUserGamePlayTimer.Clear();
}

void GameManager::DeleteUser_InGame() {
    // The game's play time ends with the aircraft, whichever way it leaves; a give-up that left the
    // clock running would add the hangar and the next game to this one.
    StopUserGamePlayTimer();
    Flight_User* user = mPlayerData.Get();
    if (!user) return;
    auto it = std::find_if(mUserList.begin(), mUserList.end(),
                           [&](const eng::Ref<FlightObjectControl>& r) { return r.Get() == user; });
    // Leaving the list at once keeps the aircraft out of the next ranking, although the object
    // itself lives on for 5 seconds. Rank may still refer to it until RankAndDraw fills the places
    // again.
    if (it != mUserList.end()) mUserList.erase(it);
    user->sceneObject().SetActive(false);
    scene().Destroy(&user->sceneObject(), 5.0f);
    // Clearing the reference makes a second call return early and makes RankSetDisplay leave the
    // board's rows alone.
    mPlayerData.Reset();
}

void GameManager::SetUser_NickName(const eng::TextLabel& tText) {
    mUser_NickName = CleanNickName(tText.text());
}

void GameManager::Btn_SoundPlay() {
    SoundManager::Effect_Click();
}

void GameManager::OnApplicationPause(bool paused) {
    CachedManager* cm = CachedManager::instance();
    if (paused) {
        // A paused app may be ended by the system without a quit call, so the profile is stored
        // here too. SaveData fills the store first and Save then covers those values.
        SaveData();
        eng::PreferenceStore::Default().Save();
        // The countdown waits for the resume, which catches it up with the real time passed.
        if (FreeCoinTimerManager* timer = FreeCoinTimerManager::instance()) timer->mIsRunTimer = false;
        if (cm && cm->Camera_AudioListener) cm->Camera_AudioListener->SetEnabled(false);
    } else {
        // Goes back to the player's sound option rather than simply on, so a muted game stays
        // muted after a resume.
        if (cm && cm->Camera_AudioListener) cm->Camera_AudioListener->SetEnabled(mIsSound_On);
        // The pause stored the exit time, the countdown and the ready flag together. Only these
        // three are read again; the other profile fields are still current in memory.
        LoadData_ExitDataTime();
        LoadData_FreeCoinTimer();
        LoadData_ReadyFreeCoin();
    }
}

void GameManager::OnApplicationQuit() {
    SaveData();
    eng::PreferenceStore::Default().Save();
    AnalyticsManager::OnEventString_Progress("AppExit");
}

// --- ranking ---

int GameManager::ScoreCompare(const FlightObjectControl& tX, const FlightObjectControl& tY) {
    // A negative result means tX ranks ahead of tY, so sorting by it puts the highest score first.
    if (tX.mGetTotalExp > tY.mGetTotalExp) return -1;
    if (tX.mGetTotalExp < tY.mGetTotalExp) return 1;
    return 0;
}

// Scores up to 1000 are shown in full and larger ones in thousands: 1000 stays "1000", 1001
// becomes "1K" and 1500 becomes "1.5K".
std::string GameManager::ScoreToString(int tScore) {
    if (tScore <= 1000) return std::to_string(tScore);
    double v = static_cast<double>(static_cast<float>(tScore) / 1000.0f);
    // Two decimals, halves to even, then without trailing zeros.
    double scaled = v * 100.0;
    // 1125 gives 112.5, which goes to the even 112 and shows as "1.12K"; 1375 gives 137.5, which
    // goes to 138 and shows as "1.38K".
    double r = std::nearbyint(scaled); // the default rounding mode rounds halves to even
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", r / 100.0);
    // The two decimals are always printed, so the zero stripping below stops at the point at the
    // latest and cannot eat into whole thousands: 10000 goes from "10.00" to "10." to "10".
    std::string s = buf;
    while (!s.empty() && s.back() == '0') s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s + "K";
}

void GameManager::InitRankRefresh() {
    // Draws once without touching the profile icons and without starting a routine, so it can run
    // beside the periodic cycle.
    RankAndDraw(false);
}

void GameManager::RankRefresh() {
    RankAndDraw(true);
    StartRoutine(RankRefresh_Timer());
}

// Empty references must go first, since the sort and the loops below dereference the entries
// without checking. With refresh set, the icons beside the aircraft are updated as well as the
// board.
void GameManager::RankAndDraw(bool refresh) {
    // Entries of aircraft destroyed with their scene (a player's aircraft 5 s after leaving) drop out.
    std::erase_if(mUserList, [](const eng::Ref<FlightObjectControl>& r) { return !r; });
    // Equal scores in a fixed order (ally numbers are unique): std::sort is not stable and each
    // standard library leaves ties differently, and the list's order reaches later random draws.
    std::sort(mUserList.begin(), mUserList.end(), [](const auto& a, const auto& b) {
        const int c = ScoreCompare(*a, *b);
        return c != 0 ? c < 0 : a->mAllyNum < b->mAllyNum;
    });
    // Fewer than five aircraft (a slow start, a small world) leave the remaining places empty.
    for (size_t j = 0; j < Rank.size(); ++j) Rank[j] = j < mUserList.size() ? mUserList[j] : nullptr;
    // The leader's score is the full length of the board's gauges; RankSetDisplay divides by it.
    mRankTopScore = Rank[0] ? Rank[0]->mGetTotalExp : 0;
    CachedManager* cm = CachedManager::instance();
    for (size_t i = 0; i < mUserList.size(); ++i) {
        FlightObjectControl* f = mUserList[i].Get();
        // The player is the aircraft with number 0. The rank counts from zero and keeps its last
        // value while no such aircraft is in the list.
        if (f->mAllyNum == 0) mMyRanking = static_cast<int>(i);
        if (refresh && cm && f->mFlight_Profile_Icon) {
            const eng::Sprite* icon = nullptr;
            // First place is tested before the killer mark, so a leader who also shot the player
            // down shows the leader's icon. Other aircraft are passed a null sprite.
            if (i == 0)
                icon = cm->mFlight_RankIcon[0];
            else if (cm->mUserKilledByAI && cm->mUserKilledByAI.Get() == f)
                icon = cm->mFlight_RankIcon[1];
            visuals::Show(f->mFlight_Profile_Icon, icon);
        }
    }
    if (cm) {
        auto frame = [&](int row, bool on) {
            if (cm->mRanking_MyFrame[row]) cm->mRanking_MyFrame[row]->SetActive(on);
        };
        // From index 4 on, that is fifth place or lower, the last row is given to the player and
        // the four leaders keep theirs. In a higher place the player is marked in their own row
        // and the last row shows the real fifth.
        if (mMyRanking > 3) {
            for (int row = 0; row < 4; ++row) {
                frame(row, false);
                RankSetDisplay(row, false);
            }
            RankSetDisplay(4, true);
            frame(4, true);
        } else {
            for (int row = 0; row < 5; ++row) {
                RankSetDisplay(row, row == mMyRanking);
                frame(row, row == mMyRanking);
            }
        }
    }
}

void GameManager::RankSetDisplay(int tNum, bool mIsMyRank) {
    Flight_User* player = mPlayerData.Get();
    CachedManager* cm = CachedManager::instance();
    // Without a player the rows keep what they last showed.
    if (!player || !cm || tNum < 0 || tNum > 4) return;
    auto gauge = [&](const FlightObjectControl& f) {
        // A gauge is the share of the leader's score: 300 against 1200 fills 0.25. While the
        // leader has zero points all gauges are empty, which also avoids a division by zero.
        return mRankTopScore != 0 ? static_cast<float>(f.mGetTotalExp) / static_cast<float>(mRankTopScore)
                                  : 0.0f;
    };
    // A place without an aircraft gets empty texts and an empty gauge, so nothing from an earlier
    // ranking stays behind.
    auto texts = [&](int row, const FlightObjectControl* f) {
        if (cm->mRanking_NickName[row]) cm->mRanking_NickName[row]->SetText(f ? f->mObject_NickName : "");
        if (cm->mRanking_Score[row])
            cm->mRanking_Score[row]->SetText(f ? ScoreToString(f->mGetTotalExp) : "");
        visuals::Fill(cm->mRanking_Gauge[row], f ? gauge(*f) : 0.0f);
    };
    auto picture = [&](int row, const eng::Sprite* s) { visuals::Show(cm->mRanking_FlightImg[row], s); };
    auto spriteOf = [&](const auto& arr, const FlightObjectControl* f) -> const eng::Sprite* {
        // The type is clamped because it indexes a fixed sprite array.
        return f ? arr[std::clamp(f->mFlightType_Num, 0, kFlightSpriteCount - 1)] : nullptr;
    };
    FlightObjectControl* row = Rank[tNum].Get();
    // Uses the player directly instead of Rank[4], because the player may be far below fifth. At
    // index 11 the row shows the player's own name and score with the number "12".
    if (mIsMyRank && tNum == 4) {
        texts(4, player);
        if (cm->mRanking_5_Number) cm->mRanking_5_Number->SetText(std::to_string(mMyRanking + 1));
        picture(4, spriteOf(cm->mUserFlight_Sprite, player));
    } else if (mIsMyRank) {
        texts(tNum, row);
        picture(tNum, spriteOf(cm->mUserFlight_Sprite, row));
        // The plain branch below draws no picture for the last row, so the fifth aircraft's
        // picture is set here, while drawing the player's row. This branch runs only when the
        // player holds one of the first four places.
        picture(4, spriteOf(cm->mAIFlight_Sprite, Rank[4].Get()));
    } else {
        texts(tNum, row);
        if (tNum == 4) {
            if (cm->mRanking_5_Number) cm->mRanking_5_Number->SetText("5");
        } else {
            picture(tNum, spriteOf(cm->mAIFlight_Sprite, row));
        }
    }
}

// --- skill points ---

void GameManager::SkillUP(int k) {
    Flight_User* p = mPlayerData.Get();
    if (!p || k < 0 || k >= kStatCount) return;
    // Returns before anything changes, so a refused press costs no point and plays no sound.
    if (p->mSkillLevel[k] >= kTopSkillLevel || p->mSkill_Point <= 0) return;
    ++p->mSkillLevel[k];
    --p->mSkill_Point;
    // Runs after the level is raised, so the stats are set with the new level in place.
    p->SetStat();
    if (k == kStatSkillCoolDown && p->mStatData) {
        const auto& curve = p->mStatData->SpecialRegen;
        const int lv = p->mSkillLevel[kStatSkillCoolDown];
        // Moves a cool-down already under way by the same amount as the curve's step, so the new
        // level counts at once. If the curve went from 20 to 17, the timer would change by -3. The
        // level was just raised, so lv - 1 is a valid index.
        p->mCurrentSkillCoolTimer += curve[lv] - curve[lv - 1];
    }
    CachedManager* cm = CachedManager::instance();
    if (cm) {
        if (cm->mUserSkillPoint_Text)
            cm->mUserSkillPoint_Text->SetText("SKILL POINT : " + std::to_string(p->mSkill_Point));
        // Each level adds 0.14 on top of a base of 0.015, so level 0 still shows a sliver and
        // level 3 fills 0.435.
        visuals::Fill(cm->mUserSkill_Gauge[k], p->mSkillLevel[k] * 0.14f + 0.015f);
    }
    // Spending the last point closes the skill menu and brings back the ranking button and the
    // experience frame.
    if (p->mSkill_Point == 0) {
        p->mIsExtra_Point = false;
        if (cm) {
            if (cm->mSkillUP_Menu) cm->mSkillUP_Menu->SetActive(false);
            if (cm->mRankingBtn) cm->mRankingBtn->SetActive(true);
            if (cm->mExpFrame) cm->mExpFrame->SetActive(true);
        }
    }
    SoundManager::Effect_Skill_UP();
}

// --- wallet ---

bool GameManager::IsCheckCoin(int tCoin) {
    // Callers have to ask this before a purchase: SetChangeUser_Coin does not refuse a spend that
    // is too large, it just empties the wallet.
    return mUser_Coin >= tCoin;
}

void GameManager::SetChangeUser_Coin(int tCoin) {
    // Added in 64 bits so that the sum cannot overflow before it is clamped: 999,999,990 plus
    // 2,000,000,000 does not fit a 32-bit int.
    const long long sum = static_cast<long long>(mUser_Coin) + tCoin;
    mUser_Coin = static_cast<int>(std::clamp<long long>(sum, 0, kMaxCoin));
    ShowUserCoin();
    SaveData_Coin();
}

void GameManager::ShowUserCoin() {
    if (CachedManager* cm = CachedManager::instance())
        for (eng::TextLabel* l : cm->mUserCoin_Text)
            if (l) l->SetText(std::to_string(mUser_Coin));
}

// --- saved profile ---

namespace {
eng::PreferenceStore& Store() {
    return eng::PreferenceStore::Default();
}

// A missing key or a value of the wrong type reads as `fallback`, one outside [lo, hi] as
// `outOfRange`; what is there but unusable is logged.
int ReadInt(const char* key, int fallback, int lo, int hi, int outOfRange) {
    const auto& values = Store().values();
    const auto it = values.find(key);
    if (it == values.end()) return fallback;
    const eng::PreferenceValue& v = it->second;
    const bool isInt = v.type == eng::PreferenceValue::Type::Int;
    if (isInt && v.i >= lo && v.i <= hi) return v.i;
    // The wallet shows the difference, with fallback 250 and outOfRange 0: a missing key or a text
    // value reads as 250, while -5 reads as 0.
    const int read = isInt ? outOfRange : fallback;
    eng::Log::Warning(std::string("GameManager: the profile's \"") + key + "\" is " +
                      (isInt ? "out of range" : "of the wrong type") + "; it reads as " +
                      std::to_string(read));
    return read;
}
// Without bounds any int passes, so only a missing key or a wrong type leads to the fallback.
int ReadInt(const char* key, int fallback, int lo = INT_MIN, int hi = INT_MAX) {
    return ReadInt(key, fallback, lo, hi, fallback);
}
// Counts and records only grow from zero.
int ReadCount(const char* key) {
    return ReadInt(key, 0, 0, INT_MAX);
}
} // namespace

// Cleaning an already clean name gives it back unchanged. LoadData_LastNickName relies on this
// when it compares the stored text with its cleaned form.
std::string GameManager::CleanNickName(std::string_view tText) {
    std::string valid;
    eng::Utf8::AppendValid(valid, tText);
    // Line breaks, tabs and other control characters would break the name over the aircraft and
    // on the board.
    std::string out;
    size_t pos = 0, count = 0;
    // The limit counts decoded characters, not bytes, so 24 Hangul syllables fit although they
    // take 72 bytes. Skipped characters do not count towards it.
    while (pos < valid.size() && count < kNickNameLimit) {
        const size_t start = pos;
        const uint32_t c = eng::Utf8::Decode(valid, pos);
        // Covers the ASCII controls, DEL with the C1 controls, and the Unicode line and paragraph
        // separators.
        if (c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x2028 || c == 0x2029) continue;
        if (out.empty() && c == ' ') continue;
        out.append(valid, start, pos - start);
        ++count;
    }
    while (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
}

void GameManager::SaveData_Coin() {
    Store().SetInt("UserData_Coin", mUser_Coin);
}
void GameManager::SaveData_TotalKill() {
    Store().SetInt("User_TotalKill", mUser_TotalKill);
}
void GameManager::SaveData_TotalScore() {
    Store().SetInt("User_TotalScore", mUser_TotalScore);
}
void GameManager::SaveData_LastNickName() {
    // Cleaned on the way out as well, so a name written here passes the check on loading without a
    // warning.
    Store().SetString("LastNickName", CleanNickName(mUser_NickName));
}
void GameManager::SaveData_BestScore() {
    Store().SetInt("User_BestScore", mUser_BestScore);
}
void GameManager::SaveData_BestKill() {
    Store().SetInt("User_BestKill", mUser_BestKill);
}
void GameManager::SaveData_UserReview() {
    Store().SetInt("User_Review", mReviewClear);
}
void GameManager::SaveData_ExitDataTime() {
    // Stores the present moment, not mExitDataTime, which holds the time read from the profile.
    Store().SetString("User_ExitDataTime", WallClock::NowText());
}
void GameManager::SaveData_FreeCoinTimer() {
    Store().SetFloat("User_FreeCoinTimer", mFreeCoinTimer);
}
void GameManager::SaveData_ReadyFreeCoin() {
    Store().SetInt("User_ReadyFreeCoin", mIsReadyFreeCoin);
}

void GameManager::SaveData_FlightOpen() {
    // The key holds the type's index, so reordering the flight types would hand one type's
    // unlocked state to another in existing profiles.
    for (int i = 0; i < kFlightTypeCount; ++i)
        Store().SetInt("UserData_FlightOpen_" + std::to_string(i), mUser_FlightOpen[i] ? 1 : 0);
}

void GameManager::SaveData_Option() {
    Store().SetInt("Option_Sound", mIsSound_On ? 1 : 0);
    // Stored the other way round: 1 means the control is not on the right. LoadData_Option turns
    // it back, so both must change together.
    Store().SetInt("Option_Control", mIsControl_Right ? 0 : 1);
    Store().SetInt("Option_MiniMap", mIsMiniMap_On ? 1 : 0);
    Store().SetInt("Option_Joystick", mIsJoystick_Floating ? 1 : 0);
    Store().SetInt("Option_Shake", mIsShake_Reduced ? 1 : 0);
    Store().SetInt("Option_Palette", mIsColorBlind ? 1 : 0);
}

void GameManager::LoadData_FlightOpen() {
    // The always-open types stay open whatever the store says.
    for (int i = 0; i < kFlightTypeCount; ++i) {
        const std::string key = "UserData_FlightOpen_" + std::to_string(i);
        mUser_FlightOpen[i] =
            kFlightTypes[i].openRule == FlightOpenRule::Always || ReadInt(key.c_str(), 0) != 0;
    }
}

void GameManager::LoadData_Option() {
    // The fallbacks match the defaults in ResetStatics, so a profile without these keys changes no
    // option.
    mIsSound_On = ReadInt("Option_Sound", 1) != 0;
    mIsControl_Right = ReadInt("Option_Control", 1) == 0;
    mIsMiniMap_On = ReadInt("Option_MiniMap", 1) != 0;
    mIsJoystick_Floating = ReadInt("Option_Joystick", 0) != 0;
    mIsShake_Reduced = ReadInt("Option_Shake", 0) != 0;
    mIsColorBlind = ReadInt("Option_Palette", 0) != 0;
}

bool GameManager::StoredColorBlind() {
    return ReadInt("Option_Palette", 0) != 0;
}

// A new profile gets 250 coins, a negative amount reads as 0, and an amount above kMaxCoin is cut
// to it with a warning.
void GameManager::LoadData_UserCoin() {
    // A negative wallet cannot be earned; reading it as the 250 of a new profile would pay for a
    // damaged file.
    const int stored = ReadInt("UserData_Coin", 250, 0, INT_MAX, 0);
    // More than the wallet holds comes from a hand-edited file: keep as much as it can hold.
    if (stored > kMaxCoin)
        eng::Log::Warning(
            "GameManager: the profile's \"UserData_Coin\" is above the wallet's top; it reads as " +
            std::to_string(kMaxCoin));
    mUser_Coin = std::min(stored, kMaxCoin);
}
void GameManager::LoadData_LastNickName() {
    // Without a stored name the current one stays as it is; the same happens below when nothing is
    // left after cleaning.
    if (!Store().HasKey("LastNickName")) return;
    const std::string stored = Store().GetString("LastNickName");
    const std::string clean = CleanNickName(stored);
    if (clean != stored)
        eng::Log::Warning("GameManager: the profile's \"LastNickName\" is not a nickname the game writes; " +
                          std::string(clean.empty() ? "it is left out" : "it is cleaned"));
    if (!clean.empty()) mUser_NickName = clean;
}
void GameManager::LoadData_BestKill() {
    mUser_BestKill = ReadCount("User_BestKill");
}
void GameManager::LoadData_BestScore() {
    mUser_BestScore = ReadCount("User_BestScore");
}
void GameManager::LoadData_TotalKill() {
    mUser_TotalKill = ReadCount("User_TotalKill");
}
void GameManager::LoadData_TotalScore() {
    mUser_TotalScore = ReadCount("User_TotalScore");
}
void GameManager::LoadData_Review() {
    mReviewClear = ReadInt("User_Review", 0, 0, 1);
}

void GameManager::LoadData_ExitDataTime() {
    // A profile without an exit time gets the present one, so a first start does not count as time
    // spent away.
    mExitDataTime = Store().GetString("User_ExitDataTime", WallClock::NowText());
}
void GameManager::LoadData_FreeCoinTimer() {
    const eng::PreferenceStore& store = Store();
    const float cool = FreeCoinTimerManager::CoolTime();
    if (!store.HasKey("User_FreeCoinTimer")) {
        mFreeCoinTimer = 0;
        return;
    }
    // The key is known to exist from the check above, so the result of find can be dereferenced.
    const auto& v = store.values().find("User_FreeCoinTimer")->second;
    // A NaN fails this comparison too and ends up in the damaged case below.
    if (v.type == eng::PreferenceValue::Type::Float && v.f >= 0) {
        // Never more than one countdown: a longer one would only come from a damaged or older file.
        mFreeCoinTimer = std::min(v.f, cool);
        return;
    }
    // A damaged countdown starts again whole rather than paying out at once.
    eng::Log::Warning("GameManager: the profile's \"User_FreeCoinTimer\" is of the wrong type or negative; "
                      "the countdown starts again");
    mFreeCoinTimer = cool;
}
void GameManager::LoadData_ReadyFreeCoin() {
    // A missing key reads as ready, while a number other than 0 or 1 reads as not ready, so a
    // damaged number does not hand out coins.
    mIsReadyFreeCoin = ReadInt("User_ReadyFreeCoin", 1, 0, 1, 0);
}

void GameManager::LoadData() {
    if (ReadInt("First", 0) == 0) {
        // Ranks count from zero, so 25 is last place among the usual 25 computer aircraft and the
        // player.
        mMyRanking = 25;
        mRankTopScore = 0;
        Store().SetInt("First", 1);
    }
    LoadData_FlightOpen();
    LoadData_Option();
    LoadData_UserCoin();
    LoadData_LastNickName();
    LoadData_BestKill();
    LoadData_BestScore();
    LoadData_TotalKill();
    LoadData_Review();
    LoadData_ExitDataTime();
    LoadData_FreeCoinTimer();
    LoadData_ReadyFreeCoin();
    LoadData_TotalScore();
    // Writes defaults and corrected values back, so a damaged number is not met again at the next
    // start. It has to stay last: a field loaded after it would be saved with its reset value
    // first, and the stored exit time must be read before it is replaced.
    SaveData();
}

void GameManager::SaveData() {
    // Comes before the writes so that any change it makes to the countdown is included. The
    // countdown, the ready flag and the exit time are stored in the same pass because a resume
    // reads them back together.
    FreeCoinTimerManager::CatchUpBeforeSave();
    SaveData_Coin();
    SaveData_FlightOpen();
    SaveData_Option();
    SaveData_BestScore();
    SaveData_BestKill();
    SaveData_UserReview();
    SaveData_TotalKill();
    SaveData_ExitDataTime();
    SaveData_FreeCoinTimer();
    SaveData_ReadyFreeCoin();
    SaveData_TotalScore();
}
