// A computer aircraft: wanders on a heading that changes every 4 s, turns back from walls, looks
// at or chases the player for a while, fires, uses its skill, and comes back 5 s after it dies.
#pragma once

#include "game/aircraft/FlightObjectControl.hpp"

class Flight_AI : public FlightObjectControl {
public:
    eng::Vec3 mLastMoveVector{0, 1, 0};
    eng::Vec3 mLastDirection{0, 1, 0};
    eng::Wait mLookAtTimer{2.0f};
    eng::Wait mFollowTimer{0.5f};
    eng::RoutineHandle mTracingUserRoutine;
    int mRandomNum = 0;
    int mFollowCount = 0;
    float mCurrentChangeDirTimer = 0;
    eng::RoutineHandle ChangeDirectionRoutine;
    // The pending restart after destruction; stopped when a game start re-initialises the aircraft.
    eng::RoutineHandle mRestartRoutine;

    bool mIsChangeDir() const { return mCurrentChangeDirTimer <= 0; }

    void InitFlight(int tFlightType_Num, int tAllyNum) override;
    void SetStat() override;
    void Continue_InitFlight() override;
    void GetScore(int tExp, bool tIsFlight, const std::string& tName) override;
    void Dead_To_ReStart() override;
    void ContactWall() override;
    void TracingUser() override;

    void Update() override;
    void AI_MoveUpdate();
    void ChangeDirection();
    void ChangeDirectionCheckUpdate(); // once a frame in the routine step
    void AI_SkillUP();
    eng::Routine LookAtUser();
    eng::Routine FollowUser();
    void StopTracingUser();

    // Seconds this aircraft has spent pressed against the arena edge in one go (for the simulation).
    float mEdgeContactTime = 0;
    float mLongestEdgeContact = 0;

private:
    void RandomPlace();
    bool AimAtPlayer();
    void TurnFromEdge(bool pressedX, bool pressedY);
};
