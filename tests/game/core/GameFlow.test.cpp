/*
 * Plays long stretches of the game, from start-up over the intro and the hangar into battle and
 * out again by giving up, and checks the state the managers share after each step. Seconds and
 * Frames move the game's time, so the waits are chosen to fall just before or after a known delay,
 * such as the 0.5 s fade or the 5 s for which a departed aircraft lingers. Most state is static in
 * GameManager and GameSceneManager and is read there directly. The last test goes without the
 * fixture and checks that a bad stats file stops world creation.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "engine/core/Scene.hpp"
#include "game/aircraft/Flight_AI.hpp"
#include "game/aircraft/Flight_User.hpp"
#include "game/core/CachedManager.hpp"
#include "game/services/AnalyticsManager.hpp"
#include "game/services/ObjectPool.hpp"
#include "game/support/GameFixture.hpp"
#include "game/ui/FadeUI.hpp"
#include "game/ui/UIWindowGiveUp.hpp"
#include "game/ui/UIWindowInGame.hpp"

namespace {

using GameFlowTest = GameFixture;

TEST_F(GameFlowTest, StartUpSpawnsTheWorldAndTheIntroHandsOverToTheHangar) {
    EXPECT_EQ(GameSceneManager::mCurrentSceneType, GameSceneManager::None);
    // The tenth aircraft is due at 1.0 s and the eleventh at 1.1 s; the extra 0.02 s keeps frame
    // rounding from hiding the tenth.
    Seconds(1.02f);
    // One computer aircraft every 0.1 s, the first after the first wait.
    EXPECT_EQ(GameManager::mUserList.size(), 10u);
    // Now at 2.62 s: the 25th aircraft came at 2.5 s, which is also when the intro and its fade
    // are over.
    Seconds(1.6f);
    ASSERT_EQ(GameManager::mUserList.size(), 25u);
    for (size_t i = 0; i < GameManager::mUserList.size(); ++i) {
        FlightObjectControl* f = GameManager::mUserList[i].Get();
        ASSERT_NE(f, nullptr);
        // Computer aircraft are numbered from 1 to 25; number 0 belongs to the player.
        EXPECT_GE(f->mAllyNum, 1);
        EXPECT_LE(f->mAllyNum, 25);
        EXPECT_LE(std::fabs(f->transform().position().x), 148.0f);
        EXPECT_EQ(f->mFlight_Level, 1);
    }
    EXPECT_EQ(GameSceneManager::mCurrentSceneType, GameSceneManager::Main)
        << "intro 2 s, then the 0.5 s fade";
    ASSERT_NE(UIWindowMain::instance(), nullptr);
    Seconds(0.6f);
    EXPECT_TRUE(UIWindowMain::instance()->IsOpen());
    EXPECT_FALSE(CachedManager::instance()->AllCoveredFadeUI->sceneObject().activeSelf());
}

TEST_F(GameFlowTest, ABattleStartsWithFreshCountersAndLeavingRemovesThePlayer) {
    // Values left from an earlier battle, so that the zeros below prove a reset.
    GameManager::mContinueCount = 3;
    GameManager::mActor_UseSpecialCount = 4;
    StartBattle(2);
    Flight_User* player = GameManager::mPlayerData.Get();
    EXPECT_EQ(GameSceneManager::mCurrentSceneType, GameSceneManager::InGame);
    EXPECT_TRUE(GameManager::mIsInGamePlaying);
    EXPECT_EQ(GameManager::mUserList.size(), 26u);
    EXPECT_EQ(GameManager::mContinueCount, 0);
    EXPECT_EQ(GameManager::mActor_UseSpecialCount, 0);
    EXPECT_EQ(player->mAllyNum, 0);
    EXPECT_EQ(player->mFlightType_Category, 2);
    EXPECT_TRUE(GameManager::mUserGamePlayTimer.IsRunning());
    EXPECT_TRUE(UIWindowInGame::instance()->IsOpen());
    Seconds(3);
    // 3 s run here, on top of about 0.6 s that the timer had already measured when StartBattle
    // came back.
    EXPECT_NEAR(GameManager::mUserGamePlayTime, 3.6f, 0.05f);

    // The reference turns empty once the object is destroyed, which a plain pointer could not
    // show. The pointer is used only while the object still lingers.
    eng::Ref<Flight_User> ref(player);
    UIWindowGiveUp::instance()->DoGiveUp_Btn();
    EXPECT_FALSE(GameManager::mPlayerData);
    EXPECT_EQ(GameManager::mUserList.size(), 25u) << "the player leaves the list at once";
    EXPECT_FALSE(player->sceneObject().activeSelf());
    // 4.5 s and then one more second put the 5 s limit between the two checks.
    Seconds(4.5f);
    EXPECT_TRUE(ref) << "its object lingers 5 s";
    EXPECT_EQ(GameSceneManager::mCurrentSceneType, GameSceneManager::Main);
    EXPECT_FALSE(UIWindowInGame::instance()->IsOpen());
    Seconds(1);
    EXPECT_FALSE(ref);
}

TEST_F(GameFlowTest, BattleAfterBattleThePlayersPoolHoldsOnlyLiveAircraft) {
    for (int battle = 0; battle < 3; ++battle) {
        StartBattle(0);
        UIWindowGiveUp::instance()->DoGiveUp_Btn();
        Seconds(5.5f); // the aircraft that left is destroyed 5 s later
    }
    // A pool that held on to destroyed aircraft would count one more for every battle, 3 by now.
    ObjectPool* pool = ObjectPool::instance();
    EXPECT_EQ(pool->UsingCount("@FlightUser_Base"), 0u);
    EXPECT_LE(pool->TotalCount("@FlightUser_Base"), 1u);
}

TEST_F(GameFlowTest, TwoStartRequestsDuringTheFadeSwitchOnce) {
    ToHangar();
    UIWindowMain::instance()->Btn_GameStart();
    // Five frames on, the 0.5 s fade is still running, so the second request meets a switch under
    // way.
    Frames(5);
    UIWindowMain::instance()->Btn_GameStart();
    Seconds(1.5f);
    // A second switch would put another aircraft with number 0 in the list.
    int players = 0;
    for (auto& r : GameManager::mUserList)
        if (r && r->mAllyNum == 0) ++players;
    EXPECT_EQ(players, 1);
}

TEST_F(GameFlowTest, SwitchingToTheShownScreenStillClearsTheCoverAndRunsItsAction) {
    ToHangar();
    bool ran = false;
    // ToHangar already ended on Main, so this asks for the screen that is showing.
    GameSceneManager::ChangeScene(GameSceneManager::Main, [&] { ran = true; });
    Seconds(1.2f);
    EXPECT_TRUE(ran);
    FadeUI* cover = CachedManager::instance()->AllCoveredFadeUI;
    EXPECT_FALSE(cover->sceneObject().activeSelf()) << "the screen must not stay covered";
}

TEST_F(GameFlowTest, AGiveUpAddsNothingFromTheLeavingAircraftsShotsToTheTotals) {
    StartBattle(0);
    Flight_User* player = GameManager::mPlayerData.Get();
    Flight_AI* victim = nullptr;
    // There is no break, so the last computer aircraft in the list becomes the victim.
    for (auto& r : GameManager::mUserList)
        if (auto* ai = dynamic_cast<Flight_AI*>(r.Get())) victim = ai;
    ASSERT_NE(victim, nullptr);
    UIWindowGiveUp::instance()->DoGiveUp_Btn();
    // Read after the give-up, so that only the hit below could change them.
    const int score = GameManager::mUser_TotalScore, kills = GameManager::mUser_TotalKill;
    // Without its protection and with 1 point left, the victim is sure to be destroyed by the 50
    // damage.
    victim->mIsAntiDamage = false;
    victim->mCurrentHP = 1;
    // No time has run since the give-up, so the player's object still exists and may be passed as
    // the shooter.
    victim->HitDamage(50, 0, *player, {}); // a shot still in flight from the aircraft that left
    EXPECT_TRUE(victim->mIsDestroy);
    EXPECT_EQ(GameManager::mUser_TotalScore, score);
    EXPECT_EQ(GameManager::mUser_TotalKill, kills);
}

TEST_F(GameFlowTest, SecondBattleMeasuresItsOwnPlayTime) {
    StartBattle(0);
    Seconds(2);
    // Stopping reports the time that was played and then clears both the timer and the total.
    GameManager::instance()->StopUserGamePlayTimer();
    EXPECT_FALSE(GameManager::mUserGamePlayTimer);
    EXPECT_EQ(GameManager::mUserGamePlayTime, 0.0f);
    const auto& ev = AnalyticsManager::mRecorded;
    auto it = std::find_if(ev.begin(), ev.end(),
                           [](auto& e) { return e.category == "game over" && e.label == "playtime"; });
    ASSERT_NE(it, ev.end());
    // The report is in whole seconds: the 0.6 s from StartBattle and the 2 s here are cut to 2.
    EXPECT_EQ(it->value, 2);
}

TEST(GameStartUp, ABrokenStatsFileStopsStartUpWithOneLine) {
    namespace fs = std::filesystem;
    fs::path dir = fs::temp_directory_path() / "vantor-bad-assets";
    fs::create_directories(dir);
    // The settings are copied unchanged, so the stats file is the only thing that can stop the
    // start.
    fs::copy_file(fs::path(TestAssetDir()) / "settings.json", dir / "settings.json",
                  fs::copy_options::overwrite_existing);
    std::ifstream in(fs::path(TestAssetDir()) / "stats.json");
    std::string text((std::istreambuf_iterator<char>(in)), {});
    size_t at = text.find("\"MapSize_X\"");
    ASSERT_NE(at, std::string::npos);
    // The value is what stands between the colon and the next comma, so the key must not be the
    // last one in its object.
    size_t colon = text.find(':', at), end = text.find(',', at);
    text.replace(colon + 1, end - colon - 1, " 100");
    // The temporary stream closes at the end of this statement, so the text is on disk before
    // Create reads it.
    std::ofstream(dir / "stats.json") << text;
    GameOptions o;
    o.assetDir = dir.string();
    std::string error;
    auto world = GameWorld::Create(o, error);
    EXPECT_FALSE(world);
    EXPECT_NE(error.find("stats.json"), std::string::npos) << error;
    EXPECT_NE(error.find("MapSize_X"), std::string::npos) << error;
    // The 300 cannot be an echo of the file's value, which is now 100.
    EXPECT_NE(error.find("300"), std::string::npos) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos) << "one line";
    fs::remove_all(dir);
}

} // namespace
