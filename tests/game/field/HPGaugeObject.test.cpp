// The hit-point bar: the front jumps to the new value, the red bar behind it eases after it in
// both directions, and a bar without its aircraft, or of an aircraft without hit points, stays.
#include "game/field/HPGaugeObject.hpp"

#include "engine/ui/Image.hpp"
#include "game/support/PlayerFixture.hpp"

namespace {

class GaugeTest : public PlayerFixture {
protected:
    void SetUp() override {
        PlayerFixture::SetUp();
        StartBattle();
        Shelter();
        gauge = Player().sceneObject().GetComponentInChildren<HPGaugeObject>();
        ASSERT_TRUE(gauge);
        ASSERT_TRUE(gauge->mHPGaugeImage && gauge->mHPLerpGaugeImage);
    }
    float Front() const { return gauge->mHPGaugeImage->fillAmount; }
    float Trail() const { return gauge->mHPLerpGaugeImage->fillAmount; }
    HPGaugeObject* gauge = nullptr;
};

TEST_F(GaugeTest, TheFrontJumpsAndTheRedBarEasesAfterItBothWays) {
    Flight_User& p = Player();
    p.mHPRegen = 0;
    EXPECT_FLOAT_EQ(Front(), 1.0f);
    EXPECT_FLOAT_EQ(Trail(), 1.0f);
    EXPECT_GT(gauge->mHPLerpGaugeImage->color.r, 0.8f);
    EXPECT_LT(gauge->mHPLerpGaugeImage->color.g, 0.4f) << "the trailing bar is red";

    p.mCurrentHP = p.mMaxHP / 2;
    gauge->RefreshGauge();
    EXPECT_NEAR(Front(), 0.5f, 0.01f);
    EXPECT_FLOAT_EQ(Trail(), 1.0f);
    // Each frame the red stretch loses a fifteenth of its length.
    Frames(1);
    EXPECT_NEAR(1.0f - Trail(), (1.0f - Front()) / 15.0f, 0.002f);
    Seconds(0.25f);
    EXPECT_GT(Trail(), Front() + 0.1f) << "still running down";
    Seconds(2);
    EXPECT_FLOAT_EQ(Trail(), Front());

    // Healed: the trailing bar follows up.
    p.mCurrentHP = p.mMaxHP;
    gauge->RefreshGauge();
    Frames(1);
    EXPECT_LT(Trail(), Front());
    Seconds(3);
    EXPECT_FLOAT_EQ(Trail(), 1.0f);
}

// A bar at rest hears of every change of its aircraft's hit points, not only of hits: the slow
// regeneration, the heal skill and a larger maximum after an upgrade move it too.
TEST_F(GaugeTest, ARestingBarFollowsRegenerationHealingAndANewMaximum) {
    Flight_User& p = Player();
    p.mHPRegen = 0;
    p.mCurrentHP = p.mMaxHP / 2;
    gauge->RefreshGauge();
    Seconds(3);
    ASSERT_FLOAT_EQ(Trail(), Front()) << "settled";
    auto shown = [&] { return static_cast<float>(p.mCurrentHP) / static_cast<float>(p.mMaxHP); };

    p.mHPRegen = 5;
    Seconds(p.mHPRecover_Time + 0.5f);
    ASSERT_GT(p.mCurrentHP, p.mMaxHP / 2) << "regenerated";
    EXPECT_FLOAT_EQ(Front(), shown()) << "regeneration";

    p.mHPRegen = 0;
    Seconds(3);
    p.mSpecial_HPRecovery = 7;
    p.Skill_Heal();
    Frames(1);
    EXPECT_FLOAT_EQ(Front(), shown()) << "heal skill";

    Seconds(3);
    p.mSkillLevel[2] = std::min(p.mSkillLevel[2] + 1, kTopSkillLevel);
    const int before = p.mMaxHP;
    p.SetStat();
    ASSERT_NE(p.mMaxHP, before) << "the upgrade changes the maximum";
    Frames(1);
    EXPECT_FLOAT_EQ(Front(), shown()) << "new maximum";
}

TEST_F(GaugeTest, WithoutItsAircraftOrItsHitPointsTheBarStays) {
    Flight_User& p = Player();
    gauge->mHPGaugeImage->fillAmount = 0.7f;
    const int max = p.mMaxHP;
    p.mMaxHP = 0;
    gauge->RefreshGauge();
    EXPECT_FLOAT_EQ(Front(), 0.7f);
    p.mMaxHP = max;
    BaseGameObject* owner = gauge->mObject;
    gauge->mObject = nullptr;
    gauge->mHPGaugeImage->fillAmount = 0.4f;
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(Front(), 0.4f);
    EXPECT_FLOAT_EQ(Trail(), 1.0f);
    gauge->mObject = owner;
}

} // namespace
