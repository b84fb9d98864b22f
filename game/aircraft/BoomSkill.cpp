/*
 * Acts on contacts only between Arm and Disarm, choosing by tag what to do with the thing touched.
 * Aircraft and bullets of the parent's own side are spared, while score targets get no side check.
 */
#include "game/aircraft/BoomSkill.hpp"

#include "engine/physics/Collider2D.hpp"
#include "game/aircraft/FlightObjectControl.hpp"
#include "game/field/BulletControl.hpp"
#include "game/field/BulletManager.hpp"
#include "game/field/ScoreObjectControl.hpp"

void BoomSkill::InitBoom() {
    // Grade 0 gives 60 and grade 2 gives 120. Arm overwrites the value with the damage it is
    // passed.
    if (mParentFlight) mBoomDamage = 60 + 30 * mParentFlight->mFlight_Grade;
}

void BoomSkill::Arm(int damage) {
    mBoomDamage = damage;
    mIsBoomActive = true;
    ++mArmCount;
    if (mArea) mArea->SetEnabled(true);
}

void BoomSkill::Disarm() {
    // OnTriggerEnter2D tests this flag, so a contact reported after this does nothing.
    mIsBoomActive = false;
    if (mArea) mArea->SetEnabled(false);
}

void BoomSkill::OnTriggerEnter2D(eng::Collider2D& tCol) {
    if (!mIsBoomActive || !mParentFlight) return;
    eng::SceneObject& o = tCol.sceneObject();
    if (o.CompareTag("ScoreObject")) {
        if (auto* t = o.GetComponentInParent<ScoreObjectControl>())
            t->HitCrashDamage(mBoomDamage, *mParentFlight, {});
    } else if (o.CompareTag("Flight")) {
        auto* f = o.GetComponentInParent<FlightObjectControl>();
        if (f && f->mAllyNum != mParentFlight->mAllyNum) f->HitCrashDamage(mBoomDamage, *mParentFlight, {});
    } else if (o.CompareTag("Bullet")) {
        auto* b = o.GetComponentInParent<BulletControl>();
        if (b && b->mAllyNum != mParentFlight->mAllyNum) BulletManager::RecycleBullet(*b);
    }
}
