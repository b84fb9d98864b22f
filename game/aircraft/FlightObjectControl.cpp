/*
 * Runs an aircraft's stats, firing, damage and special skill. SetStat turns category, level and
 * skill levels into the numbers the other methods read, so it has to run again after those change.
 * Attacks and skills each have a timer counted down in game time. Both hit methods ask AbsorbHit
 * first, where a shield or dash can take the blow, then either subtract HP or go through
 * DeathStep, which ends by setting mIsDestroy. Timed effects are routines that undo what the
 * starting method set.
 */
#include "game/aircraft/FlightObjectControl.hpp"
#include "game/field/HitEffects.hpp"
#include "game/field/ShotMotion.hpp"

#include <algorithm>

#include "engine/anim/Animator.hpp"
#include "engine/core/Random.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/TextLabel.hpp"
#include "game/aircraft/BoomSkill.hpp"
#include "game/aircraft/SubFlightControl.hpp"
#include "game/core/CachedManager.hpp"
#include "game/core/FlightStat.hpp"
#include "game/core/FlightTypes.hpp"
#include "game/core/GameManager.hpp"
#include "game/core/StatData.hpp"
#include "game/core/Visuals.hpp"
#include "game/field/BulletManager.hpp"
#include "game/field/HPGaugeObject.hpp"
#include "game/field/PlaySpriteEffect.hpp"
#include "game/input/CameraShake.hpp"
#include "game/services/AnalyticsManager.hpp"
#include "game/services/SoundManager.hpp"

namespace {
// The grade indexes the sprites unchecked, so it has to be a valid one.
void SetGradeBadge(eng::Image* badge, int grade) {
    CachedManager* cm = CachedManager::instance();
    if (badge && cm) visuals::Show(badge, cm->mFlightGrade_Sprite[grade]);
}
void PlayerHitFeedback() {
    SoundManager::Effect_Attack();
    CameraShake::shakeCamera(0.5f, 0.3f);
}
} // namespace

eng::Vec3 FlightObjectControl::BodyPosition() const {
    return mpFlightTrans ? mpFlightTrans->position() : transform().position();
}

// Points from the body to its head. Without both transforms it falls back to straight up.
eng::Vec3 FlightObjectControl::Heading() const {
    if (!mpFlightTrans || !mpFlightHeadTrans) return {0, 1, 0};
    return (steering::HeadPosition(*mpFlightTrans) - mpFlightTrans->position()).Normalized();
}

void FlightObjectControl::InitFlight(int, int) {
    mIsDestroy = false;
    mIsAntiCrashDamage = false;
    mSkill_Point = 0;
    mIsMaxLevel = false;
    mIsFlight = true;
    mFlight_Level = 1;
    mFlight_Grade = 0;
    SetGradeBadge(mFlightGrade_Image, 0);
    mIsExtra_Point = false;
    ColliderEnable();
    // Holds the first shot for 2 seconds beyond one cooldown: with a cooldown of 0.5 the timer
    // starts at 2.5. The cooldown is whatever the last SetStat left.
    mCurrentAttackSpeedTimer = mAttackCoolTime + 2;
}

// Resets growth only: the destroy flag, the collider and the total experience stay as they are.
// KeepExperience has to come after this, or the level it works out is put back to 1.
void FlightObjectControl::Continue_InitFlight() {
    mSkillLevel.fill(0);
    mSkill_Point = 0;
    mIsMaxLevel = false;
    mFlight_Level = 1;
    mFlight_Grade = 0;
    SetGradeBadge(mFlightGrade_Image, 0);
    mIsExtra_Point = false;
    mCurrentAttackSpeedTimer = mAttackCoolTime + 2;
}

