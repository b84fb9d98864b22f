/*
 * Runs a computer aircraft through its whole life. InitFlight sets it up, Update then fires, picks
 * a heading, uses the skill and moves each frame, and Dead_To_ReStart schedules the return through
 * Continue_InitFlight. Steering passes through mLastDirection, the wanted heading: random draws,
 * walls and the player's position write it, and AI_MoveUpdate turns the body towards it by
 * degrees. mCurrentChangeDirTimer decides who may write next, since a random draw waits until it
 * has run out.
 */
#include "game/aircraft/Flight_AI.hpp"

#include <cmath>

#include "engine/anim/Animator.hpp"
#include "engine/core/Random.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/ui/TextLabel.hpp"
#include "game/aircraft/FlightSteering.hpp"
#include "game/aircraft/Flight_User.hpp"
#include "game/core/CachedManager.hpp"
#include "game/core/FlightTypes.hpp"
#include "game/core/GameManager.hpp"
#include "game/core/StatData.hpp"
#include "game/core/Visuals.hpp"

void Flight_AI::RandomPlace() {
    StatData* sd = StatData::instance();
    // Two units inside the wall gives 148 in a 300-unit arena, just short of the 148.5 edge limit,
    // so a new aircraft does not start pressed against an edge.
    float hx = sd ? sd->MapSize_X / 2 - 2 : 148.0f;
    float hy = sd ? sd->MapSize_Y / 2 - 2 : 148.0f;
    transform().SetLocalPosition({eng::Random::Range(-hx, hx), eng::Random::Range(-hy, hy), 0});
    if (mpFlightTrans)
        mLastDirection = mLastMoveVector = steering::FaceInward(*mpFlightTrans, transform().position());
}

void Flight_AI::InitFlight(int tFlightType_Num, int tAllyNum) {
    // A game start re-initialises aircraft that may still be destroyed. A restart pending from that
    // death would later teleport the aircraft and cut its experience in the middle of the new game,
    // and without "ReStart" its picture would stay in the destruction animation.
    if (mRestartRoutine) {
        StopRoutine(mRestartRoutine);
        mRestartRoutine.Clear();
    }
    if (mIsDestroy && mObjectAnimator) mObjectAnimator->SetTrigger("ReStart");
    mFlightType_Category = tFlightType_Num;
    mFlightType_Num = FlightSpriteIndex(tFlightType_Num, 0);
    mIsDestroy = mIsAntiDamage = mIsAntiCrashDamage = false;
    mKillCount = 0;
    // Side 0 is the player's, so computer aircraft count from 1. Continue_InitFlight takes the 1
    // off again before it calls back here.
    mAllyNum = tAllyNum + 1;
    if (mFlight_Profile_NickName) mFlight_Profile_NickName->SetText(mObject_NickName);
    CachedManager* cm = CachedManager::instance();
    if (cm) visuals::Show(mFlight_Image, cm->mAIFlight_Sprite[mFlightType_Num]);
    mFlight_Level = 1;
    RandomPlace();
    mGetTotalExp = 0;
    if (mFlight_Profile_Exp) mFlight_Profile_Exp->SetText(GameManager::ScoreToString(0));
    mSkill_Point = 0;
    mSkillLevel.fill(0);
    AI_SkillUP();
    SetStat();
    // Follows SetStat, so the refill uses the maximum that call leaves.
    mCurrentHP = mMaxHP;
    // The routines outlive a single game. Starting one whose handle is still set would run its
    // timer down twice a frame.
    if (!mAttackCooltimeCheckRoutine)
        mAttackCooltimeCheckRoutine = StartEveryFrame<&FlightObjectControl::AttackCooltimeCheckUpdate>();
    if (!mSkillCoolTimeCheckRoutine) {
        // Holds back the first skill for 5 seconds. Later starts find the routine running and keep
        // the time that remains.
        mCurrentSkillCoolTimer = 5;
        mSkillCoolTimeCheckRoutine = StartEveryFrame<&FlightObjectControl::SkillCoolTimeCheckUpdate>();
    }
    StartRoutine(SpawnAntiDamage());
    if (!mHP_RecoverRoutine) DoHP_Recover();
    if (!ChangeDirectionRoutine)
        ChangeDirectionRoutine = StartEveryFrame<&Flight_AI::ChangeDirectionCheckUpdate>();
    FlightObjectControl::InitFlight(tFlightType_Num, tAllyNum);
}

