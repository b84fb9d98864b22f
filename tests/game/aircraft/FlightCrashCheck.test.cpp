// What every contact of an aircraft does, one row per pair of toucher and touched tag, driven
// through the real trigger world: the parties are put in place in a quiet corner of a small battle
// world and one frame is run, so that the engine reports the contacts as it does in play.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/physics/Collider2D.hpp"
#include "game/aircraft/BoomSkill.hpp"
#include "game/aircraft/FlightCrashCheck.hpp"
#include "game/aircraft/Flight_AI.hpp"
#include "game/aircraft/Flight_User.hpp"
#include "game/core/FlightTypes.hpp"
#include "game/core/StatData.hpp"
#include "game/field/BulletControl.hpp"
#include "game/field/BulletManager.hpp"
#include "game/field/CoinObjectControl.hpp"
#include "game/field/CoinObjectManager.hpp"
#include "game/field/LaserBulletControl.hpp"
#include "game/field/ScoreObjectControl.hpp"
#include "game/field/ScoreObjectManager.hpp"
#include "game/services/ObjectPool.hpp"
#include "game/support/GameFixture.hpp"

namespace {

constexpr eng::Vec3 kSpot{60, 60, 0};     // where the contacts happen
constexpr eng::Vec3 kDump{-130, -130, 0}; // where whatever stood there is put aside

float Dist(eng::Vec3 a, eng::Vec3 b) {
    return (a - b).Length();
}

} // namespace

class ContactWorld : public GameFixture {
public:
    using GameFixture::Frames;
    void SetUp() override {
        GameOptions o;
        o.aiCount = 3;
        Build(o);
        StartBattle();
        // Every target is placed by 12 s; the player is kept from harm until then.
        for (int i = 0; i < 12 * 60; ++i) {
            GameManager::mPlayerData->mIsAntiDamage = true;
            Frames(1);
        }
        ASSERT_FALSE(GameManager::mPlayerData->mIsDestroy);
        const eng::Vec3 parking[] = {{100, -100, 0}, {100, 100, 0}, {-100, -100, 0}};
        int k = 0;
        for (auto& r : GameManager::mUserList) {
            FlightObjectControl& f = *r;
            Quiet(f);
            if (f.mAllyNum == 0)
                Place(f, {-100, 100, 0});
            else
                Place(f, parking[k++ % 3]);
        }
        for (BulletControl* b : std::vector<BulletControl*>(BulletManager::mTotalBulletList))
            BulletManager::RecycleBullet(*b);
        for (LaserBulletControl* l : std::vector<LaserBulletControl*>(BulletManager::mTotalLaserBulletList))
            BulletManager::RecycleLaserBullet(*l);
        ClearAround(kSpot, 30);
        ClearAround(WallSpot(), 30);
        for (auto& r : GameManager::mUserList) ClearAround(r->transform().position(), 8);
        // Past the crash immunity of anything the parked aircraft met on the way.
        Frames(12);
        for (auto& r : GameManager::mUserList) Quiet(*r);
    }

    // No shots, no skills, no protection, no critical hits: only the contact under test acts.
    static void Quiet(FlightObjectControl& f) {
        f.mCurrentAttackSpeedTimer = f.mCurrentSkillCoolTimer = 1e6f;
        f.mIsAntiDamage = f.mIsAntiCrashDamage = false;
        f.mCritical = -1;
        f.mMaxMoveSpeed = 0;
    }
    static void Place(BaseGameObject& o, eng::Vec3 at) { o.transform().SetPosition(at); }
    static eng::Vec3 WallSpot() { return {StatData::instance()->MapSize_X / 2 - 1.6f, 0, 0}; }

    static void ClearAround(eng::Vec3 c, float r) {
        for (auto& list : ScoreObjectManager::instance()->ScoreObjectList)
            for (ScoreObjectControl* t : list)
                if (Dist(t->transform().position(), c) < r) Place(*t, kDump);
        for (CoinObjectControl* coin : CoinObjectManager::instance()->mCoinList)
            if (Dist(coin->transform().position(), c) < r) coin->transform().SetPosition(kDump);
    }

