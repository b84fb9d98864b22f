// The camera's tilt when the player's aircraft is hit.
#include <cmath>

#include "game/input/CameraShake.hpp"
#include "game/support/PlayerFixture.hpp"

namespace {

class CameraShakeTest : public PlayerFixture {
protected:
    void SetUp() override {
        PlayerFixture::SetUp();
        StartBattle(0);
        Shelter();
        shake = CameraShake::instance();
        ASSERT_TRUE(shake);
    }
    // A unit quaternion's w is the cosine of half its angle, so twice the arc cosine is the whole
    // tilt, here turned into degrees. The absolute value is needed because q and -q are the same
    // rotation; the cap at 1 keeps a rounding error from making acos return NaN.
    float Tilt() {
        eng::Quat q = shake->transform().localRotation();
        return std::acos(std::min(1.0f, std::fabs(q.w))) * 2 * 57.29578f;
    }
    CameraShake* shake = nullptr;
};

TEST_F(CameraShakeTest, AHitOnThePlayerTiltsTheViewAndItSettles) {
    Player().mIsAntiDamage = false;
    Player().HitDamage(1, 5, *Enemies().front(), {});
    ASSERT_TRUE(shake->isRunning);
    EXPECT_FLOAT_EQ(shake->m_startAmount, 0.5f);
    EXPECT_FLOAT_EQ(shake->m_startDuration, 0.3f);
    Frames(1);
    // Half a degree on each of two axes at right angles adds up to about 0.5 * 1.414 = 0.707, so
    // the bound of 0.71 just clears it.
    EXPECT_LE(Tilt(), 0.5f * 1.42f + 1e-3f) << "never more than the strength on either axis";
    Seconds(0.35f);
    EXPECT_FALSE(shake->isRunning);
    EXPECT_FLOAT_EQ(Tilt(), 0);
    EXPECT_EQ(shake->m_currentShakeAmount, 0);
}

TEST_F(CameraShakeTest, ASecondShakeRestartsInsteadOfAddingUp) {
    CameraShake::shakeCamera(0.5f, 0.3f);
    Seconds(0.1f);
    CameraShake::shakeCamera(0.5f, 0.3f);
    EXPECT_FLOAT_EQ(shake->m_currentShakeDuration, 0.3f);
    EXPECT_FLOAT_EQ(shake->m_currentShakeAmount, 0.5f);
    // Now 0.35 s after the first call but 0.25 s after the second: only a restarted clock still
    // runs.
    Seconds(0.25f);
    EXPECT_TRUE(shake->isRunning) << "0.3 s from the second call";
    Seconds(0.1f);
    EXPECT_FALSE(shake->isRunning);
}

TEST_F(CameraShakeTest, TheReducedOptionScalesTheTilt) {
    CameraShake::mShakeScale = 0;
    CameraShake::shakeCamera();
    Frames(3);
    EXPECT_FLOAT_EQ(Tilt(), 0);
    CameraShake::mShakeScale = 0.5f;
    CameraShake::shakeCamera(2, 0.3f);
    EXPECT_FLOAT_EQ(shake->m_startAmount, 1);
}

TEST_F(CameraShakeTest, SwitchedOffMidShakeItStillShakesLater) {
    CameraShake::shakeCamera(3, 0.3f);
    Frames(2);
    // No frame passes between off and on, so the switching itself must level the view.
    shake->sceneObject().SetActive(false);
    shake->sceneObject().SetActive(true);
    EXPECT_FLOAT_EQ(Tilt(), 0) << "no tilt left standing";
    CameraShake::shakeCamera(3, 0.3f);
    EXPECT_TRUE(shake->isRunning);
    Frames(2);
    EXPECT_GT(Tilt(), 0);
    Seconds(0.4f);
    EXPECT_FALSE(shake->isRunning);
}

} // namespace
