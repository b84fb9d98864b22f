// The camera gliding after the player's aircraft.
#include "game/input/CameraFollowObject.hpp"
#include "game/support/PlayerFixture.hpp"

namespace {

class CameraFollowTest : public PlayerFixture {
protected:
    void SetUp() override {
        PlayerFixture::SetUp();
        StartBattle(0);
        Shelter();
        follow = CameraFollowObject::instance();
        ASSERT_TRUE(follow);
    }
    CameraFollowObject* follow = nullptr;
};

TEST_F(CameraFollowTest, TheCameraStartsOnTheAircraftAndClosesFivePercentPerFrame) {
    ASSERT_EQ(follow->mTargetTransform, Player().mCameraFollowObject);
    eng::Vec3 target = follow->mTargetTransform->position() + follow->mOffset;
    // A flying aircraft keeps a steady lag of speed × frame ÷ 0.05 behind it.
    EXPECT_LT((follow->transform().position() - target).Length(), 3.0f) << "following from the start";
    // Jump the aircraft away: the camera closes 5 % of the gap each frame at 60 fps.
    GameManager::mTimeScale = 0; // the aircraft stands still; the camera still uses game time
    Player().transform().SetPosition(Player().transform().position() + eng::Vec3{20, 0, 0});
    GameManager::mTimeScale = 1;
    const eng::Vec3 before = follow->transform().position();
    target = follow->mTargetTransform->position() + follow->mOffset;
    const float gap = (target - before).Length();
    Frames(1);
    target = follow->mTargetTransform->position() + follow->mOffset;
    const float after = (target - follow->transform().position()).Length();
    EXPECT_NEAR(after / gap, 0.95f, 0.03f);
    Seconds(3);
    target = follow->mTargetTransform->position() + follow->mOffset;
    EXPECT_LT((target - follow->transform().position()).Length(), 3.0f);
}

TEST_F(CameraFollowTest, SetTargetWithFollowJumpsAndWithoutWaits) {
    eng::Transform& t = Enemies().front()->transform();
    follow->SetTarget(&t, true);
    EXPECT_NEAR((follow->transform().position() - (t.position() + follow->mOffset)).Length(), 0, 1e-4f);
    follow->FollowTarget({1, 2, 3}, false);
    EXPECT_NEAR(follow->transform().position().x, 1, 1e-5f);
}

TEST_F(CameraFollowTest, LeavingTheGameDropsTheTargetAndShowsTheArenasCentre) {
    Player().transform().SetPosition({90, -70, 0});
    Frames(30);
    ASSERT_GT(follow->transform().position().xy().Length(), 50.0f);
    GameManager::instance()->DeleteUser_InGame();
    Frames(1);
    EXPECT_EQ(follow->mTargetTransform, nullptr);
    // The hangar's backdrop: the live battle round the centre, not the spot of the last game.
    EXPECT_LT(follow->transform().position().xy().Length(), 0.01f);
    Seconds(6); // the old aircraft is gone; nothing follows it
    EXPECT_EQ(follow->mTargetTransform, nullptr);
}

} // namespace