void FlightObjectControl::KeepExperience(int percent) {
    StatData* sd = StatData::instance();
    if (!sd) return;
    // The product is taken in 64 bits because it can pass the int range: 30,000,000 at 80 percent
    // is 2,400,000,000 before the division brings it down to 24,000,000.
    mGetTotalExp = eng::math::ClampToInt(int64_t{mGetTotalExp} * percent / 100);
    if (mFlight_Profile_Exp) mFlight_Profile_Exp->SetText(GameManager::ScoreToString(mGetTotalExp));
    // Walks up the thresholds, which must be ascending, and the last one reached decides. With
    // thresholds 0, 100 and 300 and a total of 150, i = 1 passes and i = 2 stops the loop, which
    // leaves level 2 and 1 skill point.
    for (int i = 0; i < StatData::kLevelThresholds; ++i) {
        if (mGetTotalExp < sd->LevelUp_EXP[i]) break;
        mSkill_Point = i;
        mFlight_Level = i + 1;
        mIsExtra_Point = i > 0;
        if (i == StatData::kLevelThresholds - 1) {
            mIsMaxLevel = true;
            break;
        }
    }
}

void FlightObjectControl::SetStat() {
    StatData* sd = StatData::instance();
    if (!sd) return;
    const int c = std::clamp(mFlightType_Category, 0, kFlightTypeCount - 1);
    mStatData = sd->FlightStats[c];
    mBulletSpeed = sd->BulletSpeed;
    mTurnSpeed = sd->FlightTurnSpeed;
    if (!mStatData) return;

    const int grade = GradeOfLevel(mFlight_Level);
    // The upgrade effect plays only when the grade changes to one above 0, so repeated calls and a
    // reset to grade 0 stay quiet.
    if (grade != mFlight_Grade) {
        mFlight_Grade = grade;
        if (grade > 0) {
            if (mUpgrade_EffectObject) mUpgrade_EffectObject->SetActive(true);
            if (mUpgrade_Effect) mUpgrade_Effect->Play_SpriteEffect(0.05f, false);
            if (mAllyNum == 0) SoundManager::Effect_Machin();
        }
    }
    SetGradeBadge(mFlightGrade_Image, mFlight_Grade);
    mFlightType_Num = FlightSpriteIndex(c, mFlight_Grade);

    const FlightStat& t = *mStatData;
    const auto& s = mSkillLevel;
    const int g = mFlight_Grade;
    // Each stat adds a base chosen by its own skill level to a bonus chosen by grade: missile
    // skill level 2 at grade 1 gives MissileDamage[2] + UP_MissileDamage[1]. The index into
    // mSkillLevel fixes which upgrade feeds which stat, so the order must match whatever fills the
    // array.
    mMissileDamage = t.MissileDamage[s[0]] + t.UP_MissileDamage[g];
    mBodyDamage = t.BodyDamage[s[1]] + t.UP_BodyDamage[g];
    mMaxHP = t.MaxHP[s[2]] + t.UP_MaxHP[g];
    mHPRegen = t.HPRegen[s[3]] + t.UP_HPRegen[g];
    // The grade bonus is subtracted, as a smaller value means faster fire. The result is a factor
    // on the base cooldown: a base of 0.5 and a factor of 0.8 give 0.4.
    mMissileCoolTime = t.MissileRegen[s[4]] - t.UP_MissileRegen[g];
    mAttackCoolTime = sd->Flight_BaseAttackCoolTime * mMissileCoolTime;
    mMoveSpeedRate = t.MoveSpeed[s[5]] + t.UP_MoveSpeed[g];
    mMaxMoveSpeed = sd->Flight_BaseMoveSpeed * mMoveSpeedRate;
    // A computer aircraft's critical chance only follows its upgrades while someone plays.
    if (mAllyNum == 0 || GameManager::mPlayerData) mCritical = t.Critical[s[6]] + t.UP_Critical[g];
    mSpecialCoolTime = t.SpecialRegen[s[7]] + t.UP_SpecialRegen[g];
    if (c == kFlightBase) mSpecial_HPRecovery = t.SpecialShot[g];
    if (c == kFlightLazer) mSpecial_LazerTime = t.SpecialShot_Time[g];
    if (mHPControl) mHPControl->RefreshGauge(); // the maximum may have changed
}

void FlightObjectControl::AttackCooltimeCheckUpdate() {
    // The timer stands still while the aircraft is dead, and it stops at exactly 0.
    if (mCurrentHP > 0 && mCurrentAttackSpeedTimer > 0)
        mCurrentAttackSpeedTimer = std::max(mCurrentAttackSpeedTimer - GameManager::mGameDeltaTime(), 0.0f);
}

