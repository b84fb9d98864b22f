// Score targets in the real battle world: the stock of each kind, destruction and the return two
// seconds later, the critical roll, exact-kill edges, the spin, and an empty kind.
#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/physics/Collider2D.hpp"
#include "engine/render/Camera.hpp"
#include "game/aircraft/Flight_AI.hpp"
#include "game/core/CachedManager.hpp"
#include "game/core/StatData.hpp"
#include "game/field/BulletControl.hpp"
#include "game/field/BulletManager.hpp"
#include "game/field/LaserBulletControl.hpp"
#include "game/field/ScoreObjectControl.hpp"
#include "game/field/ScoreObjectManager.hpp"
#include "game/services/ObjectPool.hpp"
#include "game/support/GameFixture.hpp"

namespace {

ScoreObjectManager& Manager() {
    return *ScoreObjectManager::instance();
}

Flight_AI* AnyComputer() {
    for (auto& r : GameManager::mUserList)
        if (auto* a = dynamic_cast<Flight_AI*>(r.Get())) return a;
    return nullptr;
}

} // namespace

class ScoreObjectTest : public GameFixture {
protected:
    // The hangar world with every target placed and nothing else in play: the computer aircraft
    // are taken off the field and game time stands still, so that nothing shoots or rams a target.
    void StillWorld() {
        ToHangar();
        Seconds(11.5f);
        GameManager::mTimeScale = 0;
        for (auto& r : GameManager::mUserList) r->sceneObject().SetActive(false);
        // Shots in the air would stand still where a returning target may land.
        for (BulletControl* b : std::vector<BulletControl*>(BulletManager::mTotalBulletList))
            BulletManager::RecycleBullet(*b);
        for (LaserBulletControl* l : std::vector<LaserBulletControl*>(BulletManager::mTotalLaserBulletList))
            BulletManager::RecycleLaserBullet(*l);
        Frames(1);
    }
};

TEST_F(ScoreObjectTest, DestroyedTargetsReturnAfterTwoSecondsAndEveryKindKeepsItsCount) {
    StillWorld();
    ASSERT_TRUE(BulletManager::mTotalBulletList.empty());
    const float half = StatData::instance()->MapSize_X / 2;
    std::array<size_t, 5> pools{};
    for (int t = 0; t < 5; ++t) {
        const auto& list = Manager().ScoreObjectList[t];
        ASSERT_EQ(static_cast<int>(list.size()), Manager().Object_MaxCount[t]) << "type " << t;
        pools[t] = ObjectPool::instance()->TotalCount("@ScoreObject_" + std::to_string(t));
        EXPECT_EQ(pools[t], list.size());
        for (ScoreObjectControl* o : list) {
            EXPECT_EQ(o->mObject_Type, t);
            EXPECT_EQ(o->mObject_NickName, ScoreObjectControl::kNickNames[t]);
            EXPECT_FLOAT_EQ(o->transform().localScale().x, 1 + 0.2f * t);
            EXPECT_LE(std::fabs(o->transform().position().x), 0.495f * 2 * half + 1e-3f);
        }
    }

    // Half of every kind destroyed by one aircraft, all in one frame.
    Flight_AI* by = AnyComputer();
    ASSERT_TRUE(by && !by->mIsDestroy);
    by->mIsMaxLevel = true; // the award is counted, not turned into levels
    const int exp = by->mGetTotalExp;
    int award = 0;
    std::vector<ScoreObjectControl*> destroyed;
    for (int t = 0; t < 5; ++t) {
        const auto& list = Manager().ScoreObjectList[t];
        for (size_t i = 0; i < list.size(); i += 2) {
            ScoreObjectControl* o = list[i];
            if (o->mIsDestroy) continue;
            o->HitCrashDamage(o->mCurrentHP, *by, {});
            ASSERT_TRUE(o->mIsDestroy);
            award += o->mObject_EXP;
            destroyed.push_back(o);
        }
    }
    EXPECT_EQ(by->mGetTotalExp, exp + award);
    for (ScoreObjectControl* o : destroyed) {
        EXPECT_EQ(o->mCurrentHP, 0);
        EXPECT_FALSE(o->mCollider->enabled());
        EXPECT_TRUE(o->mHPGaugeObject->activeSelf());
        // A dead target ignores shots and crashes alike and credits nobody again.
        o->HitDamage(50, 3, *by, {});
        o->HitCrashDamage(50, *by, {});
        EXPECT_EQ(o->mCurrentHP, 0);
    }
    EXPECT_EQ(by->mGetTotalExp, exp + award);

    Seconds(1.9f);
    for (ScoreObjectControl* o : destroyed) ASSERT_TRUE(o->mIsDestroy);
    Seconds(0.2f);
    for (ScoreObjectControl* o : destroyed) {
        EXPECT_FALSE(o->mIsDestroy);
        EXPECT_EQ(o->mCurrentHP, o->mMaxHP);
        EXPECT_FALSE(o->mHPGaugeObject->activeSelf());
        const eng::Vec3 p = o->transform().position();
        EXPECT_LE(std::fabs(p.x), half - 3);
        EXPECT_LE(std::fabs(p.y), half - 3);
        EXPECT_EQ(o->mObject_NickName, ScoreObjectControl::kNickNames[o->mObject_Type]);
    }
    for (int t = 0; t < 5; ++t) {
        const auto& list = Manager().ScoreObjectList[t];
        EXPECT_EQ(static_cast<int>(list.size()), Manager().Object_MaxCount[t]);
        EXPECT_EQ(ObjectPool::instance()->TotalCount("@ScoreObject_" + std::to_string(t)), pools[t]);
        int live = 0, colliders = 0;
        for (ScoreObjectControl* o : list) {
            live += !o->mIsDestroy && o->sceneObject().activeInHierarchy();
            colliders += o->mCollider->enabled();
            EXPECT_EQ(o->mObject_Type, t);
        }
        EXPECT_EQ(live, Manager().Object_MaxCount[t]) << "type " << t;
        EXPECT_EQ(colliders, Manager().Object_MaxCount[t]) << "type " << t;
    }
}