    // A computer aircraft of the real template, in the arena, on the given side.
    static Flight_AI* NewAI(int type, int side, eng::Vec3 at) {
        auto* a = ObjectPool::Spawn<Flight_AI>(std::string("@FlightAI_") + FlightSuffix(type), at,
                                               GameSceneManager::instance()->mInGameSceneObject);
        EXPECT_TRUE(a);
        a->mObject_NickName = "AI" + std::to_string(side);
        a->InitFlight(type, side - 1);
        Quiet(*a);
        a->mCurrentChangeDirTimer = 3;
        Place(*a, at);
        return a;
    }
    // A living target of `type` not yet used by the test, moved to `at`.
    ScoreObjectControl* Target(int type, eng::Vec3 at) {
        for (ScoreObjectControl* t : ScoreObjectManager::instance()->ScoreObjectList[type])
            if (!t->mIsDestroy && std::find(taken.begin(), taken.end(), t) == taken.end()) {
                taken.push_back(t);
                Place(*t, at);
                return t;
            }
        ADD_FAILURE() << "no living target of type " << type;
        return nullptr;
    }
    std::vector<ScoreObjectControl*> taken;
    static CoinObjectControl* Coin(eng::Vec3 at) {
        for (CoinObjectControl* c : CoinObjectManager::instance()->mCoinList)
            if (c->mCollider->enabled() && c->sceneObject().activeInHierarchy()) {
                c->transform().SetPosition(at);
                return c;
            }
        ADD_FAILURE() << "no coin on the field";
        return nullptr;
    }
    static Flight_User& Player() { return *GameManager::mPlayerData; }
    static FlightCrashCheck& Sensor(FlightObjectControl& f) {
        return *f.sceneObject().GetComponentInChildren<FlightCrashCheck>();
    }
    static bool Live(BulletControl* b) {
        auto& l = BulletManager::mTotalBulletList;
        return b->mThisActive && std::find(l.begin(), l.end(), b) != l.end();
    }
};

struct ContactCase {
    const char* name;
    void (*run)(ContactWorld&);
};

class ContactTable : public ContactWorld, public ::testing::WithParamInterface<ContactCase> {};

TEST_P(ContactTable, Outcome) {
    GetParam().run(*this);
}