void FlightObjectControl::SkillCoolTimeCheckUpdate() {
    if (mCurrentHP > 0 && mCurrentSkillCoolTimer > 0)
        mCurrentSkillCoolTimer = std::max(mCurrentSkillCoolTimer - GameManager::mGameDeltaTime(), 0.0f);
}

// Call it once per aircraft: the loop does not end by itself, and a second call does not stop the
// first.
void FlightObjectControl::DoHP_Recover() {
    mHP_RecoverRoutine = StartRoutine(HP_RecoverTimer());
}

eng::Routine FlightObjectControl::HP_RecoverTimer() {
    // One routine loops instead of each tick starting the next: the same chain, without a new
    // frame every tick.
    eng::Wait wait(mHPRecover_Time);
    for (;;) {
        co_await wait;
        // A destroyed aircraft waiting for its restart must not heal (the restart sets its HP).
        if (mIsDestroy) continue;
        const int before = mCurrentHP;
        mCurrentHP = std::min(mCurrentHP + mHPRegen, mMaxHP);
        // A bar at rest hears only of what it is told.
        if (mCurrentHP != before && mHPControl) mHPControl->RefreshGauge();
    }
}

// While mIsAntiDamage is set, both hit methods return before shield or HP is touched.
eng::Routine FlightObjectControl::SpawnAntiDamage() {
    mIsAntiDamage = true;
    if (mObjectAnimator) mObjectAnimator->SetBool("SpawnAnti", true);
    eng::Wait wait(2.0f);
    co_await wait;
    mIsAntiDamage = false;
    if (mObjectAnimator) mObjectAnimator->SetBool("SpawnAnti", false);
}

// Ends the crash immunity that HitCrashDamage starts. Bullets still hurt during it, because
// HitDamage does not test that flag.
eng::Routine FlightObjectControl::DelayCrashDamage() {
    co_await mDelayCrash;
    mIsAntiCrashDamage = false;
}

// The direction runs from mpFireVector to aim, while start only sets where the bullet appears. The
// shield aircraft's two shots share an aim and so fly parallel from their two starts.
void FlightObjectControl::SpawnBullet(eng::Transform* aim, eng::Transform* start) {
    if (!aim || !start || !mpFireVector) return;
    eng::Vec3 dir = aim->position() - mpFireVector->position();
    BulletManager::SpawnBullet(0, mAllyNum, mMissileDamage, mFlight_Grade, mBulletSpeed, dir.xy(),
                               start->position(), *this);
}

void FlightObjectControl::DoFireAttack() {
    // The timer is not tested here, so the caller decides when to fire. Adding keeps any time
    // left: 0.4 remaining and a cooldown of 1.0 make 1.4.
    mCurrentAttackSpeedTimer += mAttackCoolTime;
    auto& d = mpFlightBulletDir;
    switch (mFlightType_Category) {
    case kFlightBase:
        SpawnBullet(d[0], mpFireVector);
        break;
    case kFlightLazer:
    case kFlightSupport:
        SpawnBullet(d[0], mpFireVector);
        SpawnBullet(d[1], mpFireVector);
        break;
    case kFlightShield:
        SpawnBullet(d[0], mpShieldBulletStart[0]);
        SpawnBullet(d[0], mpShieldBulletStart[1]);
        break;
    case kFlightDash:
    case kFlightBoom:
        SpawnBullet(d[0], mpFireVector);
        SpawnBullet(d[1], mpFireVector);
        SpawnBullet(d[2], mpFireVector);
        break;
    default:
        break;
    }
}

FlightObjectControl::Absorb FlightObjectControl::AbsorbHit(int d) {
    if (mIsShield) {
        HitShield_Ani();
        // A hit equal to what is left breaks the shield, and any excess is dropped: 80 damage
        // against 60 shield points costs no HP.
        if (mCurrentShieldHP > d) {
            mCurrentShieldHP -= d;
        } else {
            mCurrentShieldHP = 0;
            if (mShieldDuration) {
                // Left running, this timer would cut a later shield short. The handle is cleared
                // too, because ActiveShield starts a timer only when it is empty.
                StopRoutine(mShieldDuration);
                mShieldDuration.Clear();
            }
            DeActiveShield();
        }
        return Absorb::Shield;
    }
    if (mIsDash) return Absorb::Dash;
    return Absorb::None;
}

