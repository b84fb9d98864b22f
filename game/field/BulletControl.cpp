/*
 * Carries one pooled bullet from firing to its return to the pool. InitBullet must run before
 * BulletFire, which puts the bullet in the manager's flight list and starts the life routine.
 * After that either the routine runs out or a hit ends the flight, and both ways finish in
 * BulletManager::RecycleBullet. They share mThisActive: once it is false, contacts are ignored.
 */
#include "game/field/BulletControl.hpp"

#include "engine/physics/Collider2D.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "game/aircraft/FlightObjectControl.hpp"
#include "game/core/CachedManager.hpp"
#include "game/core/Visuals.hpp"
#include "game/field/BulletManager.hpp"
#include "game/field/ScoreObjectControl.hpp"
#include "game/field/ShotMotion.hpp"

void BulletControl::InitBullet(int tBulletType, int tAllyNum, int tBulletDamage, int tGrade,
                               float tBulletSpeed, FlightObjectControl& tCaster) {
    mAllyNum = tAllyNum;
    mBulletType = tBulletType;
    mBulletDamage = tBulletDamage;
    mBulletSpeed = tBulletSpeed;
    mpCaster = &tCaster;
    mThisActive = true;
    visuals::Tint(mpSprite, eng::Color::White());
    static constexpr float kScaleByGrade[] = {1.0f, 1.2f, 1.4f, 1.6f, 0.7f};
    if (tGrade >= 0 && tGrade <= 4) {
        float s = kScaleByGrade[tGrade];
        transform().SetLocalScale({s, s, s});
    }
    if (CachedManager* cm = CachedManager::instance())
        visuals::Show(mpSprite, tAllyNum == 0 ? cm->mUserBullet_Sprite[0] : cm->mAIBullet_Sprite[0]);
}

void BulletControl::BulletFire(eng::Vec2 tDir) {
    mDirection = tDir.Normalized();
    shot::FaceAlong(transform(), mDirection);
    mOnFire = true;
    // StartFlying copies the direction and speed, so both must be set by now.
    BulletManager::StartFlying(*this);
    StartRoutine(FireBulletLife());
}

// Flight lasts 1.4 s, then come six fade steps of 0.1 s, so about 2 s pass until recycling. During
// the fade the manager no longer moves the bullet and it cannot hit.
eng::Routine BulletControl::FireBulletLife() {
    co_await mLifeWait;
    mThisActive = false;
    BulletManager::StopFlying(*this);
    for (int i = 0; i < 6; ++i) {
        shot::FadeStep(transform(), mpSprite, i);
        co_await mFadeWait;
    }
    BulletManager::RecycleBullet(*this);
}

void BulletControl::OnTriggerEnter2D(eng::Collider2D& other) {
    if (!mThisActive) return;
    eng::SceneObject& o = other.sceneObject();
    FlightObjectControl* caster = shot::LiveCaster(mpCaster.Get());
    BaseGameObject& shooter = caster ? static_cast<BaseGameObject&>(*caster) : shot::AbsentCaster();
    if (o.CompareTag("ScoreObject")) {
        if (auto* t = o.GetComponentInParent<ScoreObjectControl>())
            t->HitDamage(mBulletDamage, mAllyNum, shooter, {});
        // Spent on a target whether or not the hit did damage.
        mThisActive = false;
        BulletManager::RecycleBullet(*this);
    } else if (o.CompareTag("Flight")) {
        auto* f = o.GetComponentInParent<FlightObjectControl>();
        if (!f) return;
        // A shot whose caster has gone still hits, but credits nobody.
        f->HitDamage(mBulletDamage, mAllyNum, shooter, [this] {
            // Runs only if HitDamage calls back; otherwise the bullet stays live and flies on.
            mThisActive = false;
            BulletManager::RecycleBullet(*this);
        });
    }
}

void BulletControl::OnDestroy() {
    // The flight list holds raw pointers that MoveFlying follows, so a bullet destroyed in flight
    // must leave it here.
    BulletManager::StopFlying(*this);
}
