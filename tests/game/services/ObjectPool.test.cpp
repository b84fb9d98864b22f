/*
 * Checks the object pools on a bare scene, without the full game. The fixture builds one pool of a
 * single free "@Bullet" member, and the tests lend members with Spawn, give them back with Recycle
 * or Clear, and compare the counts of free, lent and total members. Those calls are static and act
 * on the pool component in the scene, so that component has to exist before a pool is created.
 * Destruction and queued pool creation take effect when the scene ticks, so tests of these step it
 * by hand.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Log.hpp"
#include "engine/core/Scene.hpp"
#include "engine/resources/Resources.hpp"
#include "game/scene/GameWorld.hpp"
#include "game/services/MultiTaskingManager.hpp"
#include "game/services/ObjectPool.hpp"
#include "game/services/ResourcesManager.hpp"

namespace {

// Two empty component types: Shot is on each template registered here and Other on none, so a
// spawn that asks for Other has to fail.
class Shot : public eng::Component {};
class Other : public eng::Component {};

class ObjectPoolTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Static game state outlives a test, so it is cleared before the scene is built and again
        // after it is gone.
        GameWorld::ResetGameStatics();
        // The template is registered with its folder, while the pool goes by the last part alone:
        // "Prefabs/@Bullet" is spawned as "@Bullet".
        tmpl =
            &eng::Resources::Register("Prefabs/@Bullet", [](eng::SceneObject& r) { r.AddComponent<Shot>(); });
        coin = &eng::Resources::Register("Prefabs/@CoinObject",
                                         [](eng::SceneObject& r) { r.AddComponent<Shot>(); });
        scene = std::make_unique<eng::Scene>();
        mgr = scene->CreateObject("Managers");
        pool = mgr->AddComponent<ObjectPool>();
        mgr->AddComponent<MultiTaskingManager>();
        // Off, so that its creation step does not load the game's start-up pools.
        eng::SceneObject* off = scene->CreateObject("Off");
        off->SetActive(false);
        resources = off->AddComponent<ResourcesManager>();
        ObjectPool::CreatePool<Shot>(*tmpl, 1, false);
    }
    void TearDown() override {
        // The scene goes before the statics are reset, so its objects can still rely on them while
        // they are destroyed.
        scene.reset();
        GameWorld::ResetGameStatics();
    }
    eng::Vec3 Pos(Shot* s) { return s->transform().position(); }

    const eng::Template* tmpl = nullptr;
    const eng::Template* coin = nullptr;
    std::unique_ptr<eng::Scene> scene;
    eng::SceneObject* mgr = nullptr;
    ObjectPool* pool = nullptr;
    ResourcesManager* resources = nullptr;
};

TEST_F(ObjectPoolTest, GrowsOnDemandAndReusesMembersOldestFreeFirst) {
    // The pool starts with one member, so the second and third spawn each have to add one.
    Shot* a = ObjectPool::Spawn<Shot>("@Bullet");
    Shot* b = ObjectPool::Spawn<Shot>("@Bullet");
    Shot* c = ObjectPool::Spawn<Shot>("@Bullet");
    ASSERT_TRUE(a && b && c);
    EXPECT_EQ(pool->TotalCount("@Bullet"), 3u);
    EXPECT_EQ(a->sceneObject().name(), "@Bullet") << "members bear exactly the pool name";
    // Given back as b, a, c, unlike the order they were made in. The spawns below return them in
    // that same order, so it is the time of return that counts.
    ObjectPool::Recycle(b);
    ObjectPool::Recycle(a);
    ObjectPool::Recycle(c);
    ObjectPool::Recycle(c); // twice: stays once in the free list
    EXPECT_EQ(pool->FreeCount("@Bullet"), 3u);
    EXPECT_EQ(ObjectPool::Spawn<Shot>("@Bullet"), b);
    EXPECT_EQ(ObjectPool::Spawn<Shot>("@Bullet"), a);
    EXPECT_EQ(ObjectPool::Spawn<Shot>("@Bullet"), c);
    EXPECT_EQ(pool->TotalCount("@Bullet"), 3u);
}

TEST_F(ObjectPoolTest, RecycledMembersAreParkedInactiveAndSpawnResetsTheirPose) {
    eng::SceneObject* arena = scene->CreateObject("Arena");
    // The arguments after the name are position, angles in degrees, scale and parent.
    Shot* s = ObjectPool::Spawn<Shot>("@Bullet", {5, 6, 0}, {0, 0, 45}, {2, 2, 2}, arena);
    ASSERT_TRUE(s);
    EXPECT_TRUE(s->sceneObject().activeInHierarchy());
    EXPECT_EQ(s->sceneObject().parent(), arena);
    ObjectPool::Recycle(s);
    EXPECT_EQ(Pos(s), ObjectPool::kParkedPosition);
    EXPECT_EQ(s->sceneObject().parent()->name(), "PoolParent");
    EXPECT_FALSE(s->sceneObject().activeInHierarchy());
    // With just a position given, the rest falls back to defaults. The 45 degrees, the double
    // scale and the arena of the last use must all be gone.
    Shot* again = ObjectPool::Spawn<Shot>("@Bullet", {1, 2, 0});
    ASSERT_EQ(again, s);
    EXPECT_NEAR(again->transform().eulerAngles().z, 0.0f, 1e-4);
    EXPECT_EQ(again->transform().localScale(), eng::Vec3::One());
    EXPECT_EQ(again->sceneObject().parent(), nullptr);
}

TEST_F(ObjectPoolTest, UnknownPoolAndWrongTypeHandNothingAndLeaveTheMemberFree) {
    std::vector<std::string> lines;
    eng::Log::SetSink([&](eng::LogLevel, std::string_view m) { lines.emplace_back(m); });
    EXPECT_EQ(ObjectPool::Spawn<Shot>("@Nothing"), nullptr);
    // The pool exists and has a free member, but that member has no Other. It must go back to the
    // free list, or the pool would shrink by one at each such mistake.
    EXPECT_EQ(ObjectPool::Spawn<Other>("@Bullet"), nullptr);
    eng::Log::SetSink(nullptr);
    EXPECT_EQ(pool->UsingCount("@Bullet"), 0u) << "a refused spawn must not leave a member counted in use";
    EXPECT_EQ(pool->FreeCount("@Bullet"), 1u);
    EXPECT_EQ(lines.size(), 1u);
    EXPECT_NE(ObjectPool::Spawn<Shot>("@Bullet"), nullptr);
}

TEST_F(ObjectPoolTest, ClearTakesBackAllButTheIgnoredPools) {
    ObjectPool::CreatePool<Shot>(*coin, 2, false);
    for (int i = 0; i < 3; ++i) ObjectPool::Spawn<Shot>("@Bullet");
    for (int i = 0; i < 2; ++i) ObjectPool::Spawn<Shot>("@CoinObject");
    // The list names the pools to spare: three shots come back and two coins stay lent.
    // ClearTargetPools below reads its list the other way round, as the pools to take back, and an
    // empty list for Clear spares none.
    ObjectPool::Clear({"@CoinObject"});
    EXPECT_EQ(pool->UsingCount("@Bullet"), 0u);
    EXPECT_EQ(pool->UsingCount("@CoinObject"), 2u);
    ObjectPool::Spawn<Shot>("@Bullet");
    ObjectPool::ClearTargetPools({"@Bullet"});
    EXPECT_EQ(pool->UsingCount("@Bullet"), 0u);
    EXPECT_EQ(pool->UsingCount("@CoinObject"), 2u);
    ObjectPool::Clear({});
    EXPECT_EQ(pool->UsingCount("@CoinObject"), 0u);
}

TEST_F(ObjectPoolTest, CreatingTwiceAddsMembersAndQueuedCreationRunsOnePerFrame) {
    ObjectPool::CreatePool<Shot>(*tmpl, 2, false);
    // Creating an existing pool adds to it: 1 from the fixture and 2 more.
    EXPECT_EQ(pool->TotalCount("@Bullet"), 3u);
    EXPECT_EQ(ResourcesManager::CreatePoolProgress(), 0.0f);
    resources->CreatePool<Shot>(*coin, 1);
    resources->CreatePool<Shot>(*coin, 1);
    // The progress is the share still to do, not the share done. With two jobs queued it reads 1,
    // after one tick 1/2, and after the second 0, the same as with nothing queued.
    EXPECT_EQ(ResourcesManager::CreatePoolProgress(), 1.0f);
    scene->Tick(1.0f / 60);
    EXPECT_EQ(ResourcesManager::CreatePoolProgress(), 0.5f);
    scene->Tick(1.0f / 60);
    EXPECT_EQ(ResourcesManager::CreatePoolProgress(), 0.0f);
    EXPECT_EQ(pool->TotalCount("@CoinObject"), 2u);
}

TEST_F(ObjectPoolTest, ADestroyedMemberLeavesItsPoolWhetherLentOrFree) {
    for (bool lent : {true, false}) {
        SCOPED_TRACE(lent ? "lent" : "free");
        ObjectPool::Clear({});
        const size_t before = pool->TotalCount("@Bullet");
        Shot* keep = ObjectPool::Spawn<Shot>("@Bullet");
        Shot* gone = ObjectPool::Spawn<Shot>("@Bullet");
        ASSERT_TRUE(keep && gone);
        if (!lent) ObjectPool::Recycle(gone);
        scene->Destroy(&gone->sceneObject());
        // Destroy takes effect during the tick, so the counts are read after it.
        scene->Tick(1.0f / 60);
        EXPECT_EQ(pool->UsingCount("@Bullet"), 1u);
        // Two members are needed at once, so the pool holds at least two before one is destroyed.
        // The first pass starts from 1 and ends at 2 - 1 = 1; three more spawns make it 4, so the
        // second pass ends at 4 - 1 = 3.
        EXPECT_EQ(pool->TotalCount("@Bullet"), std::max<size_t>(before, 2) - 1);
        // Every later spawn hands out a live member: never the destroyed one.
        std::vector<eng::Ref<Shot>> spawned;
        for (int i = 0; i < 3; ++i) spawned.emplace_back(ObjectPool::Spawn<Shot>("@Bullet"));
        for (auto& r : spawned) EXPECT_TRUE(r);
        // The one kept from before plus the three just spawned.
        EXPECT_EQ(pool->UsingCount("@Bullet"), 4u);
        EXPECT_EQ(pool->FreeCount("@Bullet") + pool->UsingCount("@Bullet"), pool->TotalCount("@Bullet"));
    }
}

TEST_F(ObjectPoolTest, DynamicPoolsAreParkedApartAndDestroyedWhole) {
    const eng::Template& dyn =
        eng::Resources::Register("Prefabs/@Dyn", [](eng::SceneObject& r) { r.AddComponent<Shot>(); });
    // The last argument marks the pool as dynamic, which gives it a separate parking parent and
    // lets DestroyDynamicPools remove it.
    ObjectPool::CreatePool<Shot>(dyn, 2, true);
    Shot* s = ObjectPool::Spawn<Shot>("@Dyn");
    ObjectPool::Recycle(s);
    EXPECT_EQ(s->sceneObject().parent()->name(), "PoolParentForDynamicCreatedObject");
    // Three lent at once: the third is grown on demand; two stay lent when the pools go.
    std::vector<eng::Ref<Shot>> members;
    for (int i = 0; i < 3; ++i) members.emplace_back(ObjectPool::Spawn<Shot>("@Dyn"));
    // Leaves one member free and two lent, so the removal has to deal with both kinds.
    ObjectPool::Recycle(members[0].Get());
    ASSERT_EQ(pool->TotalCount("@Dyn"), 3u);
    ObjectPool::DestroyDynamicPools();
    for (auto& m : members) {
        ASSERT_TRUE(m) << "destroyed at the end of the frame";
        EXPECT_FALSE(m->sceneObject().activeInHierarchy()) << "lent members are taken back first";
        EXPECT_EQ(m->transform().position(), ObjectPool::kParkedPosition);
    }
    scene->Tick(1.0f / 60);
    for (auto& m : members) EXPECT_FALSE(m) << "every member goes, the grown one too";
    EXPECT_FALSE(pool->HasPool("@Dyn"));
    EXPECT_EQ(ObjectPool::Spawn<Shot>("@Dyn"), nullptr);
    EXPECT_EQ(pool->TotalCount("@Bullet"), 1u) << "ordinary pools are left alone";
}

} // namespace
