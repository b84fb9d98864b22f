// What every aircraft shares: live stats from the tables, level and grade, cool-downs, the
// automatic volley of each type, spawn protection, HP recovery, damage and the death step.
#pragma once

#include <array>

#include "engine/core/RoutineHandle.hpp"
#include "engine/core/Wait.hpp"
#include "game/aircraft/BaseGameObject.hpp"
#include "game/aircraft/FlightSteering.hpp"
#include "game/core/FlightTypes.hpp"

namespace eng {
class SpriteRenderer;
class TextLabel;
} // namespace eng
class FlightStat;
class ScoreObjectControl;
class SubFlightControl;
class BoomSkill;
class PlaySpriteEffect;
class PlaySpriteRendererEffect;

class FlightObjectControl : public BaseGameObject {
public:
    int mMissileDamage = 0;
    int mHPRegen = 0;
    float mMissileCoolTime = 1;
    float mMoveSpeedRate = 1;
    float mSpecialCoolTime = 10;
    float mAttackCoolTime = 1;
    float mBulletSpeed = 18;
    float mTurnSpeed = 0.5f;
    float mHPRecover_Time = 10;
    int mAllyNum = 0;
    int mFlightType_Category = 0;
    int mFlightType_Num = 0;
    int mFlight_Level = 1;
    int mFlight_Grade = 0;
    bool mIsMaxLevel = false;
    bool mIsShield = false;
    bool mIsDash = false;
    int mCurrentShieldHP = 0;
    int mSkill_Point = 0;
    bool mIsExtra_Point = false;
    std::array<int, kStatCount> mSkillLevel{};
    int mGetTotalExp = 0;
    int mKillCount = 0;
    int mGetTotalCoin = 0;
    eng::Image* mFlight_Profile_Icon = nullptr;
    eng::TextLabel* mFlight_Profile_NickName = nullptr;
    eng::TextLabel* mFlight_Profile_Exp = nullptr;
    eng::SpriteRenderer* mFlight_Image = nullptr;
    eng::SpriteRenderer* mBlast_Image = nullptr;    // the explosion over the aircraft
    eng::SpriteRenderer* mHitFlash_Image = nullptr; // the white silhouette of a hit
    eng::Image* mFlightGrade_Image = nullptr;
    eng::Transform* mpFlightTrans = nullptr;
    eng::Transform* mpFireVector = nullptr;
    eng::Transform* mpLaserFireVector = nullptr;
    eng::Transform* mpFlightHeadTrans = nullptr;
    steering::TurnMemo mTurnMemo; // for turning mpFlightTrans
    std::array<eng::Transform*, 3> mpFlightBulletDir{};
    std::array<eng::Transform*, 2> mpShieldBulletStart{};
    const FlightStat* mStatData = nullptr;
    eng::Ref<ScoreObjectControl> mCrashScoreObjectControl;
    eng::Ref<FlightObjectControl> mCrashFlightObjectControl;
    eng::SceneObject* mUpgrade_EffectObject = nullptr;
    PlaySpriteEffect* mUpgrade_Effect = nullptr;
    eng::SceneObject* mSkill_EffectObject = nullptr;
    PlaySpriteRendererEffect* mSkill_Effect = nullptr;
    SubFlightControl* mSubFlight_Skill = nullptr;
    std::array<eng::SceneObject*, 2> mShield_Effect{};
    BoomSkill* mBoom_Skill = nullptr;
    eng::Wait mDelayCrash{0.15f};
    eng::RoutineHandle mShieldHitDelay, mShieldDuration;
    int mSpecial_HPRecovery = 0;
    float mSpecial_LazerTime = 0;
    float mCurrentAttackSpeedTimer = 0;
    eng::RoutineHandle mAttackCooltimeCheckRoutine;
    float mCurrentSkillCoolTimer = 0;
    eng::RoutineHandle mSkillCoolTimeCheckRoutine;
    eng::RoutineHandle mHP_RecoverRoutine;

    bool mIsCanAttack() const { return mCurrentAttackSpeedTimer <= 0; }
    bool mIsSkillReady() const { return mCurrentSkillCoolTimer <= 0; }

    virtual void InitFlight(int tFlightType_Num, int tAllyNum);
    virtual void SetStat();
    virtual void Continue_InitFlight();
    virtual void DoDestroyAni();
    virtual void Dead_To_ReStart() {}
    virtual void ContactWall() {}
    virtual void TracingUser() {}

    void HitDamage(int tDamage, int tAllyNum, BaseGameObject& tObject, const Action& tAction) override;
    void HitCrashDamage(int tDamage, BaseGameObject& tObject, const Action& tAction) override;
    void DoHitAni() override;
    void DoEndHitAni() override;

    void DoFireAttack();
    void Set_CurrentSkillCoolTime(float tTime) { mCurrentSkillCoolTimer += tTime; }
    void DoHP_Recover();
    void HitShield_Ani();

    // Once a frame in the routine step (StartEveryFrame): the cool-downs run down.
    void AttackCooltimeCheckUpdate();
    void SkillCoolTimeCheckUpdate();
    eng::Routine HP_RecoverTimer();
    eng::Routine SpawnAntiDamage();
    eng::Routine DelayCrashDamage();

    // Active skills, by type id: 0 heal, 1 laser, 2 wingmen, 3 shield, 4 dash, 5 bomb.
    void DoSkillFire();
    void Skill_Heal();
    void Skill_Laser();
    void Skill_Summon();
    void Skill_Shield() { ActiveShield(); }
    void Skill_Dash() { ActiveDash(); }
    void Skill_Boom() { ActiveBoom(); }
    void ActiveShield();
    void DeActiveShield();
    void ActiveDash();
    void DeActiveDash();
    void ActiveBoom();
    eng::Routine Skill_Effect_Loop(float tTime);
    eng::Routine ShieldHitTimer();
    eng::Routine ShieldDurationTimer();
    eng::Routine DashTimer(float tTime);
    eng::Routine BoomDeActiveTime();

    // Where the aircraft is and which way its nose points, in world space.
    eng::Vec3 BodyPosition() const;
    eng::Vec3 Heading() const;

protected:
    // Shared by shot and crash damage: absorbed by a shield or a dash, or taken by the hull.
    enum class Absorb { None, Shield, Dash };
    Absorb AbsorbHit(int d);
    void DeathStep(BaseGameObject& tObject);
    // The spark and damage number of a hit taken (the flash is the hit animation's).
    void ShowHit(const BaseGameObject& tObject, int tDamage, bool tCritical, bool tByPlayerSide);
    // A continue: keeps `percent` of the experience and rebuilds the level from the thresholds,
    // one unspent skill point per level above 1.
    void KeepExperience(int percent);
    void SpawnBullet(eng::Transform* aim, eng::Transform* start);
};
