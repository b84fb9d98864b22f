// The support aircraft's wingmen: a turning ring of up to four that fire with their parent's side.
#pragma once

#include <array>

#include "engine/core/RoutineHandle.hpp"
#include "game/aircraft/FlightSteering.hpp"
#include "game/aircraft/ObjectBase.hpp"
#include "game/core/FlightTypes.hpp"

class FlightObjectControl;

class SubFlightControl : public ObjectBase {
public:
    int mAllyNum = 0;
    int mCurrentHP = 120, mMaxHP = 120;
    int mMissileDamage = 15;
    int mBodyDamage = 30;
    float mAttackCoolTime = 1;
    int mCritical = 15;
    int mSkillGrade = 0;
    std::array<eng::Transform*, kGradeCount> mSubFlight_Trans{}; // one wingman per grade reached
    eng::Transform* mSubFlight_FireDir = nullptr;
    eng::Vec3 mSubFlight_FireDir_Vec{};
    bool mIsActive = false;
    eng::Vec3 mRotateSpeed{0, 0, 1};
    FlightObjectControl* mParentFlight = nullptr;
    eng::Transform* mParentFlight_Trans = nullptr;
    eng::Transform* mParentHeadTrans = nullptr;
    float mCurrentAttackSpeedTimer = 0;
    eng::RoutineHandle mAttackCooltimeCheckRoutine;
    // The running duration: a new summon or the parent's end stops it, so that an earlier
    // summon's timer never cuts a later summon short.
    eng::RoutineHandle mDurationRoutine;

    bool mIsCanAttack() const { return mCurrentAttackSpeedTimer <= 0; }

    void ActiveSkill_SubFlight(float tTime);
    void DeActiveSkill_SubFlight();
    void InitSubFlight();
    void SetFlightTrans();
    void SetFireDirection();
    void DoFireAttack();
    void AttackCooltimeCheckUpdate(); // once a frame in the routine step
    eng::Routine Skill_Duration(float tTime);
    void Update() override;

private:
    steering::SpinMemo mSpin;
};
