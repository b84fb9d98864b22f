/*
 * Summons a ring of wingmen around a parent aircraft for a limited time and lets them shoot. A
 * summon resets the ring, shows as many wingmen as the grade allows and starts two routines, one
 * for the duration and one that runs down the shared firing timer. While active, each frame fires
 * if that timer is empty, turns the ring and then points the wingmen along the parent's heading.
 */
#include "game/aircraft/SubFlightControl.hpp"

#include <algorithm>

#include "game/aircraft/FlightObjectControl.hpp"
#include "game/aircraft/FlightSteering.hpp"
#include "game/core/GameManager.hpp"
#include "game/field/BulletManager.hpp"

// Hides every wingman, so SetFlightTrans has only to show the ones the current grade needs.
void SubFlightControl::InitSubFlight() {
    if (mParentFlight) {
        mSkillGrade = mParentFlight->mFlight_Grade;
        mAllyNum = mParentFlight->mAllyNum;
    }
    transform().SetLocalRotation(eng::Quat::Identity());
    for (eng::Transform* w : mSubFlight_Trans)
        if (w) {
            w->SetLocalRotation(eng::Quat::Identity());
            w->sceneObject().SetActive(false);
        }
}

void SubFlightControl::SetFlightTrans() {
    static const eng::Vec3 kPlaces[kGradeCount][kGradeCount] = {
        {{0, 1, 0}},
        {{0, 1, 0}, {0, -1, 0}},
        {{0, 1, 0}, {0.75f, -0.75f, 0}, {-0.75f, -0.75f, 0}},
        {{0, 1, 0}, {1, 0, 0}, {0, -1, 0}, {-1, 0, 0}}};
    if (mSkillGrade < 0 || mSkillGrade >= kGradeCount) return;
    // Grade 2 shows slots 0 to 2 as a triangle; the table's unfilled places are never read.
    for (int k = 0; k <= mSkillGrade; ++k)
        if (eng::Transform* w = mSubFlight_Trans[k]) {
            w->sceneObject().SetActive(true);
            w->SetLocalPosition(kPlaces[mSkillGrade][k]);
        }
}

void SubFlightControl::ActiveSkill_SubFlight(float tTime) {
    InitSubFlight();
    SetFlightTrans();
    // One countdown must run at a time: a second would drain the timer twice as fast.
    if (!mAttackCooltimeCheckRoutine)
        mAttackCooltimeCheckRoutine = StartEveryFrame<&SubFlightControl::AttackCooltimeCheckUpdate>();
    if (mDurationRoutine) StopRoutine(mDurationRoutine);
    mDurationRoutine = StartRoutine(Skill_Duration(tTime));
}

void SubFlightControl::DeActiveSkill_SubFlight() {
    InitSubFlight();
    if (mDurationRoutine) {
        StopRoutine(mDurationRoutine);
        mDurationRoutine.Clear();
    }
    if (mAttackCooltimeCheckRoutine) {
        StopRoutine(mAttackCooltimeCheckRoutine);
        mAttackCooltimeCheckRoutine.Clear();
    }
}

void SubFlightControl::AttackCooltimeCheckUpdate() {
    // Stopping at zero keeps idle time from building up credit for extra shots.
    if (mIsActive && mCurrentAttackSpeedTimer > 0)
        mCurrentAttackSpeedTimer = std::max(mCurrentAttackSpeedTimer - GameManager::mGameDeltaTime(), 0.0f);
}

eng::Routine SubFlightControl::Skill_Duration(float tTime) {
    mIsActive = true;
    eng::Wait wait(tTime);
    co_await wait;
    mDurationRoutine.Clear(); // ending by itself: nothing to stop
    mIsActive = false;
    DeActiveSkill_SubFlight();
}

// The wingmen share one direction, from wingman 0 to the marker; if either is missing, the last
// vector stays.
void SubFlightControl::SetFireDirection() {
    if (mSubFlight_FireDir && mSubFlight_Trans[0])
        mSubFlight_FireDir_Vec = mSubFlight_FireDir->position() - mSubFlight_Trans[0]->position();
}

void SubFlightControl::DoFireAttack() {
    SetFireDirection();
    mCurrentAttackSpeedTimer += mAttackCoolTime;
    if (!mParentFlight || mSkillGrade < 0 || mSkillGrade >= kGradeCount) return;
    for (int k = 0; k <= mSkillGrade; ++k)
        if (eng::Transform* w = mSubFlight_Trans[k])
            BulletManager::SpawnBullet(0, mAllyNum, mMissileDamage, 4, 18.0f, mSubFlight_FireDir_Vec.xy(),
                                       w->position(), *mParentFlight);
}

void SubFlightControl::Update() {
    if (!mIsActive) return;
    if (mIsCanAttack()) DoFireAttack();
    transform().SetLocalRotation(transform().localRotation() * mSpin.Of(mRotateSpeed));
    if (!mParentFlight_Trans || !mParentHeadTrans) return;
    eng::Vec3 heading = steering::HeadPosition(*mParentFlight_Trans) - mParentFlight_Trans->position();
    // Set after the ring's turn, which would otherwise tilt the wingmen; a heading of 90 degrees
    // gives rotation 0.
    eng::Quat face = eng::Quat::EulerZ(eng::math::AngleOf(heading.xy()) - 90.0f);
    for (int k = 0; k <= mSkillGrade && k < kGradeCount; ++k)
        if (eng::Transform* w = mSubFlight_Trans[k]) w->SetRotation(face);
}