void Flight_AI::SetStat() {
    FlightObjectControl::SetStat();
    CachedManager* cm = CachedManager::instance();
    // Drawn after the base call so that the picture matches the mFlightType_Num it leaves.
    if (cm) visuals::Show(mFlight_Image, cm->mAIFlight_Sprite[mFlightType_Num]);
}

void Flight_AI::AI_SkillUP() {
    while (mSkill_Point > 0) {
        --mSkill_Point;
        // The upper bound is excluded, so k is a valid index into mSkillLevel.
        int k = eng::Random::Range(0, kStatCount);
        // Keeps a stat from passing kTopSkillLevel. Points not yet drawn wait in mSkill_Point for
        // the next call.
        if (mSkillLevel[k] >= kTopSkillLevel) break;
        ++mSkillLevel[k];
    }
}

void Flight_AI::ChangeDirectionCheckUpdate() {
    if (mCurrentHP > 0 && mCurrentChangeDirTimer > 0)
        mCurrentChangeDirTimer = std::max(mCurrentChangeDirTimer - GameManager::mGameDeltaTime(), 0.0f);
}

void Flight_AI::Update() {
    if (mIsDestroy) return;
    if (mIsCanAttack()) DoFireAttack();
    // Comes before the move, so a fresh heading already steers this frame.
    if (mIsChangeDir()) ChangeDirection();
    if (mIsSkillReady()) DoSkillFire();
    AI_MoveUpdate();
}

void Flight_AI::ChangeDirection() {
    mCurrentChangeDirTimer += 4;
    mLastDirection.x = eng::Random::Range(-1.0f, 1.0f);
    mLastDirection.y = eng::Random::Range(-1.0f, 1.0f);
    mLastDirection = mLastDirection.Normalized();
    // Two draws of zero leave no direction to steer by; straight up stands in.
    if (mLastDirection.SqrLength() == 0) mLastDirection = {0, 1, 0};
}

void Flight_AI::AI_MoveUpdate() {
    if (!mpFlightTrans) return;
    // A dash flies straight: the nose stays where it was, while mLastDirection may still change
    // and takes effect afterwards.
    if (!mIsDash)
        steering::TurnTowards(*mpFlightTrans, mLastDirection, mTurnSpeed * GameManager::mGameDeltaTime(),
                              mTurnMemo);
    // Movement follows the nose, not the wanted heading, so the aircraft flies a curve while it
    // turns.
    mLastMoveVector = Heading();
    StatData* sd = StatData::instance();
    float lx = steering::EdgeLimit(sd ? sd->MapSize_X : 300.0f);
    float ly = steering::EdgeLimit(sd ? sd->MapSize_Y : 300.0f);
    // Clamping comes before the step, so a step may end slightly outside and is pulled back on the
    // next frame.
    steering::EdgeContact edge = steering::ClampToArena(transform(), mLastMoveVector, lx, ly);
    TurnFromEdge(edge.x, edge.y);
    transform().Translate(mLastMoveVector * (mMaxMoveSpeed * GameManager::mGameDeltaTime()));
}

