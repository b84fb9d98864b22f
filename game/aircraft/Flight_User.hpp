// The player's aircraft: steered by the joystick, earns experience, levels and skill points,
// fires its skill from the HUD button, and at its end opens the continue offer or the result.
#pragma once

#include "game/aircraft/FlightObjectControl.hpp"

class JoystickController;

class Flight_User : public FlightObjectControl {
public:
    JoystickController* mMoveJoystick = nullptr;
    eng::Transform* mCameraFollowObject = nullptr;
    eng::Vec3 mDirectionVector{};
    eng::Vec3 mLastDirectionVector{0, 1, 0};
    eng::Vec3 mInputMoveVector{};
    eng::Vec3 mLastMoveVector{0, 1, 0};
    eng::Image* mSkill_CoolTime_Img = nullptr;
    bool mIsActiveSkillBtn = false;
    eng::SceneObject* mAI_ContactArea = nullptr;

    void InitFlight(int tFlightType_Num, int tAllyNum) override;
    void SetStat() override;
    void Continue_InitFlight() override;
    void GetScore(int tExp, bool tIsFlight, const std::string& tName) override;
    void DoDestroyAni() override;
    void Dead_To_ReStart() override;

    void Update() override;
    void ActorMoveUpdate();
    void KilledAnimation(const std::string& tName);
    eng::Routine CheckDead();
    void Btn_UseSkill();
    void Active_Skill_0();
    void Active_Skill_1();
    void Active_Skill_2();
    void Active_Skill_3();
    void Active_Skill_4();
    void Active_Skill_5();

    // Kill and level achievements by the new total or level; empty when there is none.
    static const char* KillAchievement(int totalKills);
    static const char* LevelAchievement(int type, int level);

private:
    // Draws of the start point, of which the quietest is kept.
    static constexpr int kSpawnTries = 64;
    // How long a new life is assumed to fly on before the player steers, for the start's room.
    static constexpr float kUnsteeredSeconds = 5.0f;
    void RandomStart();
    void RefreshLevelLabels();
    void SetExpGauge();
    void EndOfLifeDecision();
    bool IsActivePlayer() const;
    eng::Wait mCheckDeadWait{0.15f};
    bool mEndOfLifeShown = false; // this death's continue offer or result has been opened
};
