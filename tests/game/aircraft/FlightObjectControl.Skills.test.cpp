// Each type's active skill, fired by the player's button and by a computer aircraft, at each grade:
// its effect, how long it lasts and the cool-down it leaves.
#include <algorithm>
#include <cmath>

#include "game/aircraft/BoomSkill.hpp"
#include "game/aircraft/SubFlightControl.hpp"
#include "game/core/FlightStat.hpp"
#include "game/core/StatData.hpp"
#include "game/field/BulletControl.hpp"
#include "game/field/BulletManager.hpp"
#include "game/field/LaserBulletControl.hpp"
#include "game/support/PlayerFixture.hpp"

namespace {

// One row of the test table. `type` (0 to 5) selects the case in EffectAndDuration and the name in
// CaseName, and `grade` (0 to 3) indexes the level and damage tables, so a value outside those
// ranges reads past an array.
struct SkillCase {
    int type;
    bool player;
    int grade;
};

// SetUp turns the row into a cast of four: the caster at the wanted grade, two other aircraft, and
// an attacker from another side. The test bodies then use Fire and Shoot without caring who the
// caster is, except where the player and a computer aircraft follow different rules.
class SkillTest : public PlayerFixture, public ::testing::WithParamInterface<SkillCase> {
protected:
    void SetUp() override {
        PlayerFixture::SetUp();
        c = GetParam();
        StartBattle(c.type);
        Shelter();
        std::vector<Flight_AI*> ai = Enemies();
        // Three are needed because a computer caster is taken out of the list and two must still
        // remain for `other` and `friendOrFoe`.
        ASSERT_GE(ai.size(), 3u);
        if (c.player) {
            caster = &Player();
            other = ai[0];
            friendOrFoe = ai[1];
        } else {
            // A computer aircraft built as this type (its template carries the skill's parts).
            auto own = std::find_if(ai.begin(), ai.end(),
                                    [&](Flight_AI* a) { return a->mFlightType_Category == c.type; });
            // The skip returns from SetUp before `own` is dereferenced, and the test body does not
            // run, so such a row counts as skipped and not as failed.
            if (own == ai.end()) GTEST_SKIP() << "no computer aircraft of this type in this world";
            caster = *own;
            // Erasing the caster keeps it from also being picked as `other` or `friendOrFoe`. The
            // pointer is copied out first because the erase invalidates `own`.
            ai.erase(own);
            other = ai[0];
            friendOrFoe = ai[1];
            Wake(*caster);
            // InitFlight takes the side number less one, so passing mAllyNum - 1 leaves the caster
            // on the side it had.
            caster->InitFlight(c.type, caster->mAllyNum - 1);
        }
        static const int kLevelOfGrade[4] = {1, 15, 30, 45};
        // The grade is not set directly: SetStat derives it from the level, so level 30 must give
        // grade 2. The assertion below stops the test if the thresholds move, before any per-grade
        // number is compared.
        caster->mFlight_Level = kLevelOfGrade[c.grade];
        caster->SetStat();
        ASSERT_EQ(caster->mFlight_Grade, c.grade);
        caster->mIsAntiDamage = false;
        // Filled only after SetStat, so the hull is full by the maximum that holds at this grade.
        caster->mCurrentHP = caster->mMaxHP;
        // The one who shoots at the caster: never a critical, so damage is exact.
        attacker = c.player ? static_cast<FlightObjectControl*>(other) : &Player();
        attacker->mCritical = -1;
    }
    // With a caster already chosen, the woken aircraft lands right on the caster's body. Whoever
    // wakes a different aircraft must move it away before the next frame, or the two will collide.
    void Wake(FlightObjectControl& f) {
        f.sceneObject().SetActive(true);
        f.transform().SetPosition(caster ? caster->BodyPosition()
                                         : Player().BodyPosition() + eng::Vec3{40, 0, 0});
        f.mIsAntiDamage = false;
    }
    // The player goes through the button, which needs a ready skill; a computer aircraft is called
    // directly. A failed assertion in here leaves only Fire, so the calling test carries on and
    // reports its own failures too.
    void Fire() {
        if (c.player) {
            ASSERT_TRUE(Player().mIsSkillReady());
            Player().Btn_UseSkill();
        } else {
            // DoSkillFire does nothing while the timer is still running, so it is cleared first.
            caster->mCurrentSkillCoolTimer = 0;
            caster->DoSkillFire();
        }
    }
    // The attacker is on another side and cannot score a critical, so `damage` is exactly what the
    // shield or hull loses.
    void Shoot(int damage) { caster->HitDamage(damage, attacker->mAllyNum, *attacker, {}); }
    // Counts the wingmen switched on, passing over empty slots. It needs a caster that has
    // mSubFlight_Skill, so only the wingmen case may call it.
    int ActiveWingmen() {
        int n = 0;
        for (eng::Transform* w : caster->mSubFlight_Skill->mSubFlight_Trans)
            if (w && w->sceneObject().activeSelf()) ++n;
        return n;
    }
    SkillCase c{};
    FlightObjectControl* caster = nullptr;
    Flight_AI* other = nullptr;
    Flight_AI* friendOrFoe = nullptr;
    FlightObjectControl* attacker = nullptr;
};

TEST_P(SkillTest, CoolDownAfterUse) {
    const float cool = caster->mSpecialCoolTime;
    Fire();
    if (c.player) {
        // No frame runs between the shot and this check, so the timer still holds the whole
        // cool-down.
        EXPECT_FLOAT_EQ(caster->mCurrentSkillCoolTimer, cool);
        EXPECT_EQ(GameManager::mActor_UseSpecialCount, 1);
    } else {
        // A computer aircraft may add up to 30 to its cool-down, so only a range can be checked.
        EXPECT_GE(caster->mCurrentSkillCoolTimer, cool);
        EXPECT_LE(caster->mCurrentSkillCoolTimer, cool + 30);
        // A second call while cooling changes nothing.
        const float t = caster->mCurrentSkillCoolTimer;
        caster->DoSkillFire();
        EXPECT_FLOAT_EQ(caster->mCurrentSkillCoolTimer, t);
    }
}

TEST_P(SkillTest, EffectAndDuration) {
    const int g = c.grade;
    switch (c.type) {
    case 0: { // heal, clamped at the maximum
        const int amount = caster->mStatData->SpecialShot[g];
        EXPECT_EQ(caster->mSpecial_HPRecovery, amount);
        // Only 10 points are missing, so a larger heal must stop at the maximum.
        caster->mCurrentHP = caster->mMaxHP - 10;
        Fire();
        EXPECT_EQ(caster->mCurrentHP, caster->mMaxHP);
        caster->mCurrentHP = 1;
        // Called directly because Fire has just left the skill cooling. From 1 point the whole
        // amount shows, unless the maximum cuts it short.
        caster->Skill_Heal();
        EXPECT_EQ(caster->mCurrentHP, std::min(1 + amount, caster->mMaxHP));
        break;
    }
    case 1: { // one laser shot, damage by grade
        static const int kLaserDamage[4] = {60, 90, 120, 150};
        const size_t before = BulletManager::mTotalLaserBulletList.size();
        Fire();
        Frames(1);
        EXPECT_EQ(BulletManager::mTotalLaserBulletList.size(), before) << "the charge-up comes first";
        Seconds(0.6f);
        ASSERT_EQ(BulletManager::mTotalLaserBulletList.size(), before + 1);
        LaserBulletControl* l = BulletManager::mTotalLaserBulletList.back();
        EXPECT_EQ(l->mBulletDamage, kLaserDamage[g]);
        EXPECT_EQ(l->mAllyNum, caster->mAllyNum);
        break;
    }
    case 2: { // g + 1 wingmen for 15 s, firing with the parent's side and credit
        SubFlightControl& sub = *caster->mSubFlight_Skill;
        Fire();
        Frames(1);
        EXPECT_TRUE(sub.mIsActive);
        EXPECT_EQ(ActiveWingmen(), g + 1);
        const size_t before = BulletManager::mTotalBulletList.size();
        // Fired by hand with no frame in between, so every bullet added from index `before` on
        // comes from the wingmen: at grade 3, four wingmen add four bullets.
        sub.DoFireAttack();
        ASSERT_EQ(BulletManager::mTotalBulletList.size(), before + g + 1);
        for (size_t i = before; i < BulletManager::mTotalBulletList.size(); ++i) {
            BulletControl* b = BulletManager::mTotalBulletList[i];
            EXPECT_EQ(b->mBulletDamage, 15);
            EXPECT_EQ(b->mAllyNum, caster->mAllyNum);
            EXPECT_EQ(b->mpCaster.Get(), caster);
        }
        // With the frame above this comes to about 14.52 s, just short of the 15 s limit; the next
        // 0.6 s passes it.
        Seconds(14.5f);
        EXPECT_EQ(ActiveWingmen(), g + 1);
        Seconds(0.6f);
        EXPECT_FALSE(sub.mIsActive);
        EXPECT_EQ(ActiveWingmen(), 0);
        break;
    }
    case 3: { // a shield of 60 + 20g absorbs hits until broken
        Fire();
        ASSERT_TRUE(caster->mIsShield);
        EXPECT_EQ(caster->mCurrentShieldHP, 60 + 20 * g);
        EXPECT_TRUE(caster->mShield_Effect[0]->activeSelf());
        const int hp = caster->mCurrentHP;
        // Takes all but one point: at grade 3 the shield holds 120 and the hit is 119. The next
        // hit of 1 then breaks it exactly, and only the one after that reaches the hull.
        Shoot(60 + 20 * g - 1);
        EXPECT_EQ(caster->mCurrentHP, hp);
        EXPECT_EQ(caster->mCurrentShieldHP, 1);
        EXPECT_TRUE(caster->mShield_Effect[1]->activeSelf()) << "the hit flash";
        Shoot(1);
        EXPECT_FALSE(caster->mIsShield);
        EXPECT_FALSE(caster->mShieldDuration);
        EXPECT_FALSE(caster->mShield_Effect[0]->activeSelf());
        Shoot(5);
        EXPECT_EQ(caster->mCurrentHP, hp - 5);
        break;
    }
    case 4: { // 0.4 s of immunity with raised body damage and speed
        // The normal values are read before the dash raises them, to check that both come back
        // when it ends.
        const int body = caster->mBodyDamage;
        const float speed = caster->mMaxMoveSpeed;
        Fire();
        ASSERT_TRUE(caster->mIsDash);
        EXPECT_EQ(caster->mBodyDamage, 60 + 30 * g);
        EXPECT_FLOAT_EQ(caster->mMaxMoveSpeed, StatData::instance()->Flight_BaseMoveSpeed * 4);
        const int hp = caster->mCurrentHP;
        // An ordinary hit and a crash go through different methods, and the dash must stop both.
        Shoot(50);
        caster->HitCrashDamage(50, *attacker, {});
        EXPECT_EQ(caster->mCurrentHP, hp);
        Seconds(0.3f);
        EXPECT_TRUE(caster->mIsDash);
        Seconds(0.15f);
        EXPECT_FALSE(caster->mIsDash);
        EXPECT_EQ(caster->mBodyDamage, body);
        EXPECT_FLOAT_EQ(caster->mMaxMoveSpeed, speed);
        Shoot(5);
        EXPECT_EQ(caster->mCurrentHP, hp - 5);
        break;
    }
    case 5: { // the bomb hurts enemies, spares its own side and wipes out enemy bullets
        Flight_AI& foe = *other;
        Flight_AI& own = *friendOrFoe;
        // Everything inside the blast, but apart, so that nothing touches anything else first.
        const eng::Vec3 at = caster->BodyPosition();
        Wake(foe);
        Wake(own);
        foe.transform().SetPosition(at + eng::Vec3{5, 0, 0});
        own.transform().SetPosition(at + eng::Vec3{-5, 0, 0});
        own.mAllyNum = caster->mAllyNum;
        // A hull this large survives the blast at any grade, so the exact loss can be read: at
        // grade 3 it is 60 + 90 = 150, leaving 99850.
        foe.mCurrentHP = own.mCurrentHP = 100000;
        foe.mMaxHP = own.mMaxHP = 100000;
        foe.mIsAntiCrashDamage = own.mIsAntiCrashDamage = false;
        // Nobody's volley may land in the middle of it, nor a shot already on its way.
        for (FlightObjectControl* f :
             {caster, static_cast<FlightObjectControl*>(&foe), static_cast<FlightObjectControl*>(&own),
              static_cast<FlightObjectControl*>(&Player())})
            f->mCurrentAttackSpeedTimer = 1000;
        // The loop walks a copy, so a bullet leaving the live list during recycling cannot upset
        // the iteration.
        for (BulletControl* b : std::vector<BulletControl*>(BulletManager::mTotalBulletList))
            BulletManager::RecycleBullet(*b);
        BulletControl* enemyShot =
            BulletManager::SpawnBullet(0, foe.mAllyNum, 1, 0, 0.01f, {0, 1}, at + eng::Vec3{0, 5, 0}, foe);
        BulletControl* ownShot = BulletManager::SpawnBullet(0, caster->mAllyNum, 1, 0, 0.01f, {0, 1},
                                                            at + eng::Vec3{0, -5, 0}, *caster);
        // Everything gets one frame in place before the bomb goes off. The checks below still
        // count from 100000, so this frame must cost nobody any hull.
        Frames(1);
        ASSERT_TRUE(enemyShot && ownShot);
        Fire();
        EXPECT_TRUE(caster->mBoom_Skill->mIsBoomActive);
        Frames(2);
        EXPECT_EQ(foe.mCurrentHP, 100000 - (60 + 30 * g));
        EXPECT_EQ(own.mCurrentHP, 100000);
        auto& live = BulletManager::mTotalBulletList;
        // The bullets are looked up by address only, so one that has been recycled is never read.
        EXPECT_EQ(std::count(live.begin(), live.end(), enemyShot), 0);
        EXPECT_EQ(std::count(live.begin(), live.end(), ownShot), 1);
        Seconds(0.35f);
        EXPECT_FALSE(caster->mBoom_Skill->mIsBoomActive);
        break;
    }
    default:
        FAIL();
    }
}

// Every type runs at the lowest and highest grade for both kinds of caster, which makes 24 rows.
// The two extra wingmen rows add grades 1 and 2, so each count from one to four wingmen is tried.
std::vector<SkillCase> AllCases() {
    std::vector<SkillCase> v;
    for (int type = 0; type < 6; ++type)
        for (bool player : {true, false})
            for (int grade : {0, 3}) v.push_back({type, player, grade});
    v.push_back({2, true, 1});
    v.push_back({2, false, 2});
    return v;
}

// Builds names such as Wingmen_AI_G2. GoogleTest wants them unique and made of letters, digits and
// underscores, so a new type needs its own entry in kSkill.
std::string CaseName(const ::testing::TestParamInfo<SkillCase>& p) {
    static const char* kSkill[6] = {"Heal", "Laser", "Wingmen", "Shield", "Dash", "Bomb"};
    return std::string(kSkill[p.param.type]) + (p.param.player ? "_Player_G" : "_AI_G") +
           std::to_string(p.param.grade);
}

INSTANTIATE_TEST_SUITE_P(Types, SkillTest, ::testing::ValuesIn(AllCases()), CaseName);

} // namespace