void Flight_AI::TurnFromEdge(bool pressedX, bool pressedY) {
    const float dt = GameManager::mGameDeltaTime();
    if (!pressedX && !pressedY) {
        mEdgeContactTime = 0;
        return;
    }
    mEdgeContactTime += dt;
    mLongestEdgeContact = std::max(mLongestEdgeContact, mEdgeContactTime);
    // The wall's trigger reports only when contact begins. A direction drawn later that points
    // back out of the arena would press the aircraft against the edge until the next draw, up to
    // 4 s; turning back as the wall contact does keeps it moving.
    eng::Vec3 p = transform().position();
    // Outward means that position and wanted heading share a sign. At x = 148.5 a heading x of 0.2
    // triggers the turn, while -0.2 is already on its way in and is left alone.
    bool outwardX = pressedX && ((p.x > 0 && mLastDirection.x > 0) || (p.x < 0 && mLastDirection.x < 0));
    bool outwardY = pressedY && ((p.y > 0 && mLastDirection.y > 0) || (p.y < 0 && mLastDirection.y < 0));
    if (outwardX || outwardY) ContactWall();
}

void Flight_AI::ContactWall() {
    // Set rather than added, so the turn away gets a full 4 seconds before the next random draw.
    mCurrentChangeDirTimer = 4;
    StatData* sd = StatData::instance();
    float mx = sd ? sd->MapSize_X : 300.0f, my = sd ? sd->MapSize_Y : 300.0f;
    eng::Vec3 p = transform().position();
    // The band starts at 147 in a 300-unit arena, wider than the 148.5 clamp, so an aircraft held
    // at the edge is always inside it. The new component is at least 0.3 inward and the other axis
    // is kept: (0.9, 0.44) with a draw of -0.6 ends near (-0.81, 0.59).
    if (p.x >= mx / 2 - 3)
        mLastDirection.x = eng::Random::Range(-1.0f, -0.3f);
    else if (p.x <= -mx / 2 + 3)
        mLastDirection.x = eng::Random::Range(0.3f, 1.0f);
    if (p.y >= my / 2 - 3)
        mLastDirection.y = eng::Random::Range(-1.0f, -0.3f);
    else if (p.y <= -my / 2 + 3)
        mLastDirection.y = eng::Random::Range(0.3f, 1.0f);
    mLastDirection = mLastDirection.Normalized();
}

void Flight_AI::TracingUser() {
    // At most one look or chase may run, or two would both write the heading.
    StopTracingUser();
    mRandomNum = eng::Random::Range(0, 10);
    // Draws run from 0 to 9, so 2 in 10 start a chase and the rest a look.
    if (mRandomNum >= 8) {
        mFollowCount = 0;
        mTracingUserRoutine = StartRoutine(FollowUser());
    } else {
        mTracingUserRoutine = StartRoutine(LookAtUser());
    }
}

void Flight_AI::StopTracingUser() {
    if (mTracingUserRoutine) {
        StopRoutine(mTracingUserRoutine);
        mTracingUserRoutine.Clear();
    }
}

bool Flight_AI::AimAtPlayer() {
    Flight_User* player = GameManager::mPlayerData.Get();
    if (!player || !mpFlightTrans) return false;
    // Renewed at every aim. Both callers wait less than 4 seconds between aims, so no random draw
    // interrupts them.
    mCurrentChangeDirTimer = 4;
    eng::Vec3 to = player->BodyPosition() - mpFlightTrans->position();
    to.z = 0;
    // Directly over the player there is no direction, and the old heading stays.
    if (to.SqrLength() > 0) mLastDirection = to.Normalized();
    // Chasing a player who flies along a wall would press this aircraft against it for the whole
    // chase: near an edge, the aim always points back into the arena on that axis.
    StatData* sd = StatData::instance();
    const eng::Vec3 p = transform().position();
    const float bandX = (sd ? sd->MapSize_X : 300.0f) / 2 - 3, bandY = (sd ? sd->MapSize_Y : 300.0f) / 2 - 3;
    // A product of 0 or more means outward or along the wall. At x = 148 an aim of (0.6, 0.8)
    // becomes (-0.3, 0.8), about (-0.35, 0.94) once normalised.
    if (std::fabs(p.x) >= bandX && mLastDirection.x * p.x >= 0) mLastDirection.x = p.x > 0 ? -0.3f : 0.3f;
    if (std::fabs(p.y) >= bandY && mLastDirection.y * p.y >= 0) mLastDirection.y = p.y > 0 ? -0.3f : 0.3f;
    mLastDirection = mLastDirection.Normalized();
    return true;
}

