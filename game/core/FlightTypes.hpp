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
    const char* achievement; // games-service key reported when the type is opened; empty for Always
    int volleyShots;         // bullets in one volley of its automatic fire
    // The hangar's words for the skill, Korean and English: its name and what it does in one line.
    const char* skillNameKo;
    const char* skillLineKo;
    const char* skillLineEn;
};

inline constexpr std::array<FlightTypeInfo, kFlightTypeCount> kFlightTypes = {{
    {"Base", "HEAL", FlightOpenRule::Always, 0, "", 1, "회복", "기체를 즉시 수리합니다",
     "Repairs the hull at once"},
    {"Lazer", "LASER", FlightOpenRule::TotalScore, 5000, "GS_ID_06", 2, "레이저",
     "충전 후 긴 레이저를 쏩니다", "Charges up, then fires a long laser"},
    {"Support", "WINGMEN", FlightOpenRule::Coins, 1000, "GS_ID_07", 2, "윙맨",
     "윙맨이 15초 동안 함께 싸웁니다", "Wingmen fight beside you for 15 s"},
    {"Shield", "SHIELD", FlightOpenRule::Coins, 2000, "GS_ID_08", 2, "방패",
     "15초 동안 방패가 공격을 막습니다", "A shield soaks up hits for 15 s"},
    {"Dash", "DASH", FlightOpenRule::Always, 0, "", 3, "돌진", "돌진하며 부딪혀도 다치지 않습니다",
     "A burst of speed: ram foes unharmed"},
    {"Boom", "BOMB", FlightOpenRule::Always, 0, "", 3, "폭탄", "주변의 모든 적에게 폭발 피해를 줍니다",
     "A blast that hits everything near you"},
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
// The same in Korean; those that the hangar's bars show carry the bars' names.
inline constexpr std::array<const char*, kStatCount> kStatNamesKo = {"화력", "충돌", "내구도", "회복",
                                                                     "연사", "속도", "치명타", "스킬"};