void FlightObjectControl::HitDamage(int tDamage, int tAllyNum, BaseGameObject& tObject,
                                    const Action& tAction) {
    if (mIsDestroy || mIsAntiDamage || tAllyNum == mAllyNum) return;
    const bool critical = eng::Random::Range(0, 100) <= tObject.mCritical;
    const int d = critical ? 2 * tDamage : tDamage;
    if (AbsorbHit(d) != Absorb::None) {
        // An absorbed hit still runs the action, but one turned away by the first check does not.
        if (tAction) tAction();
        return;
    }
    // Shown before HP drops, so the number is what the hit really takes: 50 damage on 30 HP shows
    // 30.
    ShowHit(tObject, std::min(d, mCurrentHP), critical, tAllyNum == 0);
    if (mCurrentHP > d) {
        mCurrentHP -= d;
        DoHitAni();
        if (mHPControl) mHPControl->RefreshGauge();
        if (mAllyNum == 0) PlayerHitFeedback();
        if (tAction) tAction();
        return;
    }
    DeathStep(tObject);
    if (tAction) tAction();
}

void FlightObjectControl::HitCrashDamage(int tDamage, BaseGameObject& tObject, const Action& tAction) {
    if (mIsDestroy || mIsAntiDamage || mIsAntiCrashDamage) return;
    if (AbsorbHit(tDamage) != Absorb::None) {
        if (tAction) tAction();
        return;
    }
    // No side is passed in for a crash, so the cast looks for it. A score target gives null and
    // does not count as the player's side.
    const auto* rammer = dynamic_cast<const FlightObjectControl*>(&tObject);
    ShowHit(tObject, std::min(tDamage, mCurrentHP), false, rammer && rammer->mAllyNum == 0);
    if (mCurrentHP > tDamage) {
        mCurrentHP -= tDamage;
        if (mHPControl) mHPControl->RefreshGauge();
        // Set only after a crash that cost HP and was survived, so that lasting contact does not
        // drain HP again until DelayCrashDamage clears it.
        mIsAntiCrashDamage = true;
        DoHitAni();
        StartRoutine(DelayCrashDamage());
        if (mAllyNum == 0) PlayerHitFeedback();
        if (tAction) tAction();
        return;
    }
    DeathStep(tObject);
    if (tAction) tAction();
}

void FlightObjectControl::ShowHit(const BaseGameObject& tObject, int tDamage, bool tCritical,
                                  bool tByPlayerSide) {
    HitEffects* fx = HitEffects::Active();
    if (!fx) return;
    using Side = HitEffects::Side;
    // The victim is tested first, so a hit on side 0 counts as Taken whoever dealt it.
    const Side side = mAllyNum == 0 ? Side::Taken : tByPlayerSide ? Side::Dealt : Side::Other;
    const eng::Vec3 at = BodyPosition();
    // A shot whose caster is gone comes from nowhere in particular.
    const eng::Vec3 from = &tObject == &shot::AbsentCaster() ? at : tObject.transform().position();
    fx->Hit(at, from, tDamage, tCritical, side);
}

void FlightObjectControl::DeathStep(BaseGameObject& tObject) {
    mCurrentHP = 0;
    if (mHPControl) mHPControl->RefreshGauge();
    CachedManager* cm = CachedManager::instance();
    const char* label = "gameover_obj";
    if (tObject.mIsFlight) {
        label = "gameover_ai";
        // Only a killer still alive is paid, which leaves out one that died in the same crash. A
        // level 5 victim is worth 50.
        if (tObject.mCurrentHP >= 1) tObject.GetScore(10 * mFlight_Level, true, mObject_NickName);
    }
    if (mAllyNum == 0) {
        // Only the player's own death changes the killer records: a kill between two computer
        // aircraft must not take the icon and the minimap's skull off the player's killer.
        if (cm) {
            // Both records are cleared first, so that only the latest killer is left, in one of
            // the two.
            cm->mUserKilledByAI.Reset();
            cm->mUserKilledByObject.Reset();
            if (tObject.mIsFlight)
                cm->mUserKilledByAI = &tObject;
            else
                cm->mUserKilledByObject = &tObject;
            cm->mUserKilledByNickName_String = tObject.mObject_NickName;
        }
        AnalyticsManager::CustomEvent("Ingame", label, 0);
    }
    if (mSubFlight_Skill) {
        mSubFlight_Skill->DeActiveSkill_SubFlight();
        mSubFlight_Skill->mIsActive = false;
    }
    if (mAllyNum == 0) PlayerHitFeedback();
    const eng::Vec3 at = transform().position();
    SoundManager::Effect_Explosion({at.x, at.y});
    DoDestroyAni();
}

