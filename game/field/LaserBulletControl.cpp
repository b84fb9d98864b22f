/*
 * Runs a laser shot from firing to its return to the pool. InitBullet sets side, damage and caster
 * and starts the glow loop; BulletFire then sets the direction and starts the life timer. Update
 * moves the shot only while both mThisActive and mOnFire are set, so clearing mThisActive in
 * FireBulletLife halts it before the fade.
 */
#include "game/field/LaserBulletControl.hpp"

#include <cmath>

#include "engine/physics/Collider2D.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "game/aircraft/FlightObjectControl.hpp"
#include "game/core/GameManager.hpp"
#include "game/core/Visuals.hpp"
#include "game/field/BulletManager.hpp"
#include "game/field/ScoreObjectControl.hpp"
#include "game/field/ShotMotion.hpp"

void LaserBulletControl::InitBullet(int tAllyNum, int tGrade, float tBulletSpeed,
                                    FlightObjectControl& tCaster) {
    mAllyNum = tAllyNum;
    mBulletSpeed = tBulletSpeed;
    mpCaster = &tCaster;
    mThisActive = true;
    if (!mEffect_Sprite.empty()) visuals::Show(mEffectImg, mEffect_Sprite.front());
    if (const eng::Sprite* beam = tAllyNum == 0 ? mUserBeam : mRivalBeam) visuals::Show(mpSprite, beam);
    visuals::Tint(mpSprite, eng::Color::White());
    static constexpr int kDamage[] = {60, 90, 120, 150};
    static constexpr float kScale[] = {4.5f, 5.25f, 6.0f, 6.75f};
    // The grade indexes both tables; outside 0 to 3 the shot keeps the damage and scale it already
    // has.
    if (tGrade >= 0 && tGrade <= 3) {
        mBulletDamage = kDamage[tGrade];
        transform().SetLocalScale({kScale[tGrade], kScale[tGrade], kScale[tGrade]});
    }
    if (!EffectRoutine.IsRunning()) EffectRoutine = StartRoutine(EffectPlay());
}

void LaserBulletControl::BulletFire(eng::Vec2 tDir) {
    mDirection = tDir.Normalized();
    shot::FaceAlong(transform(), mDirection);
    // Box colliders stay axis aligned whatever the rotation, so the beam's box is turned here: its
    // extent along each axis for this direction (exact along the axes, a little wide on diagonals).
    if (!mBeam && (mBeam = sceneObject().GetComponent<eng::Collider2D>())) mBeamSize = mBeam->def().size;
    if (mBeam) {
        // Sizes come from the stored upright box, not the current one, so reuse does not build on
        // an earlier turn. A 1 by 4 box fired to the right becomes 4 by 1; at 45 degrees it is
        // about 3.5 by 3.5.
        const float ax = std::fabs(mDirection.x), ay = std::fabs(mDirection.y);
        mBeam->SetSize({mBeamSize.x * ay + mBeamSize.y * ax, mBeamSize.x * ax + mBeamSize.y * ay});
    }
    mOnFire = true;
    StartRoutine(FireBulletLife());
}

void LaserBulletControl::Update() {
    if (mThisActive && mOnFire)
        transform().Translate(eng::Vec3(mDirection * (mBulletSpeed * GameManager::mGameDeltaTime())));
}

eng::Routine LaserBulletControl::FireBulletLife() {
    co_await mLifeWait;
    mThisActive = false;
    if (EffectRoutine) {
        StopRoutine(EffectRoutine);
        EffectRoutine.Clear();
    }
    // Six steps of 0.1 s add 0.6 s after the flight. Recycling comes last because the fade still
    // uses this object's transform and sprite.
    for (int i = 0; i < 6; ++i) {
        shot::FadeStep(transform(), mpSprite, i);
        co_await mFadeWait;
    }
    BulletManager::RecycleLaserBullet(*this);
}

eng::Routine LaserBulletControl::EffectPlay() {
    // An empty frame list must leave here, because the endless loop below would then have no point
    // at which it waits.
    if (!mThisActive || mEffect_Sprite.empty()) co_return;
    for (;;) {
        for (const eng::Sprite* frame : mEffect_Sprite) {
            visuals::Show(mEffectImg, frame);
            co_await eng::NextFrame{};
        }
        if (!mThisActive) co_return;
    }
}

void LaserBulletControl::OnTriggerEnter2D(eng::Collider2D& other) {
    eng::SceneObject& o = other.sceneObject();
    FlightObjectControl* caster = shot::LiveCaster(mpCaster.Get());
    BaseGameObject& shooter = caster ? static_cast<BaseGameObject&>(*caster) : shot::AbsentCaster();
    if (o.CompareTag("ScoreObject")) {
        if (auto* t = o.GetComponentInParent<ScoreObjectControl>())
            t->HitDamage(mBulletDamage, mAllyNum, shooter, {});
    } else if (o.CompareTag("Flight")) {
        if (auto* f = o.GetComponentInParent<FlightObjectControl>())
            f->HitDamage(mBulletDamage, mAllyNum, shooter, {});
    }
}
