#include "game/field/BulletManager.hpp"

#include "engine/core/FramePool.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/Time.hpp"
#include "game/core/GameManager.hpp"
#include "game/field/BulletControl.hpp"
#include "game/field/LaserBulletControl.hpp"
#include "game/services/ObjectPool.hpp"

namespace {
// Swap-remove through the stored index: at a hundred times the arena's population a linear search
// per recycled shot would dominate the frame.
template <class T> void AddLive(std::vector<T*>& list, T& item) {
    item.mListIndex = static_cast<int>(list.size());
    list.push_back(&item);
}
template <class T> void RemoveLive(std::vector<T*>& list, T& item) {
    int i = item.mListIndex;
    if (i < 0 || static_cast<size_t>(i) >= list.size() || list[i] != &item) return;
    list[i] = list.back();
    list[i]->mListIndex = i;
    list.pop_back();
    item.mListIndex = -1;
}
} // namespace

void BulletManager::Awake() {
    // The size of one life routine's frame is known only to the compiler; a bullet's is well under
    // the 512-byte class. Lasers and the other per-aircraft routines fit the same classes.
    const size_t count = 12 * static_cast<size_t>(GameManager::mAICount + 1);
    for (size_t size : {128u, 256u, 512u}) eng::FramePool::Reserve(size, count);
    mFlying.reserve(10 * static_cast<size_t>(GameManager::mAICount + 1));
    scene().AddFrameStep(eng::FrameStage::Updated, this, [] { MoveFlying(); });
}

void BulletManager::OnDestroy() {
    scene().RemoveFrameSteps(this);
}

void BulletManager::StartFlying(BulletControl& b) {
    const int64_t frame = eng::Time::frameCount;
    Flying f{&b.sceneObject(), &b, b.mDirection, b.mBulletSpeed,
             b.scene().UpdateWalkAhead(b) ? frame : frame + 1};
    if (b.mFlyIndex >= 0 && static_cast<size_t>(b.mFlyIndex) < mFlying.size() &&
        mFlying[static_cast<size_t>(b.mFlyIndex)].bullet == &b) {
        mFlying[static_cast<size_t>(b.mFlyIndex)] = f;
        return;
    }
    if (!mFlyingHoles.empty()) {
        b.mFlyIndex = static_cast<int>(mFlyingHoles.back());
        mFlyingHoles.pop_back();
        mFlying[static_cast<size_t>(b.mFlyIndex)] = f;
        return;
    }
    b.mFlyIndex = static_cast<int>(mFlying.size());
    mFlying.push_back(f);
    // Room for every place to be a hole, made as the list grows.
    if (mFlyingHoles.capacity() < mFlying.capacity()) mFlyingHoles.reserve(mFlying.capacity());
}

void BulletManager::StopFlying(BulletControl& b) {
    const int i = b.mFlyIndex;
    if (i < 0 || static_cast<size_t>(i) >= mFlying.size() || mFlying[static_cast<size_t>(i)].bullet != &b)
        return;
    // A hole, which the next shot fired takes: moving the last shot here would touch its bullet too.
    mFlying[static_cast<size_t>(i)] = Flying{};
    mFlyingHoles.push_back(static_cast<uint32_t>(i));
    b.mFlyIndex = -1;
}

void BulletManager::MoveFlying() {
    const int64_t frame = eng::Time::frameCount;
    const float dt = GameManager::mGameDeltaTime();
    // Once, not per shot: each use of a thread-local list goes through its initialisation check.
    const std::vector<Flying>& flying = mFlying;
    // The shots' objects lie all over memory: ask for them some shots ahead, so that their loads
    // overlap instead of each move waiting for its own. A move reads the object's scene, watch tag
    // and activity and its transform's flags, world and local position: bytes 16 to 131 of it.
    constexpr size_t kAhead = 12;
    const size_t n = flying.size();
    for (size_t k = 0; k < n; ++k) {
        if (k + kAhead < n) {
            const char* o = reinterpret_cast<const char*>(flying[k + kAhead].object);
            __builtin_prefetch(o + 16);
            __builtin_prefetch(o + 80);
            __builtin_prefetch(o + 131);
        }
        const Flying& f = flying[k];
        // A hole; or parked with its pool holder (or anything above it switched off): its step
        // would not run.
        if (f.fromFrame > frame || !f.object->activeInHierarchy()) continue;
        f.object->transform().Translate(eng::Vec3(f.direction * (f.speed * dt)));
    }
}

BulletControl* BulletManager::SpawnBullet(int tBulletType, int tBulletAlly, int tBulletDamage, int tGrade,
                                          float tBulletSpeed, eng::Vec2 tBulletDir, eng::Vec3 tCasterVector,
                                          FlightObjectControl& tCaster) {
    BulletControl* b = ObjectPool::Spawn<BulletControl>("@Bullet", tCasterVector);
    if (!b) return nullptr;
    b->InitBullet(tBulletType, tBulletAlly, tBulletDamage, tGrade, tBulletSpeed, tCaster);
    b->BulletFire(tBulletDir);
    AddLive(mTotalBulletList, *b);
    return b;
}

void BulletManager::RecycleBullet(BulletControl& b) {
    StopFlying(b);
    RemoveLive(mTotalBulletList, b);
    ObjectPool::Recycle(&b);
}

LaserBulletControl* BulletManager::SpawnLaserBullet(int tBulletAlly, int tGrade, float tBulletSpeed,
                                                    eng::Vec2 tBulletDir, eng::Vec3 tCasterVector,
                                                    FlightObjectControl& tCaster) {
    LaserBulletControl* l = ObjectPool::Spawn<LaserBulletControl>("@LaserBullet", tCasterVector);
    if (!l) return nullptr;
    l->InitBullet(tBulletAlly, tGrade, tBulletSpeed, tCaster);
    l->BulletFire(tBulletDir);
    AddLive(mTotalLaserBulletList, *l);
    return l;
}

void BulletManager::RecycleLaserBullet(LaserBulletControl& l) {
    RemoveLive(mTotalLaserBulletList, l);
    ObjectPool::Recycle(&l);
}