eng::Routine Flight_AI::LookAtUser() {
    // One routine repeats the look instead of starting a new one each time: same behaviour, and
    // the handle in mTracingUserRoutine stays the one to stop.
    for (;;) {
        if (!AimAtPlayer()) break;
        co_await mLookAtTimer;
        mRandomNum = eng::Random::Range(0, 2);
        // An even chance to look again after each 2 seconds, so two looks on average.
        if (mRandomNum != 0) break;
    }
    mTracingUserRoutine.Clear();
}

eng::Routine Flight_AI::FollowUser() {
    for (;;) {
        ++mFollowCount;
        if (!AimAtPlayer()) break;
        co_await mFollowTimer;
        // The count starts at 0 and passes 20 on the 21st aim, which ends the chase after about
        // 10.5 seconds.
        if (mFollowCount > 20) {
            mFollowCount = 0;
            break;
        }
    }
    mTracingUserRoutine.Clear();
}

void Flight_AI::GetScore(int tExp, bool tIsFlight, const std::string& tName) {
    if (mIsDestroy) return;
    // Summed in 64 bits and then clamped, so a large award cannot wrap to a negative total. A
    // destroyed aircraft gets full experience here too, where the player's gets half.
    mGetTotalExp = eng::math::ClampToInt(int64_t{mGetTotalExp} + tExp);
    if (mFlight_Profile_Exp) mFlight_Profile_Exp->SetText(GameManager::ScoreToString(mGetTotalExp));
    StatData* sd = StatData::instance();
    // Repeated level-ups from one award run in this loop instead of a recursive call.
    while (sd && !mIsMaxLevel && mFlight_Level < 45 && mGetTotalExp >= sd->LevelUp_EXP[mFlight_Level]) {
        ++mFlight_Level;
        ++mSkill_Point;
        // The point is spent before SetStat, so the new skill level counts at once.
        AI_SkillUP();
        SetStat();
        if (mFlight_Level == 45) mIsMaxLevel = true;
    }
    (void)tIsFlight;
    (void)tName;
}

void Flight_AI::Dead_To_ReStart() {
    // The destruction animation of an aircraft that a game start has already brought back.
    if (!mIsDestroy) return;
    mRestartRoutine = StartRoutine(DelaySetAction(5.0f, [this] {
        // Cleared first because Continue_InitFlight may call InitFlight, which would otherwise
        // stop the very routine this is running in.
        mRestartRoutine.Clear();
        if (mObjectAnimator) mObjectAnimator->SetTrigger("ReStart");
        ColliderEnable();
        Continue_InitFlight();
    }));
}

void Flight_AI::Continue_InitFlight() {
    FlightObjectControl::Continue_InitFlight();
    if (mFlight_Profile_NickName) mFlight_Profile_NickName->SetText(mObject_NickName);
    StatData* sd = StatData::instance();
    int roll = eng::Random::Range(0, 10);
    // Draws of 0 to 6, 7 in 10, bring the aircraft back with part of its experience; the others
    // start again from level 1.
    if (roll <= 6 && sd) {
        // Keeps 10 percentage points more than the player's own continue does. The points this
        // grants are spent before SetStat reads the skill levels.
        KeepExperience(sd->Continue_Contain_EXPRate + 10);
        AI_SkillUP();
        mIsDestroy = mIsAntiDamage = mIsAntiCrashDamage = false;
        SetStat();
        mCurrentHP = mMaxHP;
        RandomPlace();
    } else {
        if (mAttackCooltimeCheckRoutine) {
            StopRoutine(mAttackCooltimeCheckRoutine);
            // With the handle empty, InitFlight below starts this cool-down routine afresh.
            mAttackCooltimeCheckRoutine.Clear();
        }
        mSkill_Point = 0;
        mFlight_Level = 1;
        mFlight_Grade = 0;
        InitFlight(mFlightType_Category, mAllyNum - 1);
    }
    mKillCount = 0;
    StartRoutine(SpawnAntiDamage());
}
