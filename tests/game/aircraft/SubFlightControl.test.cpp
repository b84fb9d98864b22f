// The support aircraft's wingmen: their ring, their volleys and how long they stay out.
#include <cmath>

#include "game/aircraft/SubFlightControl.hpp"
#include "game/field/BulletControl.hpp"
#include "game/field/BulletManager.hpp"
#include "game/support/PlayerFixture.hpp"

namespace {

// Starts a type 2 battle, whose skill sends out the wingmen, and takes the player's own
// SubFlightControl to look into.
class WingmenTest : public PlayerFixture {
protected:
    void SetUp() override {
        PlayerFixture::SetUp();
        StartBattle(2);
        Shelter();
        sub = Player().mSubFlight_Skill;
        ASSERT_TRUE(sub);
    }
    // Counts the wingmen that are shown; slots may be empty, hence the null check.
    int Out() {
        int n = 0;
        for (eng::Transform* w : sub->mSubFlight_Trans)
            if (w && w->sceneObject().activeSelf()) ++n;
        return n;
    }
    // Clears the cool-down first, so a test can summon again before it has run out.
    void Summon() {
        Player().mCurrentSkillCoolTimer = 0;
        Player().Btn_UseSkill();
    }
    SubFlightControl* sub = nullptr;
};

TEST_F(WingmenTest, GradeThreeShowsFourAtTheCompassPointsFiringAlongTheHeading) {
    Player().mFlight_Level = 45;
    // Writing the level directly skips the level-up path, so SetStat has to derive the grade 3
    // values from it.
    Player().SetStat();
    Summon();
    Frames(1);
    ASSERT_EQ(Out(), 4);
    // Slots run clockwise from the top, one unit from the parent.
    const eng::Vec3 expected[4] = {{0, 1, 0}, {1, 0, 0}, {0, -1, 0}, {-1, 0, 0}};
    for (int k = 0; k < 4; ++k) {
        eng::Vec3 p = sub->mSubFlight_Trans[k]->localPosition();
        EXPECT_NEAR(p.x, expected[k].x, 1e-4f) << k;
        EXPECT_NEAR(p.y, expected[k].y, 1e-4f) << k;
    }
    // New bullets go to the end of the list, so this index marks the first one of the volley.
    const size_t before = BulletManager::mTotalBulletList.size();
    sub->DoFireAttack();
    ASSERT_EQ(BulletManager::mTotalBulletList.size(), before + 4);
    const eng::Vec3 h = Player().Heading();
    for (size_t i = before; i < before + 4; ++i) {
        eng::Vec2 d = BulletManager::mTotalBulletList[i]->mDirection;
        // For unit vectors, a dot product above 0.99 means within about 8 degrees.
        EXPECT_GT(d.x * h.x + d.y * h.y, 0.99f) << "every wingman fires along the parent's heading";
    }
}

TEST_F(WingmenTest, ASecondSummonGetsItsFullTime) {
    Summon();
    Seconds(10);
    ASSERT_EQ(Out(), 1);
    Summon();
    Seconds(6); // the first summon's 15 s are over
    EXPECT_EQ(Out(), 1);
    EXPECT_TRUE(sub->mIsActive);
    // 15.2 s after the second summon, just past its own 15 s.
    Seconds(9.2f);
    EXPECT_EQ(Out(), 0);
    EXPECT_FALSE(sub->mIsActive);
}

TEST_F(WingmenTest, TheParentsEndHidesThemAndItsOldTimerSparesTheNextSummon) {
    Player().GetScore(200, false, ""); // level 8: a continue is offered
    Summon();
    Seconds(5);
    Player().mIsAntiDamage = false;
    Player().mCurrentHP = 1;
    Player().HitCrashDamage(100, *Enemies().front(), {});
    ASSERT_TRUE(Player().mIsDestroy);
    EXPECT_EQ(Out(), 0);
    EXPECT_FALSE(sub->mIsActive);
    Seconds(2);
    Player().Continue_InitFlight();
    Seconds(1);
    Summon();   // 8 s after the first summon
    Seconds(9); // the first summon's timer would have run out by now
    EXPECT_EQ(Out(), 1);
    EXPECT_TRUE(sub->mIsActive);
    // 9 + 6.2 = 15.2 s after the second summon.
    Seconds(6.2f);
    EXPECT_EQ(Out(), 0);
}

TEST_F(WingmenTest, VolleysComeOncePerCoolTimeWhileOut) {
    Summon();
    // Each volley puts the cool time back on the timer: count the rises.
    int volleys = 0;
    float last = sub->mCurrentAttackSpeedTimer;
    for (int f = 0; f < 3 * 60 + 3; ++f) {
        Frames(1);
        // Between volleys the timer counts down, so a rise marks a shot.
        if (sub->mCurrentAttackSpeedTimer > last) ++volleys;
        last = sub->mCurrentAttackSpeedTimer;
    }
    EXPECT_GE(volleys, 3);
    EXPECT_LE(volleys, 4);
    // Hidden, they stop firing.
    sub->DeActiveSkill_SubFlight();
    sub->mIsActive = false;
    last = sub->mCurrentAttackSpeedTimer;
    Seconds(2);
    EXPECT_FLOAT_EQ(sub->mCurrentAttackSpeedTimer, last);
}

} // namespace