namespace {

using W = ContactWorld;

// Both sensors report the other's hull in the same frame; the first report hurts both and the crash
// immunity it grants makes the second one do nothing. A lasting overlap reports nothing more.
void AircraftPairHurtsBothOnce(W& w) {
    Flight_AI* a = W::NewAI(0, 30, kSpot);
    Flight_AI* b = W::NewAI(0, 31, kSpot);
    const int hpA = a->mCurrentHP, hpB = b->mCurrentHP;
    ASSERT_GT(a->mBodyDamage, 0);
    w.Frames(1);
    EXPECT_EQ(a->mCurrentHP, hpA - b->mBodyDamage);
    EXPECT_EQ(b->mCurrentHP, hpB - a->mBodyDamage);
    EXPECT_TRUE(a->mIsAntiCrashDamage && b->mIsAntiCrashDamage);
    EXPECT_NE(a->mCrashFlightObjectControl.Get() == b, b->mCrashFlightObjectControl.Get() == a)
        << "exactly one of the two reports acted";
    // Held in place, they stay together long past the immunity.
    w.Frames(30);
    ASSERT_LT(Dist(a->transform().position(), b->transform().position()), 0.5f);
    EXPECT_EQ(a->mCurrentHP, hpA - b->mBodyDamage);
    EXPECT_EQ(b->mCurrentHP, hpB - a->mBodyDamage);
}

void SameSideAircraftCrashToo(W& w) {
    Flight_AI* a = W::NewAI(0, 30, kSpot);
    Flight_AI* b = W::NewAI(0, 30, kSpot);
    const int hpA = a->mCurrentHP, hpB = b->mCurrentHP;
    w.Frames(1);
    EXPECT_EQ(a->mCurrentHP, hpA - b->mBodyDamage);
    EXPECT_EQ(b->mCurrentHP, hpB - a->mBodyDamage);
}

void ComputerAndPlayerHurtEachOther(W& w) {
    Flight_User& p = W::Player();
    W::Place(p, kSpot);
    Flight_AI* a = W::NewAI(0, 30, kSpot);
    const int hpA = a->mCurrentHP, hpP = p.mCurrentHP;
    w.Frames(1);
    EXPECT_EQ(a->mCurrentHP, hpA - p.mBodyDamage);
    EXPECT_EQ(p.mCurrentHP, hpP - a->mBodyDamage);
}

void SpawnProtectedRammerDealsButTakesNothing(W& w) {
    Flight_AI* a = W::NewAI(0, 30, kSpot);
    Flight_AI* b = W::NewAI(0, 31, kSpot);
    a->mIsAntiDamage = true;
    const int hpA = a->mCurrentHP, hpB = b->mCurrentHP;
    w.Frames(1);
    EXPECT_EQ(a->mCurrentHP, hpA);
    EXPECT_EQ(b->mCurrentHP, hpB - a->mBodyDamage);
}

// A shield grants no immunity, so each shield meets both reports; the hulls stay whole.
void ShieldsAbsorbBothReports(W& w) {
    Flight_AI* a = W::NewAI(3, 30, kSpot);
    Flight_AI* b = W::NewAI(3, 31, kSpot);
    a->ActiveShield();
    b->ActiveShield();
    a->mCurrentShieldHP = b->mCurrentShieldHP = 1000;
    const int hpA = a->mCurrentHP, hpB = b->mCurrentHP;
    w.Frames(1);
    EXPECT_EQ(a->mCurrentHP, hpA);
    EXPECT_EQ(b->mCurrentHP, hpB);
    EXPECT_EQ(a->mCurrentShieldHP, 1000 - 2 * b->mBodyDamage);
    EXPECT_EQ(b->mCurrentShieldHP, 1000 - 2 * a->mBodyDamage);
    EXPECT_FALSE(a->mIsAntiCrashDamage || b->mIsAntiCrashDamage);
}

// A dash takes the crash for the dasher, which deals its dash body damage and takes nothing.
void DasherRamsUnharmed(W& w) {
    Flight_AI* a = W::NewAI(4, 30, kSpot);
    Flight_AI* b = W::NewAI(0, 31, kSpot);
    a->ActiveDash();
    a->mMaxMoveSpeed = 0;
    const int hpA = a->mCurrentHP, hpB = b->mCurrentHP;
    w.Frames(1);
    EXPECT_EQ(a->mBodyDamage, 60);
    EXPECT_EQ(a->mCurrentHP, hpA);
    EXPECT_EQ(b->mCurrentHP, hpB - 60);
    EXPECT_FALSE(a->mIsAntiCrashDamage) << "a dash grants no immunity";
}

void RamTargetHurtsBoth(W& w) {
    Flight_AI* a = W::NewAI(0, 30, kSpot);
    ScoreObjectControl* t = w.Target(4, kSpot);
    const int hpA = a->mCurrentHP, hpT = t->mCurrentHP;
    w.Frames(1);
    EXPECT_EQ(t->mCurrentHP, hpT - a->mBodyDamage);
    EXPECT_EQ(a->mCurrentHP, hpA - t->mBodyDamage);
    EXPECT_EQ(a->mCrashScoreObjectControl.Get(), t);
    EXPECT_TRUE(t->mHPGaugeObject->activeSelf());
}

// A lethal ram destroys the target, credits its experience, and the rammer still takes its body damage.
void LethalRamCreditsAndStillHurts(W& w) {
    Flight_AI* a = W::NewAI(0, 30, kSpot);
    ScoreObjectControl* t = w.Target(4, kSpot);
    t->mCurrentHP = 5;
    a->mBodyDamage = 20;
    a->mMaxHP = a->mCurrentHP = 1000;
    const int exp = a->mGetTotalExp;
    w.Frames(1);
    EXPECT_TRUE(t->mIsDestroy);
    EXPECT_FALSE(t->mCollider->enabled());
    EXPECT_EQ(a->mGetTotalExp, exp + t->mObject_EXP);
    EXPECT_EQ(a->mCurrentHP, 1000 - t->mBodyDamage);
}

void ComputerTakesCoinForNobody(W& w) {
    CoinObjectControl* c = W::Coin(kSpot);
    W::NewAI(0, 30, kSpot);
    const int wallet = GameManager::mUser_Coin, picked = W::Player().mGetTotalCoin;
    w.Frames(1);
    EXPECT_FALSE(c->mCollider->enabled());
    EXPECT_EQ(GameManager::mUser_Coin, wallet);
    EXPECT_EQ(W::Player().mGetTotalCoin, picked);
}

void PlayerTakesCoinIntoWallet(W& w) {
    CoinObjectControl* c = W::Coin(kSpot);
    W::Place(W::Player(), kSpot);
    const int wallet = GameManager::mUser_Coin, picked = W::Player().mGetTotalCoin;
    w.Frames(1);
    EXPECT_FALSE(c->mCollider->enabled());
    EXPECT_EQ(GameManager::mUser_Coin, wallet + 1);
    EXPECT_EQ(W::Player().mGetTotalCoin, picked + 1);
}

void WallTurnsComputerBack(W& w) {
    Flight_AI* a = W::NewAI(0, 30, W::WallSpot());
    a->mLastDirection = {1, 0, 0};
    const int hp = a->mCurrentHP;
    w.Frames(1);
    EXPECT_LT(a->mLastDirection.x, 0.0f);
    EXPECT_NEAR(a->mCurrentChangeDirTimer, 4.0f, 0.05f);
    EXPECT_EQ(a->mCurrentHP, hp) << "a wall does no damage";
}

void PlayersAreaStartsTracking(W& w) {
    Flight_User& p = W::Player();
    W::Place(p, kSpot);
    Flight_AI* a = W::NewAI(0, 30, kSpot + eng::Vec3{10, 0, 0});
    const int hp = a->mCurrentHP;
    w.Frames(1);
    EXPECT_TRUE(a->mTracingUserRoutine);
    EXPECT_NEAR(a->mCurrentChangeDirTimer, 4.0f, 0.05f);
    eng::Vec3 to = (p.BodyPosition() - a->mpFlightTrans->position()).Normalized();
    EXPECT_GT(a->mLastDirection.x * to.x + a->mLastDirection.y * to.y, 0.99f);
    EXPECT_EQ(a->mCurrentHP, hp);
}

void OwnCollidersNeverReport(W& w) {
    Flight_AI* a = W::NewAI(5, 30, kSpot);
    const int hp = a->mCurrentHP;
    w.Frames(30);
    EXPECT_EQ(a->mCurrentHP, hp);
    EXPECT_FALSE(a->mCrashFlightObjectControl);
    // Even handed its own hull, the sensor does nothing.
    W::Sensor(*a).OnTriggerEnter2D(*a->mCollider);
    EXPECT_EQ(a->mCurrentHP, hp);
    EXPECT_FALSE(a->mIsAntiCrashDamage);
}

void BulletOfOtherSideHitsAndIsSpent(W& w) {
    Flight_AI* a = W::NewAI(0, 30, kSpot);
    Flight_AI* caster = W::NewAI(0, 40, kSpot + eng::Vec3{20, 0, 0});
    const int hp = a->mCurrentHP;
    BulletControl* b = BulletManager::SpawnBullet(0, 40, 7, 0, 0.0f, {0, 1}, kSpot, *caster);
    w.Frames(1);
    EXPECT_EQ(a->mCurrentHP, hp - 7);
    EXPECT_FALSE(W::Live(b));
}

void BulletOfOwnSideFliesThrough(W& w) {
    Flight_AI* a = W::NewAI(0, 30, kSpot);
    const int hp = a->mCurrentHP;
    BulletControl* b = BulletManager::SpawnBullet(0, 30, 7, 0, 0.0f, {0, 1}, kSpot, *a);
    w.Frames(1);
    EXPECT_EQ(a->mCurrentHP, hp);
    EXPECT_TRUE(W::Live(b));
}

// A hit that is not accepted leaves the bullet flying; one the shield takes still spends it.
void BulletPassesProtectionButNotAShield(W& w) {
    Flight_AI* fresh = W::NewAI(0, 30, kSpot);
    Flight_AI* shielded = W::NewAI(3, 31, kSpot + eng::Vec3{0, 15, 0});
    Flight_AI* caster = W::NewAI(0, 40, kSpot + eng::Vec3{20, 0, 0});
    fresh->mIsAntiDamage = true;
    shielded->ActiveShield();
    const int hpFresh = fresh->mCurrentHP, hpShielded = shielded->mCurrentHP,
              shield = shielded->mCurrentShieldHP;
    BulletControl* past = BulletManager::SpawnBullet(0, 40, 7, 0, 0.0f, {0, 1}, kSpot, *caster);
    BulletControl* taken =
        BulletManager::SpawnBullet(0, 40, 7, 0, 0.0f, {0, 1}, kSpot + eng::Vec3{0, 15, 0}, *caster);
    w.Frames(1);
    EXPECT_EQ(fresh->mCurrentHP, hpFresh);
    EXPECT_TRUE(W::Live(past));
    EXPECT_EQ(shielded->mCurrentHP, hpShielded);
    EXPECT_EQ(shielded->mCurrentShieldHP, shield - 7);
    EXPECT_FALSE(W::Live(taken));
}

void BulletHitsTargetAndIsSpent(W& w) {
    ScoreObjectControl* t = w.Target(4, kSpot);
    Flight_AI* caster = W::NewAI(0, 40, kSpot + eng::Vec3{20, 0, 0});
    const int hp = t->mCurrentHP;
    BulletControl* b = BulletManager::SpawnBullet(0, 40, 7, 0, 0.0f, {0, 1}, kSpot, *caster);
    w.Frames(1);
    EXPECT_EQ(t->mCurrentHP, hp - 7);
    EXPECT_FALSE(W::Live(b));
}

// A beam about 9 units long from where it is fired, about 2 wide, along its flight.
void LaserHitsOtherSideAndTargetsAndFliesOn(W& w) {
    Flight_AI* caster = W::NewAI(0, 40, kSpot + eng::Vec3{20, 0, 0});
    Flight_AI* a = W::NewAI(0, 30, kSpot + eng::Vec3{0, 1.5f, 0});
    ScoreObjectControl* t = w.Target(4, kSpot + eng::Vec3{0, 7, 0});
    Flight_AI* own = W::NewAI(0, 40, kSpot + eng::Vec3{15, 0, 0});
    a->mMaxHP = a->mCurrentHP = 1000;
    own->mMaxHP = own->mCurrentHP = 1000;
    w.Frames(1);
    const int hpA = a->mCurrentHP, hpOwn = own->mCurrentHP, hpT = t->mCurrentHP;
    LaserBulletControl* l = BulletManager::SpawnLaserBullet(40, 0, 0.0f, {0, 1}, kSpot, *caster);
    BulletManager::SpawnLaserBullet(40, 0, 0.0f, {0, 1}, kSpot + eng::Vec3{15, -1, 0}, *caster);
    w.Frames(1);
    EXPECT_EQ(a->mCurrentHP, hpA - 60);
    EXPECT_EQ(t->mCurrentHP, hpT - 60);
    EXPECT_EQ(own->mCurrentHP, hpOwn) << "same side as the laser";
    EXPECT_TRUE(l->mThisActive) << "a laser is not spent on a hit";
}

// The beam lies along its flight whichever way it is fired, not always up the screen.
void LaserFiredSidewaysHitsAlongItsPath(W& w) {
    Flight_AI* caster = W::NewAI(0, 40, kSpot + eng::Vec3{20, 0, 0});
    const eng::Vec3 from = kSpot + eng::Vec3{-10, -15, 0};
    ScoreObjectControl* ahead = w.Target(4, from + eng::Vec3{8.3f, 0, 0});
    ScoreObjectControl* beside = w.Target(4, from + eng::Vec3{4, 4.5f, 0});
    w.Frames(1);
    const int hpAhead = ahead->mCurrentHP, hpBeside = beside->mCurrentHP;
    BulletManager::SpawnLaserBullet(40, 0, 0.0f, {1, 0}, from, *caster);
    w.Frames(1);
    EXPECT_EQ(ahead->mCurrentHP, hpAhead - 60);
    EXPECT_EQ(beside->mCurrentHP, hpBeside);
}

// The bomb hurts other sides' aircraft and targets, sends other sides' bullets back, and spares its own.
void BombAreaTable(W& w) {
    Flight_AI* bomber = W::NewAI(5, 50, kSpot);
    Flight_AI* foe = W::NewAI(0, 51, kSpot + eng::Vec3{6, 0, 0});
    Flight_AI* friendly = W::NewAI(0, 50, kSpot + eng::Vec3{0, 6, 0});
    ScoreObjectControl* t = w.Target(4, kSpot + eng::Vec3{-6, 0, 0});
    BulletControl* theirs =
        BulletManager::SpawnBullet(0, 51, 1, 0, 0.0f, {0, 1}, kSpot + eng::Vec3{0, -6, 0}, *foe);
    BulletControl* ours =
        BulletManager::SpawnBullet(0, 50, 1, 0, 0.0f, {0, 1}, kSpot + eng::Vec3{4.2f, 4.2f, 0}, *bomber);
    foe->mMaxHP = foe->mCurrentHP = 1000;
    w.Frames(1);
    const int hpFoe = foe->mCurrentHP, hpFriend = friendly->mCurrentHP, hpT = t->mCurrentHP;
    bomber->ActiveBoom();
    const int damage = bomber->mBoom_Skill->mBoomDamage;
    w.Frames(1);
    EXPECT_EQ(damage, 60);
    EXPECT_EQ(foe->mCurrentHP, hpFoe - damage);
    EXPECT_EQ(friendly->mCurrentHP, hpFriend);
    EXPECT_EQ(t->mCurrentHP, hpT - damage);
    EXPECT_FALSE(W::Live(theirs));
    EXPECT_TRUE(W::Live(ours));
}

// A bomb that destroys an aircraft credits the bomber; 0.3 s later the area is spent.
void BombAreaKillCreditsAndThenCloses(W& w) {
    Flight_AI* bomber = W::NewAI(5, 50, kSpot);
    Flight_AI* foe = W::NewAI(0, 51, kSpot + eng::Vec3{6, 0, 0});
    w.Frames(1);
    foe->mCurrentHP = 10;
    const int exp = bomber->mGetTotalExp;
    bomber->ActiveBoom();
    w.Frames(1);
    EXPECT_TRUE(foe->mIsDestroy);
    EXPECT_EQ(bomber->mGetTotalExp, exp + 10 * foe->mFlight_Level);
    w.Frames(20);
    Flight_AI* late = W::NewAI(0, 52, kSpot + eng::Vec3{0, -6, 0});
    const int hpLate = late->mCurrentHP;
    w.Frames(1);
    EXPECT_EQ(late->mCurrentHP, hpLate);
}

const ContactCase kCases[] = {
    {"SensorFlight_BothHurtOnce", AircraftPairHurtsBothOnce},
    {"SensorFlight_SameSide", SameSideAircraftCrashToo},
    {"SensorFlight_ComputerAndPlayer", ComputerAndPlayerHurtEachOther},
    {"SensorFlight_SpawnProtectedRammer", SpawnProtectedRammerDealsButTakesNothing},
    {"SensorFlight_Shields", ShieldsAbsorbBothReports},
    {"SensorFlight_Dash", DasherRamsUnharmed},
    {"SensorScoreObject", RamTargetHurtsBoth},
    {"SensorScoreObject_Lethal", LethalRamCreditsAndStillHurts},
    {"SensorCoin_Computer", ComputerTakesCoinForNobody},
    {"SensorCoin_Player", PlayerTakesCoinIntoWallet},
    {"SensorWall", WallTurnsComputerBack},
    {"SensorUserArea", PlayersAreaStartsTracking},
    {"SensorOwnColliders", OwnCollidersNeverReport},
    {"BulletFlight_OtherSide", BulletOfOtherSideHitsAndIsSpent},
    {"BulletFlight_SameSide", BulletOfOwnSideFliesThrough},
    {"BulletFlight_ProtectedOrShielded", BulletPassesProtectionButNotAShield},
    {"BulletScoreObject", BulletHitsTargetAndIsSpent},
    {"Laser", LaserHitsOtherSideAndTargetsAndFliesOn},
    {"Laser_Sideways", LaserFiredSidewaysHitsAlongItsPath},
    {"BombArea", BombAreaTable},
    {"BombArea_KillAndClose", BombAreaKillCreditsAndThenCloses},
};

} // namespace