namespace {

// Edge cases on the player's own aircraft.
class SkillEdgeTest : public PlayerFixture {
protected:
    // Each test calls this first with its own type and level; until then `foe` is null. SetStat
    // must follow the level change for the new grade to apply.
    void Begin(int type, int level) {
        StartBattle(type);
        Shelter();
        Player().mFlight_Level = level;
        Player().SetStat();
        Player().mIsAntiDamage = false;
        foe = Enemies().front();
    }
    Flight_AI* foe = nullptr;
};

TEST_F(SkillEdgeTest, ARenewedShieldKeepsTheFirstDurationAtFullStrength) {
    Begin(3, 30); // grade 2: 100 points
    Player().ActiveShield();
    Seconds(10);
    foe->mCritical = -1;
    Player().HitDamage(70, foe->mAllyNum, *foe, {});
    ASSERT_EQ(Player().mCurrentShieldHP, 30);
    Player().ActiveShield();
    EXPECT_EQ(Player().mCurrentShieldHP, 100);
    // 14.8 s after the first shield it is still up; the 0.3 s below brings it to 15.1 s. Had the
    // renewal restarted the clock, the shield would outlast the test.
    Seconds(4.8f);
    EXPECT_TRUE(Player().mIsShield);
    EXPECT_EQ(Player().mCurrentShieldHP, 100);
    Seconds(0.3f);
    EXPECT_FALSE(Player().mIsShield) << "15 s from the first shield";
    EXPECT_FALSE(Player().mShieldDuration);
}

TEST_F(SkillEdgeTest, ACriticalHitDrainsTheShieldTwice) {
    Begin(3, 30);
    Player().ActiveShield();
    foe->mCritical = 100; // always critical
    // The hit of 40 counts as 80 against the 100 points, leaving 20, which the plain hit below
    // uses up exactly.
    Player().HitDamage(40, foe->mAllyNum, *foe, {});
    EXPECT_EQ(Player().mCurrentShieldHP, 20);
    foe->mCritical = -1;
    const int hp = Player().mCurrentHP;
    Player().HitDamage(20, foe->mAllyNum, *foe, {});
    EXPECT_FALSE(Player().mIsShield);
    EXPECT_EQ(Player().mCurrentHP, hp) << "the breaking hit is absorbed in full";
}

TEST_F(SkillEdgeTest, ALevelUpDuringADashDropsItsStrengthButNotItsImmunity) {
    Begin(4, 1);
    Player().ActiveDash();
    const int dashBody = Player().mBodyDamage;
    // The stat update writes the normal body damage over the dash's 60, while mIsDash stays set
    // and goes on blocking hits.
    Player().GetScore(20, false, ""); // level 2: the stat update runs
    EXPECT_LT(Player().mBodyDamage, dashBody);
    EXPECT_TRUE(Player().mIsDash);
    const int hp = Player().mCurrentHP;
    Player().HitDamage(30, foe->mAllyNum, *foe, {});
    EXPECT_EQ(Player().mCurrentHP, hp);
    // A second dash while on does nothing; the first ends on time.
    Player().ActiveDash();
    Seconds(0.45f);
    EXPECT_FALSE(Player().mIsDash);
}

TEST_F(SkillEdgeTest, DashingHoldsTheHeadingAgainstTheJoystick) {
    Begin(4, 1);
    Frames(1);
    const float before = HeadingDeg();
    Player().ActiveDash();
    Down(0, kJoyCentre + eng::Vec2{0, -200});
    // Pushes the stick 200 units directly opposite the heading; dividing by 57.29578 turns degrees
    // into radians. A heading of 90 gives 270 degrees, the point (0, -200) from the centre.
    Move(0, kJoyCentre + eng::Vec2{std::cos((before + 180) / 57.29578f) * 200,
                                   std::sin((before + 180) / 57.29578f) * 200});
    Seconds(0.3f);
    EXPECT_LT(AngleBetween(HeadingDeg(), before), 1.0f);
    // The finger lifts at 0.3 s, while the 0.4 s dash is still on, so no joystick input is left to
    // turn the aircraft when the dash ends.
    Up(0, kJoyCentre);
    Seconds(0.3f);
    // After the dash the aircraft holds its heading until the joystick moves again.
    EXPECT_LT(AngleBetween(HeadingDeg(), before), 1.0f);
}

} // namespace