TEST_F(ScoreObjectTest, CriticalRollDoublesTheShotAndExactDamageKills) {
    StillWorld();
    Flight_AI* by = AnyComputer();
    ScoreObjectControl& o = *Manager().ScoreObjectList[4].front();
    ASSERT_FALSE(o.mIsDestroy);

    // Chance 0: only a roll of 0 doubles; every hit deals what its own roll says.
    by->mCritical = 0;
    int doubled = 0;
    for (int i = 0; i < 400; ++i) {
        o.mCurrentHP = 1000;
        o.HitDamage(7, 1, *by, {});
        const int dealt = 1000 - o.mCurrentHP;
        EXPECT_EQ(dealt, o.mCriticalNum == 0 ? 14 : 7) << "roll " << o.mCriticalNum;
        doubled += dealt == 14;
    }
    EXPECT_GT(doubled, 0);
    EXPECT_LT(doubled, 20);

    // Chance 99: every roll is critical, so 30 hit points fall to a shot of 15.
    by->mCritical = 99;
    for (int i = 0; i < 50; ++i) {
        o.mCurrentHP = 30;
        o.HitDamage(15, 1, *by, {});
        ASSERT_TRUE(o.mIsDestroy) << "roll " << o.mCriticalNum;
        o.InitScoreObject();
    }

    // No critical: a shot or a crash of exactly the remaining hit points destroys, one less does not.
    by->mCritical = -1;
    o.mCurrentHP = 40;
    o.HitDamage(39, 1, *by, {});
    EXPECT_EQ(o.mCurrentHP, 1);
    EXPECT_FALSE(o.mIsDestroy);
    o.HitDamage(1, 1, *by, {});
    EXPECT_TRUE(o.mIsDestroy);
    o.InitScoreObject();
    o.mCurrentHP = 40;
    o.HitCrashDamage(39, *by, {});
    EXPECT_EQ(o.mCurrentHP, 1);
    EXPECT_TRUE(o.mHPGaugeObject->activeSelf()) << "the gauge shows after the first hit";
    o.HitCrashDamage(1, *by, {});
    EXPECT_TRUE(o.mIsDestroy);
}

// Only targets near the camera are turned; one out of sight shows, the frame it is seen again,
// the turn it would have reached had it spun all along.
TEST_F(ScoreObjectTest, SpinsSixTenthsOfADegreeEveryFrameWhateverTheFrameTimeSeenOrNot) {
    StillWorld();
    const eng::Rect view = CachedManager::instance()->IngameCamera->ViewRect();
    const eng::Vec3 inView{view.x + view.width / 2, view.y + view.height / 2, 0};
    const eng::Vec3 farAway{view.x - 40, view.y - 40, 0};
    ScoreObjectControl& seen = *Manager().ScoreObjectList[0][0];
    ScoreObjectControl& away = *Manager().ScoreObjectList[0][1];
    auto put = [](ScoreObjectControl& t, eng::Vec3 at) {
        t.transform().SetPosition(at);
        Manager().Placed(t);
    };
    auto angle = [](const ScoreObjectControl& t) { return t.mSpriteTrans->localRotation().EulerAngles().z; };
    auto turn = [](float from, float to) { return std::fmod(to - from + 720.0f, 360.0f); };
    auto tick = [&](int frames, float dt) {
        for (int i = 0; i < frames; ++i) {
            eng::Input::BeginFrame();
            world->Tick(dt);
        }
    };
    put(seen, inView);
    put(away, inView + eng::Vec3{3, 0, 0});
    tick(1, 1.0f / 60);
    const float apart = turn(angle(seen), angle(away));
    put(away, farAway);
    for (float dt : {1.0f / 60, 1.0f / 30}) {
        const float before = angle(seen);
        tick(30, dt);
        EXPECT_NEAR(turn(before, angle(seen)), 18.0f, 0.05f) << "dt " << dt;
    }
    put(away, inView + eng::Vec3{3, 0, 0});
    tick(1, 1.0f / 60);
    EXPECT_NEAR(turn(angle(seen), angle(away)), apart, 0.05f) << "seen again where its spin has reached";
}

TEST_F(ScoreObjectTest, AKindWithACountOfZeroIsNeverSpawned) {
    // A copy of the data files with no hexagons.
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("vantor-targets-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    for (const char* f : {"stats.json", "settings.json"})
        fs::copy_file(fs::path(TestAssetDir()) / f, dir / f, fs::copy_options::overwrite_existing);
    std::stringstream text;
    text << std::ifstream(dir / "stats.json").rdbuf();
    std::string s = text.str();
    const std::string from = "\"Object_MaxCount\": [110, 55, 25, 10, 4]";
    const size_t at = s.find(from);
    ASSERT_NE(at, std::string::npos) << "the stat table's layout changed; update this test";
    s.replace(at, from.size(), "\"Object_MaxCount\": [110, 55, 25, 0, 4]");
    std::ofstream(dir / "stats.json") << s;

    GameOptions o;
    o.assetDir = dir.string();
    Build(o);
    ToHangar();
    Seconds(11.5f);
    EXPECT_TRUE(Manager().ScoreObjectList[3].empty());
    EXPECT_EQ(ObjectPool::instance()->UsingCount("@ScoreObject_3"), 0u);
    EXPECT_EQ(Manager().ScoreObjectList[4].size(), 4u);
    world.reset();
    fs::remove_all(dir);
}