void FlightObjectControl::DoDestroyAni() {
    // The collider stays off until InitFlight turns it on again.
    ColliderDisable();
    if (mObjectAnimator) {
        mObjectAnimator->SetBool("DoHitAni", false);
        mObjectAnimator->SetTrigger("DoDestroy");
    }
    mIsDestroy = true;
}

void FlightObjectControl::DoHitAni() {
    if (mObjectAnimator) mObjectAnimator->SetBool("DoHitAni", true);
    mIsHitAni = true;
}

void FlightObjectControl::DoEndHitAni() {
    if (mObjectAnimator) mObjectAnimator->SetBool("DoHitAni", false);
    mIsHitAni = false;
}

void FlightObjectControl::HitShield_Ani() {
    // The handle stays set while the flash shows, so further hits in that time do not restart it.
    if (mIsShield && !mShieldHitDelay) mShieldHitDelay = StartRoutine(ShieldHitTimer());
}

// --- active skills ---

void FlightObjectControl::DoSkillFire() {
    if (mCurrentSkillCoolTimer > 0) return;
    // With a special cooldown of 20, the next use comes 20 to 50 seconds later.
    mCurrentSkillCoolTimer = eng::Random::Range(0.0f, 30.0f) + mSpecialCoolTime;
    switch (mFlightType_Category) {
    case kFlightBase:
        Skill_Heal();
        break;
    case kFlightLazer:
        Skill_Laser();
        break;
    case kFlightSupport:
        Skill_Summon();
        break;
    case kFlightShield:
        ActiveShield();
        break;
    case kFlightDash:
        ActiveDash();
        break;
    case kFlightBoom:
        ActiveBoom();
        break;
    default:
        break;
    }
}

void FlightObjectControl::Skill_Heal() {
    mCurrentHP = std::min(mCurrentHP + mSpecial_HPRecovery, mMaxHP);
    if (mHPControl) mHPControl->RefreshGauge();
    if (mSkill_EffectObject) mSkill_EffectObject->SetActive(true);
    if (mSkill_Effect) mSkill_Effect->Play_SpriteEffect(0.1f, false);
}

void FlightObjectControl::Skill_Laser() {
    if (mSkill_EffectObject) mSkill_EffectObject->SetActive(true);
    // The positions are read when this runs, not when the skill starts, so a turn made during the
    // charge-up changes the laser's direction.
    auto fire = [this] {
        if (!mpFlightBulletDir[0] || !mpFireVector || !mpLaserFireVector) return;
        eng::Vec3 dir = mpFlightBulletDir[0]->position() - mpFireVector->position();
        BulletManager::SpawnLaserBullet(mAllyNum, mFlight_Grade, 10.0f, dir.xy(),
                                        mpLaserFireVector->position(), *this);
    };
    if (mSkill_Effect && !mSkill_Effect->mEffect_Sprite.empty())
        mSkill_Effect->Play_SpriteEffect(0.1f, false, fire);
    else
        fire(); // an aircraft built without a charge-up: fire at once
    StartRoutine(Skill_Effect_Loop(mSpecial_LazerTime));
}

eng::Routine FlightObjectControl::Skill_Effect_Loop(float tTime) {
    eng::Wait wait(tTime);
    co_await wait;
    if (mSkill_Effect) mSkill_Effect->Stop_SpriteEffect();
}

void FlightObjectControl::Skill_Summon() {
    if (mSubFlight_Skill) mSubFlight_Skill->ActiveSkill_SubFlight(15.0f);
}

