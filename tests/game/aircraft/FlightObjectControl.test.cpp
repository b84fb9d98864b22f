/*
 * Puts aircraft and shots of a running battle into known states and checks the results of volleys,
 * hits, crashes, kills, restarts and pooling. The fixture lets the battle get under way and
 * collects the computer aircraft; Ready then re-initialises one of them, and a test overwrites the
 * fields it depends on before calling the game's own methods. Game time moves on through Seconds
 * and Frames, so calls made between them all fall in the same instant. The user list, bullet list,
 * time scale and total score are static and shared with the rest of the battle, so tests compare
 * against values read beforehand and put the time scale back.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/Random.hpp"
#include "engine/core/Scene.hpp"
#include "game/aircraft/Flight_AI.hpp"
#include "game/aircraft/Flight_User.hpp"
#include "game/core/CachedManager.hpp"
#include "game/core/StatData.hpp"
#include "game/field/BulletControl.hpp"
#include "game/field/BulletManager.hpp"
#include "game/services/ObjectPool.hpp"
#include "game/support/GameFixture.hpp"

namespace {

class FlightTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        Seconds(2.7f); // all 25 computer aircraft are out
        // The user list can hold the player's aircraft as well; the cast keeps the computer ones
        // only.
        for (auto& r : GameManager::mUserList)
            if (auto* ai = dynamic_cast<Flight_AI*>(r.Get())) ais.push_back(ai);
        // Tests use Ready(0) and Ready(1), so two aircraft are the least they need. A fatal
        // failure here keeps the test body from running.
        ASSERT_GE(ais.size(), 2u);
    }
    // An aircraft of the given type, flying, unprotected, heading up.
    Flight_AI& Ready(size_t i, int type) {
        Flight_AI& a = *ais[i];
        // InitFlight takes the side less one: an aircraft on side 1 passes 0 and stays on side 1.
        a.InitFlight(type, a.mAllyNum - 1);
        // Must follow InitFlight, which gives spawn protection; with it still on, hits would be
        // ignored.
        a.mIsAntiDamage = false;
        // InitFlight also turns the aircraft towards the arena's centre. The nose is local +y, so
        // no rotation means up, which the direction checks rely on.
        a.mpFlightTrans->SetLocalRotation(eng::Quat::Identity());
        return a;
    }
    // Not owned: the aircraft belong to the scene, in the order of the user list.
    std::vector<Flight_AI*> ais;
};

struct Volley {
    int type;
    int shots;
};
class VolleyTest : public FlightTest, public ::testing::WithParamInterface<Volley> {};

TEST_P(VolleyTest, EachTypeFiresItsPattern) {
    const Volley v = GetParam();
    Flight_AI& a = Ready(0, v.type);
    // Other aircraft may already have shots in flight. New shots are appended and no frame passes
    // before the check, so everything from this index on belongs to this volley.
    const size_t before = BulletManager::mTotalBulletList.size();
    const float timer = a.mCurrentAttackSpeedTimer;
    a.DoFireAttack();
    // The cool time is added to what is left on the timer, not put in its place. Right after Ready
    // the timer holds the cool time plus 2, so a cool time of 1 goes from 3 to 4.
    EXPECT_FLOAT_EQ(a.mCurrentAttackSpeedTimer, timer + a.mAttackCoolTime);
    ASSERT_EQ(BulletManager::mTotalBulletList.size(), before + v.shots);
    for (size_t i = before; i < BulletManager::mTotalBulletList.size(); ++i) {
        BulletControl* b = BulletManager::mTotalBulletList[i];
        EXPECT_EQ(b->mAllyNum, a.mAllyNum);
        EXPECT_EQ(b->mBulletDamage, a.mMissileDamage);
        EXPECT_NEAR(b->mDirection.Length(), 1.0f, 1e-4);
        // For a unit vector, y above 0.9 means less than about 26 degrees off the nose.
        EXPECT_GT(b->mDirection.y, 0.9f) << "every shot goes forward (up) with at most a small spread";
        EXPECT_EQ(b->mpCaster.Get(), &a);
    }
    // Directions: the single-file types fire straight, the others spread symmetrically.
    float sumX = 0;
    for (size_t i = before; i < BulletManager::mTotalBulletList.size(); ++i)
        sumX += BulletManager::mTotalBulletList[i]->mDirection.x;
    EXPECT_NEAR(sumX, 0.0f, 1e-4);
    if (v.type == 3) {
        // Two muzzles, one direction.
        auto* b0 = BulletManager::mTotalBulletList[before];
        auto* b1 = BulletManager::mTotalBulletList[before + 1];
        EXPECT_EQ(b0->mDirection, b1->mDirection);
        EXPECT_NE(b0->transform().position().x, b1->transform().position().x);
    }
}

INSTANTIATE_TEST_SUITE_P(AllTypes, VolleyTest,
                         ::testing::Values(Volley{0, 1}, Volley{1, 2}, Volley{2, 2}, Volley{3, 2},
                                           Volley{4, 3}, Volley{5, 3}));

struct HitCase {
    const char* name;
    int damage;
    // The tests use -1 to rule a critical out and 100 to force one, so no case depends on chance.
    int critical; // shooter's critical chance
    bool shield, dash, protectedVictim, sameSide;
    int hp, shieldHp;
    // expected
    int hpAfter, shieldAfter;
    // Whether the callback given to HitDamage runs. It marks a shot that was stopped, not one that
    // hurt: it runs for a shield or a dash, but not for the own side or a protected victim.
    bool actionRuns, destroyed;
};

class DamageTest : public FlightTest, public ::testing::WithParamInterface<HitCase> {};

TEST_P(DamageTest, ShotDamageFollowsItsRules) {
    const HitCase c = GetParam();
    Flight_AI& victim = Ready(0, 0);
    Flight_AI& shooter = Ready(1, 0);
    victim.mCurrentHP = c.hp;
    // Keeps the hit points within the maximum: the rows with 50 get a maximum of 100.
    victim.mMaxHP = std::max(c.hp, 100);
    victim.mIsShield = c.shield;
    victim.mCurrentShieldHP = c.shieldHp;
    victim.mIsDash = c.dash;
    victim.mIsAntiDamage = c.protectedVictim;
    shooter.mCritical = c.critical;
    // Only the side number passed in changes; the shooter remains a different aircraft. The
    // own-side rule therefore has to work from that number.
    const int side = c.sameSide ? victim.mAllyNum : shooter.mAllyNum;
    bool ran = false;
    victim.HitDamage(c.damage, side, shooter, [&] { ran = true; });
    EXPECT_EQ(victim.mCurrentHP, c.hpAfter) << c.name;
    EXPECT_EQ(victim.mCurrentShieldHP, c.shieldAfter) << c.name;
    EXPECT_EQ(ran, c.actionRuns) << c.name;
    EXPECT_EQ(victim.mIsDestroy, c.destroyed) << c.name;
    // A shield used up must also be switched off, or it would go on absorbing with nothing left.
    if (c.shield && c.shieldAfter == 0) {
        EXPECT_FALSE(victim.mIsShield) << c.name;
    }
}

// In "critical breaks shield" 10 doubles to 20 against a shield of 15: the shield ends at 0, not
// -5, and the 5 left over do not reach the 50 hit points. In "equal breaks shield" 20 against 20
// also ends it.
INSTANTIATE_TEST_SUITE_P(
    Cases, DamageTest,
    ::testing::Values(
        //       name                 dmg crit shld dash prot same  hp  sh  hpA shA  act   dead
        HitCase{"plain hit", 10, -1, false, false, false, false, 50, 0, 40, 0, true, false},
        HitCase{"critical doubles", 10, 100, false, false, false, false, 50, 0, 30, 0, true, false},
        HitCase{"own side flies on", 10, -1, false, false, false, true, 50, 0, 50, 0, false, false},
        HitCase{"protected ignores", 10, -1, false, false, true, false, 50, 0, 50, 0, false, false},
        HitCase{"exactly lethal", 50, -1, false, false, false, false, 50, 0, 0, 0, true, true},
        HitCase{"shield absorbs", 10, -1, true, false, false, false, 50, 60, 50, 50, true, false},
        HitCase{"critical breaks shield", 10, 100, true, false, false, false, 50, 15, 50, 0, true, false},
        HitCase{"equal breaks shield", 20, -1, true, false, false, false, 50, 20, 50, 0, true, false},
        HitCase{"dash is immune", 99, -1, false, true, false, false, 50, 0, 50, 0, true, false}),
    [](const ::testing::TestParamInfo<HitCase>& p) {
        // GoogleTest does not accept blanks in parameter names, so "plain hit" becomes
        // "plain_hit". The names must also stay distinct after this change.
        std::string n = p.param.name;
        for (char& ch : n)
            if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

TEST_F(FlightTest, AKillCreditsTenTimesTheVictimsLevelUnderItsName) {
    Flight_AI& victim = Ready(0, 0);
    Flight_AI& killer = Ready(1, 0);
    victim.mFlight_Level = 12;
    victim.mCurrentHP = 5;
    victim.mObject_NickName = "Target";
    const int exp = killer.mGetTotalExp;
    killer.mCritical = -1;
    victim.HitDamage(10, killer.mAllyNum, killer, {});
    EXPECT_TRUE(victim.mIsDestroy);
    // Level 12 times 10 gives 120.
    EXPECT_EQ(killer.mGetTotalExp, exp + 120);
    // A second shot at the destroyed aircraft changes nothing.
    victim.HitDamage(10, killer.mAllyNum, killer, {});
    EXPECT_EQ(killer.mGetTotalExp, exp + 120);
}

TEST_F(FlightTest, WhenTwoDestroyEachOtherOnlyTheFirstToDieCreditsItsKiller) {
    Flight_AI& a = Ready(0, 0);
    Flight_AI& b = Ready(1, 0);
    a.mCurrentHP = b.mCurrentHP = 5;
    const int ea = a.mGetTotalExp, eb = b.mGetTotalExp;
    b.HitCrashDamage(a.mBodyDamage, a, {}); // b dies first and credits a
    a.HitCrashDamage(b.mBodyDamage, b, {}); // b has no hit points left: no credit
    EXPECT_TRUE(a.mIsDestroy && b.mIsDestroy);
    // Ten times level 1, the level b has after Ready.
    EXPECT_EQ(a.mGetTotalExp, ea + 10);
    EXPECT_EQ(b.mGetTotalExp, eb);
}

TEST_F(FlightTest, CrashImmunityLastsAFewFramesAndDoesNotStopShots) {
    Flight_AI& a = Ready(0, 0);
    Flight_AI& b = Ready(1, 0);
    a.mCurrentHP = a.mMaxHP = 100;
    b.mCritical = -1;
    a.HitCrashDamage(10, b, {});
    EXPECT_EQ(a.mCurrentHP, 90);
    // No frame has passed since the first crash, so its immunity is still in full force.
    a.HitCrashDamage(10, b, {});
    EXPECT_EQ(a.mCurrentHP, 90) << "immune for 0.15 s";
    a.HitDamage(10, b.mAllyNum, b, {});
    EXPECT_EQ(a.mCurrentHP, 80) << "shots still land";
    Seconds(0.2f);
    // Leaves crash immunity as the only thing that could stop the next crash; the 0.2 s waited
    // have outlasted its 0.15 s.
    a.mIsAntiDamage = false;
    a.HitCrashDamage(10, b, {});
    EXPECT_EQ(a.mCurrentHP, 70);
}

TEST_F(FlightTest, ADestroyedAircraftDoesNotHealWhileItWaitsToRestart) {
    Flight_AI& a = Ready(0, 0);
    Flight_AI& b = Ready(1, 0);
    // Large enough that a single recovery tick on a destroyed aircraft would show at once.
    a.mHPRegen = 50;
    a.mCurrentHP = 1;
    b.mCritical = -1;
    a.HitDamage(5, b.mAllyNum, b, {});
    ASSERT_TRUE(a.mIsDestroy);
    // Past one recovery tick; the restart is 5 s after the destruction animation. Watched frame
    // by frame, as a restarted aircraft is in the battle again and may well be hit at once.
    for (int frame = 0; frame < 11 * 60 && a.mIsDestroy; ++frame) {
        Frames(1);
        if (a.mIsDestroy) {
            ASSERT_EQ(a.mCurrentHP, 0) << "healed while down, frame " << frame;
        } else {
            // Reached once at most: the loop condition ends the watch in the frame the aircraft
            // returns.
            EXPECT_EQ(a.mCurrentHP, a.mMaxHP) << "restarts with full hit points";
        }
    }
    EXPECT_FALSE(a.mIsDestroy) << "back in the battle within 11 s";
}

TEST_F(FlightTest, TheFirstVolleyComesTwoSecondsLate) {
    Flight_AI& a = Ready(0, 0);
    EXPECT_FLOAT_EQ(a.mCurrentAttackSpeedTimer, a.mAttackCoolTime + 2);
}

TEST_F(FlightTest, AnAircraftWithoutAPlayerKeepsItsCriticalChanceWhenItLevels) {
    Flight_AI& a = Ready(0, 0);
    ASSERT_FALSE(GameManager::mPlayerData);
    // If SetStat worked the chance out anew from the raised skill level, this 0 would be
    // overwritten.
    a.mCritical = 0;
    a.mSkillLevel[6] = 7;
    a.SetStat();
    EXPECT_EQ(a.mCritical, 0);
}

TEST_F(FlightTest, AShotWhoseCasterIsGoneStillHitsButCreditsNobody) {
    StartBattle(0);
    Flight_User* player = GameManager::mPlayerData.Get();
    // Comes after StartBattle because a game start re-initialises the computer aircraft and would
    // undo this state.
    Flight_AI& victim = Ready(0, 0);
    victim.mCurrentHP = 1;
    // Side 0 is the player's. The shot has no speed and starts on the victim's body, so it needs
    // no travel to hit.
    BulletControl* b = BulletManager::SpawnBullet(0, 0, 30, 0, 0.0f, {0, 1}, victim.BodyPosition(), *player);
    ASSERT_NE(b, nullptr);
    // The player's aircraft goes away (a give-up) while the shot is in flight.
    GameManager::instance()->DeleteUser_InGame();
    // Read after the removal, so that only the hit itself could change it.
    const int total = GameManager::mUser_TotalScore;
    Frames(2);
    EXPECT_TRUE(victim.mIsDestroy);
    EXPECT_EQ(GameManager::mUser_TotalScore, total);
}

TEST_F(FlightTest, BulletsFlyNormalisedAndGoBackToTheirPoolOnTheEngineClock) {
    Flight_AI& a = Ready(0, 0);
    // The direction {3, 4} has length 5 and must come out as {0.6, 0.8}.
    BulletControl* b = BulletManager::SpawnBullet(0, a.mAllyNum, 1, 0, 10.0f, {3, 4}, {0, -500, 0}, a);
    ASSERT_NE(b, nullptr);
    EXPECT_NEAR(b->mDirection.x, 0.6f, 1e-5);
    EXPECT_NEAR(b->mDirection.y, 0.8f, 1e-5);
    GameManager::mTimeScale = 0; // game time stops: the shot stands, its life still runs out
    Seconds(1.95f);
    EXPECT_TRUE(b->sceneObject().activeInHierarchy());
    EXPECT_NEAR(b->transform().position().y, -500.0f, 1e-3);
    // Together the two waits bracket the shot's whole time out of the pool, flight and fade,
    // between 1.95 s and 2.05 s.
    Seconds(0.1f);
    EXPECT_FALSE(b->sceneObject().activeInHierarchy());
    EXPECT_EQ(b->transform().position(), ObjectPool::kParkedPosition);
    GameManager::mTimeScale = 1;
}

// Fired between frames, a shot takes one step along its direction every frame from the next one on,
// through the frame its life ends in (that happens after the moves), and stands still while it
// fades. A shot switched off stands too.
TEST_F(FlightTest, AShotInFlightStepsOnceAFrameUntilItsLifeEnds) {
    Flight_AI& a = Ready(0, 0);
    BulletControl* b = BulletManager::SpawnBullet(0, a.mAllyNum, 1, 0, 10.0f, {3, 4}, {0, -500, 0}, a);
    ASSERT_NE(b, nullptr);
    eng::Vec3 expected = b->transform().position();
    // At 60 frames a second this is 10 / 60 along the direction, about {0.1, 0.133}.
    const eng::Vec3 step(b->mDirection * (10.0f * GameManager::mGameDeltaTime()));
    int frames = 0;
    do {
        Frames(1);
        // Adds up frame by frame as the shot does, so rounding builds up alike; start plus n steps
        // could differ in the last bits.
        expected = expected + step;
        ASSERT_EQ(b->transform().position(), expected) << "frame " << frames;
    } while (b->mThisActive && ++frames < 200);
    // The frame in which the shot ends is checked but not counted, since the loop condition stops
    // before the increment. 1.4 s at 60 frames a second is 84.
    EXPECT_NEAR(frames, 84, 1) << "1.4 s of life";
    Frames(1);
    EXPECT_EQ(b->transform().position(), expected) << "spent: stands while it fades";

    BulletControl* c = BulletManager::SpawnBullet(0, a.mAllyNum, 1, 0, 10.0f, {0, 1}, {0, -500, 0}, a);
    ASSERT_NE(c, nullptr);
    c->sceneObject().SetActive(false);
    Frames(2);
    EXPECT_EQ(c->transform().position(), (eng::Vec3{0, -500, 0}));
    c->sceneObject().SetActive(true);
    Frames(1);
    // One step from the start: the frames spent switched off are not made up.
    EXPECT_EQ(c->transform().position(), (eng::Vec3{0, -500, 0}) + eng::Vec3(c->mDirection * (10.0f * kDt)));
    BulletManager::RecycleBullet(*c);
}

TEST_F(FlightTest, EveryShotComesBackAndPoolsStopGrowingInSteadyPlay) {
    ObjectPool* pool = ObjectPool::instance();
    Seconds(60);
    const size_t afterOneMinute = pool->TotalCount("@Bullet");
    Seconds(60);
    const size_t afterTwo = pool->TotalCount("@Bullet");
    // Leaves a tenth for chance peaks: 200 shots after one minute may become 220 after two.
    EXPECT_LE(afterTwo, afterOneMinute + afterOneMinute / 10) << "the bullet pool keeps growing";
    EXPECT_EQ(pool->TotalCount("@CoinObject"), 70u);
    size_t targets = 0;
    for (int t = 0; t < 5; ++t) targets += pool->TotalCount("@ScoreObject_" + std::to_string(t));
    EXPECT_EQ(targets, 204u);
    // Stop game time: cool-downs stand still, so after at most one more volley no gun fires, while
    // the shots' lives run on the engine clock. Every shot must then find its way back to the pool.
    GameManager::mTimeScale = 0;
    // Longer than the roughly 2 s a shot is out of its pool, with a little to spare for a last
    // volley.
    Seconds(2.3f);
    // No frame runs between this and the counts below, so no gun can fire before they are read.
    GameManager::mTimeScale = 1;
    EXPECT_EQ(pool->UsingCount("@Bullet"), 0u);
    // Free must equal total, so no shot has dropped out of the pool's books.
    EXPECT_EQ(pool->FreeCount("@Bullet"), pool->TotalCount("@Bullet"));
    EXPECT_TRUE(BulletManager::mTotalBulletList.empty());
}

} // namespace
