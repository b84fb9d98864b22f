// Fires bullets and laser shots from their pools and takes them back; keeps the live ones listed.
#pragma once

#include <vector>

#include "engine/core/Math.hpp"
#include "game/core/Singleton.hpp"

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

    // Room for the life routine of every bullet made up front, so that a new peak of shots in flight
    // takes no routine frame from the general heap.
    void Awake() override;

    static void ResetStatics() {
        mTotalBulletList.clear();
        mTotalLaserBulletList.clear();
        Singleton<BulletManager>::ResetStatics();
    }
};
