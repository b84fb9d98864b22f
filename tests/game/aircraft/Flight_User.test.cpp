// The player's aircraft: experience into levels, grades and points, kill credit, the skill
// button's cool-down, the end-of-life choice and the continue.
#include <climits>
#include <cmath>

#include "engine/storage/PreferenceStore.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/TextLabel.hpp"
#include "game/core/StatData.hpp"
#include "game/services/GoogleManager.hpp"
#include "game/support/PlayerFixture.hpp"
#include "game/ui/UIWindowContinueMsg.hpp"
#include "game/ui/UIWindowResult.hpp"

namespace {

// Puts a type 0 player aircraft into a new battle before each test and calls Shelter() last. Tests
// that need a death clear mIsAntiDamage and set mCurrentHP to 1 themselves, so that a single hit
// is enough.
class FlightUserTest : public PlayerFixture {
protected:
    void SetUp() override {
        PlayerFixture::SetUp();
        StartBattle(0);
        Shelter();
    }
    // Entry i is the experience total at which level i + 1 begins: an aircraft holding exactly
    // Threshold(13) is at level 14, and Threshold(44) is what level 45 takes.
    static int Threshold(int i) { return StatData::instance()->LevelUp_EXP[i]; }
    CachedManager& Hud() { return *CachedManager::instance(); }
};

// One row of the level table: two awards and the state expected after the second. In the rows
// below, points equals endLevel - 1, because level 1 brings no skill point and each later level
// brings one.
struct LevelCase {
    const char* name;
    int firstAward; // brings the aircraft to its starting level
    int startLevel;
    int secondAward; // a threshold index, or -1 for a fixed extra amount
    int endLevel, endGrade, points;
    bool maxLevel;
};

// The parameter interface is mixed in separately because the fixture already supplies the test
// base class.
class LevelTable : public FlightUserTest, public ::testing::WithParamInterface<LevelCase> {};

TEST_P(LevelTable, AwardsRaiseLevelGradeAndPoints) {
    const LevelCase c = GetParam();
    Flight_User& p = Player();
    // The total score is static, so the test checks its growth from here instead of assuming that
    // it starts at zero.
    const int score0 = GameManager::mUser_TotalScore;
    p.GetScore(Threshold(c.firstAward), false, "");
    ASSERT_EQ(p.mFlight_Level, c.startLevel);
    // The second award is the gap between the next threshold and the experience already held, so
    // the total lands exactly on the threshold. The -1 row adds a flat 100000 instead, enough to
    // pass all the thresholds at once.
    const int second = c.secondAward >= 0 ? Threshold(c.secondAward) - p.mGetTotalExp : 100000;
    p.GetScore(second, false, "");
    EXPECT_EQ(p.mFlight_Level, c.endLevel);
    EXPECT_EQ(p.mFlight_Grade, c.endGrade);
    EXPECT_EQ(p.mFlightType_Num, c.endGrade) << "type 0: the picture follows the grade";
    EXPECT_EQ(p.mSkill_Point, c.points);
    EXPECT_EQ(p.mIsMaxLevel, c.maxLevel);
    EXPECT_EQ(GameManager::mUser_TotalScore, score0 + Threshold(c.firstAward) + second)
        << "score targets count in full";
    EXPECT_EQ(Hud().mUserLevel_Text->text(), "Lv. " + std::to_string(c.endLevel));
    EXPECT_EQ(Hud().mUserSkillPoint_Text->text(), "SKILL POINT : " + std::to_string(c.points));
    EXPECT_TRUE(p.mIsExtra_Point);
    EXPECT_TRUE(Hud().mSkillUP_Menu->activeSelf());
    // While there are points to spend, the skill-up menu is shown and the ranking button and
    // experience frame are hidden; the three have to switch together.
    EXPECT_FALSE(Hud().mRankingBtn->activeSelf());
    EXPECT_FALSE(Hud().mExpFrame->activeSelf());
    // The gauge shows progress inside the current level, so a total equal to a threshold reads 0.
    // Level 45 has no next threshold to measure against and reads full.
    const float fill = Hud().mUserExp_Gauge->fillAmount;
    if (c.maxLevel)
        EXPECT_FLOAT_EQ(fill, 1);
    else
        EXPECT_FLOAT_EQ(fill, 0) << "just over a threshold";
}

// The first three rows stop at levels 15, 30 and 45, where the expected grade becomes 1, 2 and 3.
// In L14to15, Threshold(13) gives level 14, the difference to Threshold(14) gives level 15, and
// the 14 levels gained leave 14 points. The last two rows check that one award can cross several
// thresholds without losing points.
INSTANTIATE_TEST_SUITE_P(Player, LevelTable,
                         ::testing::Values(LevelCase{"L14to15", 13, 14, 14, 15, 1, 14, false},
                                           LevelCase{"L29to30", 28, 29, 29, 30, 2, 29, false},
                                           LevelCase{"L44to45", 43, 44, 44, 45, 3, 44, true},
                                           LevelCase{"FourThresholdsInOneAward", 0, 1, 4, 5, 0, 4, false},
                                           LevelCase{"FromOneToMaxAtOnce", 0, 1, -1, 45, 3, 44, true}),
                         [](const auto& tc) { return std::string(tc.param.name); });

TEST_F(FlightUserTest, MaxLevelKeepsCountingExperienceAndScore) {
    Flight_User& p = Player();
    p.GetScore(Threshold(44), false, "");
    ASSERT_TRUE(p.mIsMaxLevel);
    // Both totals are read after the maximum is reached, so the checks below see the effect of the
    // 500 alone.
    const int exp = p.mGetTotalExp, score = GameManager::mUser_TotalScore;
    p.GetScore(500, false, "");
    EXPECT_EQ(p.mFlight_Level, 45);
    EXPECT_EQ(p.mSkill_Point, 44);
    EXPECT_EQ(p.mGetTotalExp, exp + 500);
    EXPECT_EQ(GameManager::mUser_TotalScore, score + 500);
    EXPECT_EQ(p.mFlight_Profile_Exp->text(), GameManager::ScoreToString(exp + 500));
}

TEST_F(FlightUserTest, TheSkillUpMenuIsAnnouncedOnceUntilItsPointsAreSpent) {
    Flight_User& p = Player();
    // Threshold(1) is 20 experience: level 2 and the first point. That point stays unspent, so the
    // next level-up happens with the menu already open.
    p.GetScore(Threshold(1), false, "");
    ASSERT_TRUE(Hud().mSkillUp_OpenAni->activeSelf());
    // Switching the object off by hand makes a repeated announcement visible, since it could only
    // be active again if the second award had switched it on.
    Hud().mSkillUp_OpenAni->SetActive(false); // its animation ran
    p.GetScore(Threshold(2) - p.mGetTotalExp, false, "");
    EXPECT_FALSE(Hud().mSkillUp_OpenAni->activeSelf()) << "already announced";
    EXPECT_EQ(p.mSkill_Point, 2);
}

TEST_F(FlightUserTest, KillingAnAircraftCreditsTenTimesItsLevelHalfToExperience) {
    Flight_AI& victim = *Enemies().front();
    victim.sceneObject().SetActive(true);
    // Level 8 makes the kill worth 10 * 8 = 80 score, of which half, 40, becomes experience.
    victim.mFlight_Level = 8;
    victim.mIsAntiDamage = false;
    victim.mCurrentHP = 1;
    const int kills = GameManager::mUser_TotalKill, score = GameManager::mUser_TotalScore;
    victim.HitDamage(50, 0, Player(), {});
    ASSERT_TRUE(victim.mIsDestroy);
    EXPECT_EQ(Player().mGetTotalExp, 40);
    EXPECT_EQ(GameManager::mUser_TotalScore, score + 80);
    EXPECT_EQ(GameManager::mUser_TotalKill, kills + 1);
    EXPECT_EQ(Player().mKillCount, 1);
    EXPECT_EQ(Player().mFlight_Level, 3) << "40 experience passes the thresholds 20 and 40";
    EXPECT_TRUE(Hud().mKilledAniObject->activeSelf());
    EXPECT_EQ(Hud().mKilledNickName->text(), victim.mObject_NickName);
    // The name follows the banner's caption in either language: "격추" is a third of "SHOT DOWN".
    for (const bool korean : {false, true}) {
        // The language flag is static and read when the banner is filled, so it has to be set
        // before KilledAnimation runs.
        GameManager::mIsKorean = korean;
        Player().KilledAnimation(victim.mObject_NickName);
        Frames(12); // past the drop-in's scale
        eng::SceneObject* title = Hud().mKilledAniObject->Find("Title");
        ASSERT_TRUE(title);
        const auto* caption = title->GetComponent<eng::TextLabel>();
        EXPECT_EQ(caption->text(), korean ? "격추" : "SHOT DOWN");
        // The end of the caption is its left edge plus the preferred width of the text, not the
        // right edge of its rectangle. A short caption in a wide rectangle would otherwise hide a
        // large gap.
        const float inkEnd =
            title->GetComponent<eng::RectTransform>()->CanvasRect().x + caption->PreferredSize().x;
        const float gap =
            Hud().mKilledNickName->sceneObject().GetComponent<eng::RectTransform>()->CanvasRect().x - inkEnd;
        // The name must start after the caption without touching it, but less than 40 canvas units
        // away, whichever caption length applies.
        EXPECT_GT(gap, 0) << korean;
        EXPECT_LT(gap, 40) << korean;
    }
    // Static state outlives the test, so the language goes back to the value used by the text
    // checks elsewhere.
    GameManager::mIsKorean = false;
    // An odd award rounds the player's half down.
    Player().GetScore(15, true, "x");
    // 15 / 2 is 7 in whole numbers, giving 40 + 7 = 47, while the score takes the full amount: 80
    // + 15 = 95.
    EXPECT_EQ(Player().mGetTotalExp, 47);
    EXPECT_EQ(GameManager::mUser_TotalScore, score + 95);
}

TEST_F(FlightUserTest, ThePlayersKillerIsRememberedUntilThePlayersNextDeathOrGame) {
    auto enemies = Enemies();
    ASSERT_GE(enemies.size(), 3u);
    // Three separate aircraft are needed: one that kills the player, and two whose later deaths
    // could wrongly overwrite the record.
    Flight_AI &killer = *enemies[0], &shooter = *enemies[1], &victim = *enemies[2];
    Player().mIsAntiDamage = false;
    Player().mCurrentHP = 1;
    Player().HitDamage(50, killer.mAllyNum, killer, {});
    ASSERT_TRUE(Player().mIsDestroy);
    EXPECT_EQ(Hud().mUserKilledByAI.Get(), &killer);

    // Two computer aircraft fight on, by shot and by crash: the record stays.
    victim.mIsAntiDamage = false;
    victim.mCurrentHP = 1;
    victim.HitDamage(50, shooter.mAllyNum, shooter, {});
    ASSERT_TRUE(victim.mIsDestroy);
    // Both protections come off, so neither can keep this aircraft alive through the crash.
    shooter.mIsAntiDamage = shooter.mIsAntiCrashDamage = false;
    shooter.mCurrentHP = 1;
    // The player's killer is the other party in this crash, so it earns a second kill; the record
    // must stay tied to the player's death and not to the latest kill.
    shooter.HitCrashDamage(50, killer, {});
    ASSERT_TRUE(shooter.mIsDestroy);
    EXPECT_EQ(Hud().mUserKilledByAI.Get(), &killer);
    EXPECT_EQ(Hud().mUserKilledByNickName_String, killer.mObject_NickName);

    // The next game starts with no killer.
    for (int i = 0; i < 180 && !UIWindowResult::instance()->IsOpen(); ++i) Frames(1);
    // The loop above gives the result window up to 180 frames to open. This player died at level
    // 1, below the level where a continue is offered, so it is the result window that comes.
    UIWindowResult::instance()->GoToMainScene();
    StartBattle(0);
    EXPECT_FALSE(Hud().mUserKilledByAI);
    EXPECT_FALSE(Hud().mUserKilledByObject);
}

TEST_F(FlightUserTest, SkillButtonCoolsDownOverTheCoolTime) {
    Flight_User& p = Player();
    eng::Image* ready = Hud().mSkillBtn_Img;
    // One frame has to pass for the button's state to be brought up to date.
    Frames(1);
    ASSERT_TRUE(p.mIsActiveSkillBtn) << "a new game starts with the skill ready";
    ASSERT_TRUE(ready->enabled());
    p.mCurrentHP = p.mMaxHP / 2;
    p.Btn_UseSkill();
    EXPECT_FALSE(p.mIsActiveSkillBtn);
    EXPECT_FALSE(ready->enabled());
    EXPECT_FLOAT_EQ(p.mCurrentSkillCoolTimer, p.mSpecialCoolTime)
        << "the player's cool-down has no random part";
    // A press while cooling does nothing.
    const int uses = GameManager::mActor_UseSpecialCount;
    // The use count was read after the first press, so an unchanged count proves that this press
    // was refused.
    p.Btn_UseSkill();
    EXPECT_EQ(GameManager::mActor_UseSpecialCount, uses);
    Seconds(p.mSpecialCoolTime / 2);
    // The fill grows from 0 towards 1 as the cool-down passes. The tolerance allows for time
    // advancing in whole frames.
    EXPECT_NEAR(p.mSkill_CoolTime_Img->fillAmount, 0.5f, 0.02f);
    // The extra 0.1 s carries the clock past the end even if the two halves were rounded to whole
    // frames.
    Seconds(p.mSpecialCoolTime / 2 + 0.1f);
    EXPECT_TRUE(p.mIsActiveSkillBtn);
    EXPECT_TRUE(ready->enabled());
    EXPECT_FLOAT_EQ(p.mSkill_CoolTime_Img->fillAmount, 1);
}

TEST_F(FlightUserTest, ACoolTimeOfZeroOrBelowNeverBreaksTheFill) {
    Flight_User& p = Player();
    // Zero would be a division by zero and -3 would turn the sign of the fraction. With 2, a
    // remaining time of 5 gives (2 - 5) / 2 = -1.5 as the elapsed part, so the result needs
    // limiting to 0..1 even for an ordinary cool time.
    for (float cool : {0.0f, -3.0f, 2.0f}) {
        // The skill must count as not ready, so that the cool-down code runs and writes the fill.
        p.mIsActiveSkillBtn = false;
        p.mSpecialCoolTime = cool;
        p.mCurrentSkillCoolTimer = 5; // longer than the cool time itself
        Frames(2);
        const float fill = p.mSkill_CoolTime_Img->fillAmount;
        EXPECT_TRUE(std::isfinite(fill)) << cool;
        EXPECT_GE(fill, 0.0f) << cool;
        EXPECT_LE(fill, 1.0f) << cool;
    }
}

TEST_F(FlightUserTest, DestroyedBelowLevelSixGetsTheResultFromSixTheContinueOffer) {
    for (int level : {5, 6}) {
        SCOPED_TRACE(level);
        // The world is built again for each level, because the second pass must not inherit the
        // dead aircraft or the open window of the first. The steps of SetUp are then repeated by
        // hand.
        Build({});
        StartBattle(0);
        Shelter();
        // Index level - 1 follows from Threshold: entry 4 gives level 5 and entry 5 gives level 6,
        // the two sides of the boundary.
        Player().GetScore(Threshold(level - 1), false, "");
        ASSERT_EQ(Player().mFlight_Level, level);
        Player().mIsAntiDamage = false;
        Player().mCurrentHP = 1;
        Player().HitCrashDamage(500, *Enemies().front(), {});
        ASSERT_TRUE(Player().mIsDestroy);
        // The choice between the two windows comes a moment after the death, not in the same call.
        Seconds(0.3f);
        EXPECT_EQ(UIWindowResult::instance()->IsOpen(), level < 6);
        EXPECT_EQ(UIWindowContinueMsg::instance()->IsOpen(), level >= 6);
        // The decision comes once: a second run of it changes nothing.
        Player().Dead_To_ReStart();
        EXPECT_EQ(UIWindowResult::instance()->IsOpen(), level < 6);
    }
}

TEST_F(FlightUserTest, ContinueKeepsPartOfTheExperienceAndRefundsThePoints) {
    Flight_User& p = Player();
    p.GetScore(1000, false, "");
    // Spends one point on upgrade 0, so that the refund and the reset below have something to
    // undo.
    GameManager::instance()->SkillUP_Btn_0();
    p.mIsAntiDamage = false;
    p.mCurrentHP = 1;
    p.HitCrashDamage(500, *Enemies().front(), {});
    Seconds(0.3f);
    ASSERT_TRUE(UIWindowContinueMsg::instance()->IsOpen());
    const int kills = p.mKillCount;
    p.Continue_InitFlight();
    // 70% of the 1000 experience is kept.
    EXPECT_EQ(p.mGetTotalExp, 700);
    // 590 <= 700 < 760: level 12 with 11 unspent points, all upgrades back at 0.
    EXPECT_EQ(p.mFlight_Level, 12);
    // The points are worked out again from the new level, 12 - 1 = 11, so the one spent before the
    // death is included.
    EXPECT_EQ(p.mSkill_Point, 11);
    EXPECT_EQ(p.mSkillLevel[0], 0);
    EXPECT_NEAR(Hud().mUserSkill_Gauge[0]->fillAmount, 0.015f, 1e-5f) << "the gauges follow the reset";
    EXPECT_FALSE(p.mIsDestroy);
    EXPECT_EQ(p.mCurrentHP, p.mMaxHP);
    EXPECT_TRUE(p.mIsAntiDamage) << "two seconds of protection";
    EXPECT_TRUE(Hud().mSkillUP_Menu->activeSelf());
    EXPECT_EQ(p.mKillCount, kills);
    EXPECT_TRUE(p.mAI_ContactArea->activeSelf());
}

TEST_F(FlightUserTest, HugeExperienceNeverWrapsInPlayOrThroughAContinue) {
    Flight_User& p = Player();
    // A continue keeps 70% of 40 million: the product of the two does not fit in 32 bits.
    p.GetScore(40'000'000, false, "");
    p.mIsAntiDamage = false;
    p.mCurrentHP = 1;
    p.HitCrashDamage(500, *Enemies().front(), {});
    Seconds(0.3f);
    p.Continue_InitFlight();
    // 40,000,000 * 70 is 2,800,000,000, above the 32-bit limit of 2,147,483,647, so the product
    // needs a wider type before it is divided back to 28,000,000.
    EXPECT_EQ(p.mGetTotalExp, 28'000'000);
    EXPECT_EQ(p.mFlight_Level, 45);

    // Sums during play stop at the largest int rather than turning negative.
    GameManager::mUser_TotalScore = INT_MAX - 10;
    GameManager::mUser_TotalKill = INT_MAX;
    p.mGetTotalExp = INT_MAX - 10;
    // Score and experience have room for 10 more, so an award of 1000 has to be cut off at INT_MAX
    // in both.
    p.GetScore(1000, false, "");
    EXPECT_EQ(p.mGetTotalExp, INT_MAX);
    EXPECT_EQ(GameManager::mUser_TotalScore, INT_MAX);
    // The same limit along the kill path, which also raises a kill count that is already full.
    p.GetScore(1000, true, "x");
    EXPECT_EQ(p.mGetTotalExp, INT_MAX);
    EXPECT_EQ(GameManager::mUser_TotalKill, INT_MAX);
    EXPECT_EQ(eng::PreferenceStore::Default().GetInt("User_TotalScore"), INT_MAX);
    Flight_AI& ai = *Enemies().front();
    // Computer aircraft keep their own experience sum, which needs the same limit.
    ai.mGetTotalExp = INT_MAX - 1;
    ai.GetScore(1000, false, "");
    EXPECT_EQ(ai.mGetTotalExp, INT_MAX);
}

TEST_F(FlightUserTest, WithoutAJoystickItNeitherTurnsNorMovesButStillFires) {
    Flight_User& p = Player();
    p.mMoveJoystick = nullptr;
    const eng::Vec3 at = p.transform().position();
    // A timer at 0 lets the gun fire on the next frame, and firing sets the timer above 0 again.
    // That makes the timer the evidence of a shot.
    p.mCurrentAttackSpeedTimer = 0;
    Frames(1);
    EXPECT_GT(p.mCurrentAttackSpeedTimer, 0) << "it fired";
    Frames(29);
    EXPECT_FLOAT_EQ(p.transform().position().x, at.x);
    EXPECT_FLOAT_EQ(p.transform().position().y, at.y);
}

TEST_F(FlightUserTest, ReleasedJoystickKeepsTurningAndTheEdgeMakesItSlide) {
    Flight_User& p = Player();
    // At the right edge heading up and right: it slides up at the heading's upward part.
    p.mpFlightTrans->SetRotation(eng::Quat::EulerZ(std::atan2(0.8f, 0.6f) * 57.29578f - 90.0f));
    // With the stick released, the aircraft goes on towards its last direction. Setting that to
    // the current heading keeps it from turning away during the measurement.
    p.mLastDirectionVector = p.Heading();
    p.transform().SetPosition({148.5f, 0, 0});
    // One frame settles the aircraft against the edge before the first position is taken.
    Frames(1);
    const eng::Vec3 a = p.transform().position();
    Frames(30);
    const eng::Vec3 b = p.transform().position();
    EXPECT_FLOAT_EQ(b.x, 148.5f);
    // The heading is (0.6, 0.8): the 0.6 to the right is lost at the edge and the 0.8 upwards
    // remains. The climb over 30 frames must therefore match 0.8 of full speed, within 5% of that
    // speed.
    EXPECT_NEAR((b.y - a.y) / (30 * kDt), 0.8f * p.mMaxMoveSpeed, 0.05f * p.mMaxMoveSpeed);
}

} // namespace

