/*
 * Handles the life of a score target: hits lower its hit points, the last one pays out its score,
 * and after a wait it returns at a random place. HitDamage and HitCrashDamage both ignore dead
 * targets, then call ShowHit and TakeDamage in that order. A fatal hit starts RandomReset, which
 * restores everything through InitScoreObject.
 */
#include "game/field/ScoreObjectControl.hpp"

#include <algorithm>

#include "engine/anim/Animator.hpp"
#include "engine/core/Random.hpp"
#include "engine/ui/Image.hpp"
#include "game/aircraft/FlightObjectControl.hpp"
#include "game/art/ArtPalette.hpp"
#include "game/core/StatData.hpp"
#include "game/core/Visuals.hpp"
#include "game/field/HPGaugeObject.hpp"
#include "game/field/HitEffects.hpp"
#include "game/field/ScoreObjectManager.hpp"
#include "game/field/ShotMotion.hpp"

void ScoreObjectControl::InitScoreObject() {
    // Runs before mMaxHP and mObject_Type are read below, so that values it sets take effect in
    // this life.
    if (ScoreObjectManager* m = ScoreObjectManager::instance()) m->GetStatData(*this);
    mCurrentHP = mMaxHP;
    visuals::Fill(mHPGauge, 1);
    visuals::Fill(mHPLerpGauge, 1);
    if (!mObjectAnimator) mObjectAnimator = sceneObject().GetComponent<eng::Animator>();
    const float f = 1.0f + 0.2f * static_cast<float>(mObject_Type);
    transform().SetLocalScale({f, f, 1});
    if (mHPGaugeObject) mHPGaugeObject->SetActive(false);
    ColliderEnable();
    mIsDestroy = false;
}

void ScoreObjectControl::Spin(uint32_t frames) {
    // 0.6 degrees per rendered frame, as the targets were tuned (not scaled by time): a whole turn
    // every 600 frames, worked out from the count so that a target seen again shows where it is.
    if (mSpriteTrans)
        mSpriteTrans->SetLocalRotation(eng::Quat::EulerZ(0.6f * static_cast<float>(frames % 600)));
}

void ScoreObjectControl::TakeDamage(int damage, BaseGameObject* destroyer) {
    // Damage equal to the remaining hit points destroys: 50 against 50 skips this branch, 49
    // leaves 1.
    if (damage < mCurrentHP) {
        mCurrentHP -= damage;
        if (mHPControl) mHPControl->RefreshGauge();
        if (mHPGaugeObject && !mHPGaugeObject->activeSelf()) mHPGaugeObject->SetActive(true);
        DoHitAni();
        return;
    }
    mCurrentHP = 0;
    if (mHPControl) mHPControl->RefreshGauge();
    if (mHPGaugeObject) mHPGaugeObject->SetActive(true);
    mIsDestroy = true;
    if (mObjectAnimator) mObjectAnimator->SetTrigger("DoDestroy");
    ColliderDisable();
    if (destroyer) destroyer->GetScore(mObject_EXP, false, "");
    DoRandomReset();
}

void ScoreObjectControl::HitDamage(int tDamage, int tAllyNum, BaseGameObject& tObject, const Action&) {
    if (mIsDead()) return;
    mCriticalNum = eng::Random::Range(0, 100);
    // A draw equal to mCritical still counts as critical. With mCritical at 20, a draw of 20 turns
    // 60 damage into 120.
    const bool critical = mCriticalNum <= tObject.mCritical;
    const int damage = critical ? 2 * tDamage : tDamage;
    // Must come before TakeDamage, because ShowHit reads the hit points left before this hit to
    // cap the number and to detect the break.
    ShowHit(tObject, damage, critical, tAllyNum == 0);
    TakeDamage(damage, &tObject);
}

void ScoreObjectControl::HitCrashDamage(int tDamage, BaseGameObject& tObject, const Action&) {
    if (mIsDead()) return;
    // A crash carries no ally number, so the side is read from the rammer; anything that is not an
    // aircraft counts as not the player's side.
    const auto* rammer = dynamic_cast<const FlightObjectControl*>(&tObject);
    ShowHit(tObject, tDamage, false, rammer && rammer->mAllyNum == 0);
    TakeDamage(tDamage, &tObject);
}

void ScoreObjectControl::ShowHit(const BaseGameObject& tObject, int tDamage, bool tCritical,
                                 bool tByPlayerSide) {
    HitEffects* fx = HitEffects::Active();
    if (!fx) return;
    const eng::Vec3 at = transform().position();
    // A shot whose caster is gone comes from nowhere in particular.
    const eng::Vec3 from = &tObject == &shot::AbsentCaster() ? at : tObject.transform().position();
    // Shows only what the target could still lose: 120 damage against 30 hit points appears as 30.
    fx->Hit(at, from, std::min(tDamage, mCurrentHP), tCritical,
            tByPlayerSide ? HitEffects::Side::Dealt : HitEffects::Side::Other);
    if (tDamage >= mCurrentHP) {
        const ArtPalette& pal = ArtPalette::Current();
        // Keeps the type within the range used to index the palette's target colours. The width
        // below grows by the same 20% per type as the scale in InitScoreObject: type 2 gives 3.3 *
        // 1.4 = 4.62.
        const int type = std::clamp(mObject_Type, 0, 4);
        fx->Break(at, pal.Of(pal.target[type]), 3.3f * (1 + 0.2f * static_cast<float>(type)));
    }
}

void ScoreObjectControl::DoRandomReset() {
    StartRoutine(RandomReset());
}

eng::Routine ScoreObjectControl::RandomReset() {
    co_await mResetWait;
    // Nothing waits between here and the end, so the target is restored and moved in one go, and
    // Placed is called with the new position already set.
    InitScoreObject();
    if (mObjectAnimator) mObjectAnimator->SetTrigger("ReStart");
    StatData* sd = StatData::instance();
    // Keeps targets 3 units inside the map's edge: a width of 300 gives -147 to 147, the same
    // range used when there is no StatData.
    float hx = sd ? sd->MapSize_X / 2 - 3 : 147.0f;
    float hy = sd ? sd->MapSize_Y / 2 - 3 : 147.0f;
    transform().SetPosition({eng::Random::Range(-hx, hx), eng::Random::Range(-hy, hy), 0});
    if (ScoreObjectManager* m = ScoreObjectManager::instance()) m->Placed(*this);
}

void ScoreObjectControl::DoHitAni() {
    if (mObjectAnimator) mObjectAnimator->SetBool("DoHitAni", true);
    mIsHitAni = true;
}

void ScoreObjectControl::DoEndHitAni() {
    if (mObjectAnimator) mObjectAnimator->SetBool("DoHitAni", false);
    mIsHitAni = false;
}