INSTANTIATE_TEST_SUITE_P(Pairs, ContactTable, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<ContactCase>& i) {
                             return std::string(i.param.name);
                         });

// Contacts handed straight to the sensor with the real colliders, for the guards that a real
// frame cannot show apart (the other sensor's report would act on its own).
TEST_F(ContactWorld, ImmuneOrDestroyedRammerLeavesTheOtherPartyUntouched) {
    Flight_AI* a = NewAI(0, 30, kSpot);
    Flight_AI* b = NewAI(0, 31, kSpot + eng::Vec3{0, 20, 0});
    ScoreObjectControl* t = Target(4, kSpot + eng::Vec3{-20, 0, 0});
    const int hpA = a->mCurrentHP, hpB = b->mCurrentHP, hpT = t->mCurrentHP;

    a->mIsAntiCrashDamage = true;
    Sensor(*a).OnTriggerEnter2D(*b->mCollider);
    Sensor(*a).OnTriggerEnter2D(*t->mCollider);
    EXPECT_EQ(b->mCurrentHP, hpB);
    EXPECT_EQ(t->mCurrentHP, hpT);
    EXPECT_FALSE(a->mCrashFlightObjectControl);

    a->mIsAntiCrashDamage = false;
    a->mIsDestroy = true;
    Sensor(*a).OnTriggerEnter2D(*b->mCollider);
    EXPECT_EQ(b->mCurrentHP, hpB);
    a->mIsDestroy = false;

    // Untagged or unknown partners (a bullet's collider reaches the sensor only here) do nothing.
    BulletControl* shot =
        BulletManager::SpawnBullet(0, 31, 5, 0, 0.0f, {0, 1}, kSpot + eng::Vec3{0, -20, 0}, *b);
    Sensor(*a).OnTriggerEnter2D(*shot->sceneObject().GetComponent<eng::Collider2D>());
    EXPECT_EQ(a->mCurrentHP, hpA);

    // The same contact without the guard acts on both, in that order: the other first.
    Sensor(*a).OnTriggerEnter2D(*b->mCollider);
    EXPECT_EQ(b->mCurrentHP, hpB - a->mBodyDamage);
    EXPECT_EQ(a->mCurrentHP, hpA - b->mBodyDamage);
    EXPECT_EQ(a->mCrashFlightObjectControl.Get(), b);
}
