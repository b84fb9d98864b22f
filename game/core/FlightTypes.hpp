// The game's one list of aircraft types, their grades and the upgradable stats. Every table indexed by
// type, grade or stat takes its size from here; the int fields that carry these ids stay plain ints.
#pragma once

#include <array>

// --- aircraft types ---

enum FlightTypeId : int {
    kFlightBase,
    kFlightLazer,
    kFlightSupport,
    kFlightShield,
    kFlightDash,
    kFlightBoom
};
inline constexpr int kFlightTypeCount = 6;

// How a type opens in the hangar.
enum class FlightOpenRule { Always, TotalScore, Coins };

struct FlightTypeInfo {
    const char* suffix;      // template and stat table names: "@FlightUser_" + suffix
    const char* skillName;   // the hangar's and the result's skill caption
    FlightOpenRule openRule; // Always: open from the first start
    int openCost;            // total score to reach or coins to pay; 0 when always open
    const char* achievement; // games-services key reported when the type is opened; empty for Always
};

inline constexpr std::array<FlightTypeInfo, kFlightTypeCount> kFlightTypes = {{
    {"Base", "HEAL", FlightOpenRule::Always, 0, ""},
    {"Lazer", "LASER", FlightOpenRule::TotalScore, 5000, "GS_ID_06"},
    {"Support", "WINGMEN", FlightOpenRule::Coins, 1000, "GS_ID_07"},
    {"Shield", "SHIELD", FlightOpenRule::Coins, 2000, "GS_ID_08"},
    {"Dash", "DASH", FlightOpenRule::Always, 0, ""},
    {"Boom", "BOMB", FlightOpenRule::Always, 0, ""},
}};

inline constexpr bool IsFlightType(int type) {
    return type >= 0 && type < kFlightTypeCount;
}
inline constexpr const char* FlightSuffix(int type) {
    return kFlightTypes[IsFlightType(type) ? type : 0].suffix;
}

// --- grades ---

inline constexpr int kGradeCount = 4;
// The first level of each grade: 1–14 → 0, 15–29 → 1, 30–44 → 2, 45 → 3.
inline constexpr std::array<int, kGradeCount> kGradeFirstLevel = {1, 15, 30, 45};

inline constexpr int GradeOfLevel(int level) {
    int grade = 0;
    for (int g = 1; g < kGradeCount; ++g)
        if (level >= kGradeFirstLevel[g]) grade = g;
    return grade;
}

// Aircraft pictures: one per type and grade, the first of a type at type × kGradeCount.
inline constexpr int kFlightSpriteCount = kFlightTypeCount * kGradeCount;
inline constexpr int FlightSpriteIndex(int type, int grade) {
    return type * kGradeCount + grade;
}

// --- upgradable stats ---

enum FlightStatId : int {
    kStatMissileDamage,
    kStatBodyDamage,
    kStatMaxHP,
    kStatHPRegen,
    kStatMissileRegen,
    kStatMoveSpeed,
    kStatCritical,
    kStatSkillCoolDown
};
inline constexpr int kStatCount = 8;
// Skill points raise a stat from upgrade level 0 up to this one; the stat curves hold one entry per level.
inline constexpr int kTopSkillLevel = 7;
inline constexpr int kSkillLevelCount = kTopSkillLevel + 1;

inline constexpr std::array<const char*, kStatCount> kStatNames = {
    "DAMAGE", "RAM DAMAGE", "MAX HP", "HP REGEN", "FIRE RATE", "SPEED", "CRITICAL", "COOL-DOWN"};