namespace {

class AchievementTest : public PlayerFixture {
protected:
    void Begin(int type, bool signIn = true) {
        StartBattle(type);
        Shelter();
        // Leaves the sign-in flag as it was, so a signed-out test has to clear it itself.
        if (!signIn) return;
        GoogleManager::GoogleLogin();
        Seconds(0.5f);
        ASSERT_TRUE(GameManager::mIsGoogleLogin);
    }
    // The games platform answers a moment after a report.
    void Answered() { Seconds(0.5f); }
};

TEST_F(AchievementTest, KillsUnlockAtTheirThresholdsOnly) {
    Begin(0);
    // Starting at 23 puts the next two kills at 24 and 25, one on each side of the threshold. An
    // award of 0 with the kill flag set counts the kill without adding experience.
    GameManager::mUser_TotalKill = 23;
    Player().GetScore(0, true, "a"); // 24
    Answered();
    EXPECT_FALSE(GoogleManager::IsUnlocked("GS_ID_02"));
    Player().GetScore(0, true, "b"); // 25
    Answered();
    EXPECT_TRUE(GoogleManager::IsUnlocked("GS_ID_02"));
    // The lookup answers for the exact count: 26 is past the threshold and gives an empty string,
    // so the achievement is not reported again with every later kill.
    EXPECT_EQ(Flight_User::KillAchievement(26), std::string());
    EXPECT_EQ(eng::PreferenceStore::Default().GetInt("User_TotalKill", 0), 25) << "saved at once";
}

TEST_F(AchievementTest, LevelBandsReportByType) {
    Begin(3);
    // Entry 28 gives level 29, the last level before the next band; entry 29 below then crosses
    // into it at level 30.
    Player().GetScore(StatData::instance()->LevelUp_EXP[28], false, "");
    ASSERT_EQ(Player().mFlight_Level, 29);
    Answered();
    EXPECT_TRUE(GoogleManager::IsUnlocked("GS_ID_14"));
    EXPECT_FALSE(GoogleManager::IsUnlocked("GS_ID_20"));
    Player().GetScore(StatData::instance()->LevelUp_EXP[29] - Player().mGetTotalExp, false, "");
    Answered();
    EXPECT_TRUE(GoogleManager::IsUnlocked("GS_ID_20"));
    EXPECT_EQ(Flight_User::LevelAchievement(5, 45), std::string("GS_ID_28"));
    EXPECT_EQ(Flight_User::LevelAchievement(0, 14), std::string());
}

// Signed out, nothing is reported; what was earned meanwhile goes out after the next sign-in.
TEST_F(AchievementTest, SignedOutReportsNothingUntilTheNextSignIn) {
    Begin(0, false);
    // The flag is static and may still be set from an earlier sign-in.
    GameManager::mIsGoogleLogin = false;
    // One award with the kill flag earns a kill and several levels together. Half of the amount
    // counts as experience.
    Player().GetScore(StatData::instance()->LevelUp_EXP[20], true, "x");
    Answered();
    // Checked after the usual answer time, so a report sent by mistake would have shown up by now.
    EXPECT_FALSE(GoogleManager::IsUnlocked("GS_ID_01"));
    EXPECT_FALSE(GoogleManager::IsUnlocked("GS_ID_11"));
    GoogleManager::GoogleLogin();
    // The first half second completes the sign-in, the second lets the reports sent after it be
    // answered.
    Seconds(0.5f);
    Answered();
    EXPECT_TRUE(GoogleManager::IsUnlocked("GS_ID_01"));
    EXPECT_TRUE(GoogleManager::IsUnlocked("GS_ID_11")) << "a level reached while signed out is not lost";
}

} // namespace
