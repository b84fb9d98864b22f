#include "game/field/BulletManager.hpp"

#include "engine/core/FramePool.hpp"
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
