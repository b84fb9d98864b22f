// The bomb aircraft's blast area: how long it is armed and what it catches.
#include <algorithm>

#include "game/aircraft/BoomSkill.hpp"
#include "game/field/BulletControl.hpp"
#include "game/field/BulletManager.hpp"
#include "game/support/PlayerFixture.hpp"

namespace {

class BombTest : public PlayerFixture {
protected:
    void SetUp() override {
        PlayerFixture::SetUp();
        StartBattle(5);
        Shelter();
        boom = Player().mBoom_Skill;
        ASSERT_TRUE(boom);
        Player().mCurrentAttackSpeedTimer = 1000;
    }
    bool Live(BulletControl* b) {
        auto& l = BulletManager::mTotalBulletList;
        return std::find(l.begin(), l.end(), b) != l.end();
    }
    BulletControl* EnemyShotAt(eng::Vec3 offset) {
        Flight_AI& foe = *Enemies().front();
        return BulletManager::SpawnBullet(0, foe.mAllyNum, 1, 0, 0.01f, {0, 1},
                                          Player().BodyPosition() + offset, foe);
    }
    BoomSkill* boom = nullptr;
};

TEST_F(BombTest, ASecondBombKeepsTheAreaArmedForItsOwnTime) {
    Player().ActiveBoom();
    Seconds(0.2f);
    Player().ActiveBoom();
    Seconds(0.2f); // the first bomb's 0.3 s are over
    EXPECT_TRUE(boom->mIsBoomActive);
    Seconds(0.15f);
    EXPECT_FALSE(boom->mIsBoomActive);
}

TEST_F(BombTest, OnlyWhatEntersWhileArmedIsCaught) {
    Player().ActiveBoom();
    Frames(2);
    // An enemy shot that appears inside the armed area is wiped out.
    BulletControl* during = EnemyShotAt({0, 4, 0});
    ASSERT_TRUE(during);
    Frames(2);
    EXPECT_FALSE(Live(during));
    Seconds(0.4f);
    ASSERT_FALSE(boom->mIsBoomActive);
    BulletControl* after = EnemyShotAt({0, 4, 0});
    Frames(2);
    EXPECT_TRUE(Live(after)) << "the blast is over";
}

} // namespace
