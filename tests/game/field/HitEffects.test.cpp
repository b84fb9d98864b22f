// A hit shows: a number for the damage the player's side deals (a critical larger, marked and in
// its own colour), the rivals' colour for damage the player takes, and nothing for hits far
// off-screen.
#include "game/field/HitEffects.hpp"

#include "engine/ui/TextLabel.hpp"
#include "game/art/ArtPalette.hpp"
#include "game/support/PlayerFixture.hpp"

namespace {

class HitEffectsTest : public PlayerFixture {
protected:
    void SetUp() override {
        PlayerFixture::SetUp();
        StartBattle(0);
        Shelter();
        fx = HitEffects::Active();
        ASSERT_TRUE(fx);
    }
    Flight_AI& NearbyRival(float dx) {
        Flight_AI& a = *Enemies().front();
        a.sceneObject().SetActive(true);
        a.mIsAntiDamage = false;
        a.mIsShield = a.mIsDash = false;
        a.transform().SetPosition(Player().transform().position() + eng::Vec3{dx, 0, 0});
        return a;
    }
    HitEffects* fx = nullptr;
};

TEST_F(HitEffectsTest, NumbersTellDealtFromTakenAndCriticalsStandOut) {
    Flight_AI& a = NearbyRival(6);
    Player().mCritical = -1; // never critical
    a.HitDamage(7, 0, Player(), {});
    ASSERT_EQ(fx->liveNumbers(), 1);
    EXPECT_EQ(fx->lastNumber()->text(), "7");
    const float plain = fx->lastNumber()->fontSize;

    Player().mCritical = 100;
    a.HitDamage(7, 0, Player(), {});
    EXPECT_EQ(fx->lastNumber()->text(), "14!");
    EXPECT_GT(fx->lastNumber()->fontSize, 1.3f * plain);
    const ArtPalette& pal = ArtPalette::Current();
    EXPECT_EQ(fx->lastNumber()->color, pal.Of(pal.critical));

    Player().mIsAntiDamage = false;
    a.mCritical = -1;
    Player().HitDamage(5, a.mAllyNum, a, {});
    EXPECT_EQ(fx->lastNumber()->text(), "5");
    EXPECT_EQ(fx->lastNumber()->color, pal.rival.light) << "damage taken wears the rivals' colour";
    EXPECT_EQ(fx->liveNumbers(), 3);

    // A rival hitting another rival shows a spark but no number.
    Flight_AI& b = *Enemies()[1];
    b.sceneObject().SetActive(true);
    a.HitDamage(3, b.mAllyNum, b, {});
    EXPECT_EQ(fx->liveNumbers(), 3);
    Seconds(HitEffects::kNumberLife + 0.1f);
    EXPECT_EQ(fx->liveNumbers(), 0) << "numbers float away and are reused";
}

TEST_F(HitEffectsTest, HitsFarOutOfViewShowNothing) {
    Flight_AI& a = NearbyRival(120);
    a.HitDamage(7, 0, Player(), {});
    EXPECT_EQ(fx->liveNumbers(), 0);
}

} // namespace