void FlightObjectControl::ActiveShield() {
    mIsShield = true;
    if (mShield_Effect[0]) mShield_Effect[0]->SetActive(true);
    if (mShield_Effect[1]) mShield_Effect[1]->SetActive(false);
    if (mShieldHitDelay) {
        // The flash was just hidden, so its routine is stopped. A handle left set would keep
        // HitShield_Ani from flashing for the new shield.
        StopRoutine(mShieldHitDelay);
        mShieldHitDelay.Clear();
    }
    // Grade 0 gives 60 points, grade 2 gives 100.
    mCurrentShieldHP = 60 + 20 * mFlight_Grade;
    // Renewing a shield that is still up refills its points but keeps the timer already running.
    if (!mShieldDuration) mShieldDuration = StartRoutine(ShieldDurationTimer());
}

eng::Routine FlightObjectControl::ShieldDurationTimer() {
    eng::Wait wait(15.0f);
    co_await wait;
    DeActiveShield();
    // DeActiveShield leaves this handle alone, since this routine calls it from inside itself.
    // Clearing it lets the next shield start a new timer.
    mShieldDuration.Clear();
}

void FlightObjectControl::DeActiveShield() {
    mIsShield = false;
    for (eng::SceneObject* e : mShield_Effect)
        if (e) e->SetActive(false);
    if (mShieldHitDelay) {
        StopRoutine(mShieldHitDelay);
        mShieldHitDelay.Clear();
    }
    mCurrentShieldHP = 0;
}

eng::Routine FlightObjectControl::ShieldHitTimer() {
    if (mShield_Effect[1]) mShield_Effect[1]->SetActive(true);
    eng::Wait wait(0.2f);
    co_await wait;
    if (mShield_Effect[1]) mShield_Effect[1]->SetActive(false);
    mShieldHitDelay.Clear();
}

void FlightObjectControl::ActiveDash() {
    // A second dash during the first would start another timer, and the earlier one would end it
    // too soon.
    if (mIsDash) return;
    StatData* sd = StatData::instance();
    mIsDash = true;
    mBodyDamage = 60 + 30 * mFlight_Grade;
    if (sd) mMaxMoveSpeed = sd->Flight_BaseMoveSpeed * 4;
    // Adds the dash's own length to the attack timer, which delays the next shot.
    mCurrentAttackSpeedTimer += 0.4f;
    StartRoutine(DashTimer(0.4f));
    if (mSkill_EffectObject) mSkill_EffectObject->SetActive(true);
    if (mSkill_Effect)
        mSkill_Effect->Play_SpriteEffect(0.2f + 0.1f * static_cast<float>(mFlight_Grade), false);
}

eng::Routine FlightObjectControl::DashTimer(float tTime) {
    eng::Wait wait(tTime);
    co_await wait;
    DeActiveDash();
}

void FlightObjectControl::DeActiveDash() {
    mIsDash = false;
    StatData* sd = StatData::instance();
    // Worked out again from the current levels instead of restored from a saved value, so an
    // upgrade gained during the dash counts. The formulas here must stay the same as in SetStat.
    if (mStatData)
        mBodyDamage = mStatData->BodyDamage[mSkillLevel[1]] + mStatData->UP_BodyDamage[mFlight_Grade];
    if (sd) mMaxMoveSpeed = sd->Flight_BaseMoveSpeed * mMoveSpeedRate;
}

void FlightObjectControl::ActiveBoom() {
    if (mSkill_EffectObject) mSkill_EffectObject->SetActive(true);
    if (mBoom_Skill) mBoom_Skill->Arm(60 + 30 * mFlight_Grade);
    if (mSkill_Effect) mSkill_Effect->Play_SpriteEffect(0.05f, false);
    // Started after Arm, so that the routine notes the count this bomb raised. An older count
    // would not match at the end, and the blast would stay armed.
    StartRoutine(BoomDeActiveTime());
}

eng::Routine FlightObjectControl::BoomDeActiveTime() {
    // Only the latest bomb's timer ends the blast; an earlier one's would cut it short.
    const int arming = mBoom_Skill ? mBoom_Skill->mArmCount : 0;
    eng::Wait wait(0.3f);
    co_await wait;
    // If a second bomb goes off 0.2 seconds after the first, the first timer finds count 2 instead
    // of 1 and leaves the blast on; the second ends it at 0.5.
    if (mBoom_Skill && mBoom_Skill->mArmCount == arming) mBoom_Skill->Disarm();
}
