// The battle's tuning numbers: arena size, global speeds, the score-target table, the level thresholds
// and the six aircraft stat tables. Filled from assets/stats.json when the scene is built; code only reads
// it.
#pragma once

#include <array>

#include "game/core/FlightTypes.hpp"
#include "game/core/Singleton.hpp"

class FlightStat;

class StatData : public Singleton<StatData> {
public:
    static constexpr int kObjectTypes = 5;
    static constexpr int kLevelThresholds = 45;

    float MapSize_X = 300;
    float MapSize_Y = 300;
    int Continue_Contain_EXPRate = 70; // percent of the experience kept by a continue
    float BulletSpeed = 18;
    float FlightTurnSpeed = 0.5f;
    std::array<FlightStat*, kFlightTypeCount>
        FlightStats{};                   // by type id; the tables live as long as the scene
    float Flight_BaseAttackCoolTime = 1; // seconds, times the missile-regen factor
    float Flight_BaseMoveSpeed = 1;      // times the move-speed factor

    // Score targets, by target type 0 (triangle) .. 4 (circle).
    std::array<int, kObjectTypes> Object_MaxHP{};
    std::array<int, kObjectTypes> Object_BodyDamage{};
    std::array<int, kObjectTypes> Object_Exp{};
    std::array<int, kObjectTypes> Object_Score{};
    std::array<float, kObjectTypes> Object_MoveSpeed{};
    std::array<int, kObjectTypes> Object_MaxCount{};

    // Entry L: total experience at which level L rises to L + 1; entry 0 is the threshold of level 1.
    std::array<int, kLevelThresholds> LevelUp_EXP{};
};
