// Fires bullets and laser shots from their pools and takes them back; keeps the live ones listed.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Math.hpp"
#include "game/core/Singleton.hpp"

namespace eng {
class SceneObject;
}
class BulletControl;
class LaserBulletControl;
class FlightObjectControl;

class BulletManager : public Singleton<BulletManager> {
public:
    static inline thread_local std::vector<BulletControl*> mTotalBulletList;
    static inline thread_local std::vector<LaserBulletControl*> mTotalLaserBulletList;

    static BulletControl* SpawnBullet(int tBulletType, int tBulletAlly, int tBulletDamage, int tGrade,
                                      float tBulletSpeed, eng::Vec2 tBulletDir, eng::Vec3 tCasterVector,
                                      FlightObjectControl& tCaster);
    static void RecycleBullet(BulletControl& tBulletObject);
    static LaserBulletControl* SpawnLaserBullet(int tBulletAlly, int tGrade, float tBulletSpeed,
                                                eng::Vec2 tBulletDir, eng::Vec3 tCasterVector,
                                                FlightObjectControl& tCaster);
    static void RecycleLaserBullet(LaserBulletControl& tLaserBulletObject);

    // Shots in flight are moved by one pass right after the Update walk, each as its own Update
    // step would have moved it: the same step, and from the same first frame (a shot fired during
    // the walk behind the walk's place, or not yet started, first moves in the next frame). No
    // one looks at a shot's place during the walk, so moving them all after it changes nothing.
    static void StartFlying(BulletControl& b);
    static void StopFlying(BulletControl& b);

    // Room for the life routine of every bullet made up front, so that a new peak of shots in flight
    // takes no routine frame from the general heap.
    void Awake() override;
    void OnDestroy() override;

    static void ResetStatics() {
        mTotalBulletList.clear();
        mTotalLaserBulletList.clear();
        mFlying.clear();
        mFlyingHoles.clear();
        Singleton<BulletManager>::ResetStatics();
    }

private:
    struct Flying {
        eng::SceneObject* object = nullptr;
        BulletControl* bullet = nullptr; // null in a hole
        eng::Vec2 direction{};
        float speed = 0;
        int64_t fromFrame = INT64_MAX; // first frame it moves in (never, in a hole)
    };
    static void MoveFlying();
    static inline thread_local std::vector<Flying> mFlying;
    // Places in mFlying left by shots that stopped, taken by the next ones fired.
    static inline thread_local std::vector<uint32_t> mFlyingHoles;
};
