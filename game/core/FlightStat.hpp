// The stat table of one aircraft type: curves by upgrade level, bonuses by grade, skill values by grade.
// Six of these live in the scene, reached through StatData::FlightStats by type id; code only reads them.
#pragma once

#include <array>

#include "game/core/Singleton.hpp"

class FlightStat : public Singleton<FlightStat> {
public:
    static constexpr int kLevels = 8; // upgrade levels 0..7
    static constexpr int kGrades = 4; // grades 0..3

    // Curves, index = upgrade level of the stat.
    std::array<int, kLevels> MissileDamage{};
    std::array<int, kLevels> BodyDamage{};
    std::array<int, kLevels> MaxHP{};
    std::array<int, kLevels> HPRegen{};
    std::array<float, kLevels> MissileRegen{}; // fire-rate factor: lower fires faster
    std::array<float, kLevels> MoveSpeed{};
    std::array<int, kLevels> Critical{};
    std::array<float, kLevels> SpecialRegen{}; // skill cool-down, seconds

    // Bonuses, index = grade. UP_MissileRegen is subtracted, every other bonus is added.
    std::array<int, kGrades> UP_MissileDamage{};
    std::array<int, kGrades> UP_BodyDamage{};
    std::array<int, kGrades> UP_MaxHP{};
    std::array<int, kGrades> UP_HPRegen{};
    std::array<float, kGrades> UP_MissileRegen{};
    std::array<float, kGrades> UP_MoveSpeed{};
    std::array<int, kGrades> UP_Critical{};
    std::array<float, kGrades> UP_SpecialRegen{};

    // Skill values, index = grade.
    std::array<int, kGrades> SpecialShot{};        // hit points restored by the heal
    std::array<float, kGrades> SpecialShot_Time{}; // seconds of the laser's charge-up
};
