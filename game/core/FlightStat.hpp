// The stat table of one aircraft type: curves by upgrade level, bonuses by grade, skill values by grade.
// Six of these live in the scene, reached through StatData::FlightStats by type id; code only reads them.
#pragma once

#include <array>

#include "game/core/FlightTypes.hpp"
#include "game/core/Singleton.hpp"

class FlightStat : public Singleton<FlightStat> {
public:
    // Curves, index = upgrade level of the stat.
    std::array<int, kSkillLevelCount> MissileDamage{};
    std::array<int, kSkillLevelCount> BodyDamage{};
    std::array<int, kSkillLevelCount> MaxHP{};
    std::array<int, kSkillLevelCount> HPRegen{};
    std::array<float, kSkillLevelCount> MissileRegen{}; // fire-rate factor: lower fires faster
    std::array<float, kSkillLevelCount> MoveSpeed{};
    std::array<int, kSkillLevelCount> Critical{};
    std::array<float, kSkillLevelCount> SpecialRegen{}; // skill cool-down, seconds

    // Bonuses, index = grade. UP_MissileRegen is subtracted, every other bonus is added.
    std::array<int, kGradeCount> UP_MissileDamage{};
    std::array<int, kGradeCount> UP_BodyDamage{};
    std::array<int, kGradeCount> UP_MaxHP{};
    std::array<int, kGradeCount> UP_HPRegen{};
    std::array<float, kGradeCount> UP_MissileRegen{};
    std::array<float, kGradeCount> UP_MoveSpeed{};
    std::array<int, kGradeCount> UP_Critical{};
    std::array<float, kGradeCount> UP_SpecialRegen{};

    // Skill values, index = grade.
    std::array<int, kGradeCount> SpecialShot{};        // hit points restored by the heal
    std::array<float, kGradeCount> SpecialShot_Time{}; // seconds of the laser's charge-up
};
