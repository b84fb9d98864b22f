// Spending skill points on the player's eight stats through the skill-up panel's buttons.
#include "engine/ui/Image.hpp"
#include "engine/ui/TextLabel.hpp"
#include "game/core/FlightStat.hpp"
#include "game/core/StatData.hpp"
#include "game/support/PlayerFixture.hpp"

namespace {

// Starts a battle before each test, gives the player experience, and spends the resulting points
// by tapping the panel's buttons or by calling the manager's handlers directly. Points() has to
// come before the spending, because a handler with no point left changes nothing. Results are read
// on two sides that must agree: the player's levels, points and timers, and the screen objects
// reached through CachedManager.
class SkillUpTest : public PlayerFixture {
protected:
    void SetUp() override {
        PlayerFixture::SetUp();
        StartBattle(0);
        Shelter();
    }
    void Points(int n) {
        // GetScore adds to the total, so the experience already earned is subtracted to land
        // exactly on the threshold. Level n + 1 begins at LevelUp_EXP[n], and a level brings one
        // point: n = 3 gives level 4 with 3 points.
        Player().GetScore(StatData::instance()->LevelUp_EXP[n] - Player().mGetTotalExp, false, "");
    }
    CachedManager& Hud() { return *CachedManager::instance(); }
    // The panel's button for stat k, pressed with a finger.
    void Press(int k) {
        eng::SceneObject* menu = Hud().mSkillUP_Menu;
        eng::SceneObject* b = menu->Find("SkillUp" + std::to_string(k));
        // A fatal assertion leaves only this helper; the calling test runs on without the tap.
        ASSERT_TRUE(b);
        Tap(*b, 2);
    }
};

TEST_F(SkillUpTest, GaugesFollowTheLevelsAndStopAtSeven) {
    Points(44); // level 45, 44 points
    Flight_User& p = Player();
    ASSERT_EQ(p.mSkill_Point, 44);
    // The fill is 0.015 + 0.14 * level: 0.015 at level 0, 0.155 at level 1, 0.995 at level 7.
    const float kGauge[8] = {0.015f, 0.155f, 0.295f, 0.435f, 0.575f, 0.715f, 0.855f, 0.995f};
    EXPECT_NEAR(Hud().mUserSkill_Gauge[2]->fillAmount, kGauge[0], 1e-5f);
    for (int level = 1; level <= 7; ++level) {
        GameManager::instance()->SkillUP_Btn_2();
        EXPECT_EQ(p.mSkillLevel[2], level);
        EXPECT_NEAR(Hud().mUserSkill_Gauge[2]->fillAmount, kGauge[level], 1e-5f);
    }
    EXPECT_EQ(p.mMaxHP, p.mStatData->MaxHP[7] + p.mStatData->UP_MaxHP[3]) << "the stat takes effect at once";
    // An eighth press changes nothing.
    GameManager::instance()->SkillUP_Btn_2();
    EXPECT_EQ(p.mSkillLevel[2], 7);
    EXPECT_EQ(p.mSkill_Point, 37);
    EXPECT_EQ(Hud().mUserSkillPoint_Text->text(), "SKILL POINT : 37");
}

TEST_F(SkillUpTest, ThePanelButtonsSpendPointsAndTheLastOneHidesThePanel) {
    Points(3); // level 4, 3 points
    ASSERT_TRUE(Hud().mSkillUP_Menu->activeInHierarchy());
    Frames(30); // the opening flash ends
    Press(0);
    Press(5);
    EXPECT_EQ(Player().mSkillLevel[0], 1);
    EXPECT_EQ(Player().mSkillLevel[5], 1);
    EXPECT_EQ(Player().mSkill_Point, 1);
    EXPECT_TRUE(Hud().mSkillUP_Menu->activeSelf()) << "a point is left";
    EXPECT_FALSE(Hud().mRankingBtn->activeSelf());
    Press(5);
    EXPECT_EQ(Player().mSkillLevel[5], 2);
    EXPECT_EQ(Player().mSkill_Point, 0);
    EXPECT_FALSE(Player().mIsExtra_Point);
    EXPECT_FALSE(Hud().mSkillUP_Menu->activeSelf());
    EXPECT_TRUE(Hud().mRankingBtn->activeSelf());
    EXPECT_TRUE(Hud().mExpFrame->activeSelf());
    // Without points nothing changes; the next level-up offers the panel again.
    GameManager::instance()->SkillUP_Btn_0();
    EXPECT_EQ(Player().mSkillLevel[0], 1);
    EXPECT_EQ(Player().mSkill_Point, 0);
    // The total moves from threshold 3 to threshold 4, so this is one new level and one new point.
    Points(4);
    EXPECT_TRUE(Hud().mSkillUP_Menu->activeSelf());
    EXPECT_TRUE(Player().mIsExtra_Point);
}

TEST_F(SkillUpTest, TheCoolDownUpgradeShortensTheRunningTimer) {
    Points(2);
    Flight_User& p = Player();
    const auto& curve = p.mStatData->SpecialRegen;
    p.mCurrentSkillCoolTimer = 10;
    GameManager::instance()->SkillUP_Btn_7();
    // The running timer shifts by the difference between the two curve entries instead of
    // restarting, so time already waited still counts.
    EXPECT_FLOAT_EQ(p.mCurrentSkillCoolTimer, 10 + curve[1] - curve[0]);
    EXPECT_FLOAT_EQ(p.mSpecialCoolTime, curve[1] + p.mStatData->UP_SpecialRegen[0]);
    // With the skill ready the timer goes below 0 and the skill stays ready.
    p.mCurrentSkillCoolTimer = 0;
    GameManager::instance()->SkillUP_Btn_7();
    EXPECT_LE(p.mCurrentSkillCoolTimer, 0);
    EXPECT_TRUE(p.mIsSkillReady());
}

TEST_F(SkillUpTest, NoPlayerNoEffect) {
    Points(1);
    // Stats are numbered 0 to 7; an index just outside either end must not cost the point.
    GameManager::instance()->SkillUP(-1);
    GameManager::instance()->SkillUP(8);
    EXPECT_EQ(Player().mSkill_Point, 1);
    GameManager::mPlayerData.Reset();
    GameManager::instance()->SkillUP_Btn_0(); // in the hangar: nothing to upgrade
}

} // namespace
