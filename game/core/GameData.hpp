// Reads assets/stats.json and assets/settings.json at start-up, checks every rule the game relies on,
// and fills the scene's data components. A bad file yields one message naming the file, the field
// and the rule, so start-up can stop with that single line.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "game/core/FlightStat.hpp"
#include "game/core/Settings.hpp"
#include "game/core/StatData.hpp"

namespace eng {
class Scene;
class SceneObject;
} // namespace eng

class GameData {
public:
    // Larger data files are refused before they are read; texts longer than this are refused.
    static constexpr size_t kMaxFileBytes = 1 << 20;
    static constexpr size_t kMaxTextBytes = 512;

    // Plain copies of the component fields, so files can be read and checked without a scene.
    struct FlightStatValues {
        std::array<int, kSkillLevelCount> MissileDamage{};
        std::array<int, kSkillLevelCount> BodyDamage{};
        std::array<int, kSkillLevelCount> MaxHP{};
        std::array<int, kSkillLevelCount> HPRegen{};
        std::array<float, kSkillLevelCount> MissileRegen{};
        std::array<float, kSkillLevelCount> MoveSpeed{};
        std::array<int, kSkillLevelCount> Critical{};
        std::array<float, kSkillLevelCount> SpecialRegen{};
        std::array<int, kGradeCount> UP_MissileDamage{};
        std::array<int, kGradeCount> UP_BodyDamage{};
        std::array<int, kGradeCount> UP_MaxHP{};
        std::array<int, kGradeCount> UP_HPRegen{};
        std::array<float, kGradeCount> UP_MissileRegen{};
        std::array<float, kGradeCount> UP_MoveSpeed{};
        std::array<int, kGradeCount> UP_Critical{};
        std::array<float, kGradeCount> UP_SpecialRegen{};
        std::array<int, kGradeCount> SpecialShot{};
        std::array<float, kGradeCount> SpecialShot_Time{};
    };

    struct StatValues {
        float MapSize_X = 0;
        float MapSize_Y = 0;
        int Continue_Contain_EXPRate = 0;
        float BulletSpeed = 0;
        float FlightTurnSpeed = 0;
        std::array<FlightStatValues, kFlightTypeCount> FlightStats{};
        float Flight_BaseAttackCoolTime = 0;
        float Flight_BaseMoveSpeed = 0;
        std::array<int, StatData::kObjectTypes> Object_MaxHP{};
        std::array<int, StatData::kObjectTypes> Object_BodyDamage{};
        std::array<int, StatData::kObjectTypes> Object_Exp{};
        std::array<int, StatData::kObjectTypes> Object_Score{};
        std::array<float, StatData::kObjectTypes> Object_MoveSpeed{};
        std::array<int, StatData::kObjectTypes> Object_MaxCount{};
        std::array<int, StatData::kLevelThresholds> LevelUp_EXP{};
    };

    struct SettingValues {
        std::string GameStoreLink;
        std::string DeveloperStoreLink;
        std::string App_ID;
        std::string HalfBanner_Ad_ID;
        std::string Interstitial_Ad_ID;
        std::string Reward_Ad_ID;
        std::string VideoAd_GameId;
        bool VideoAd_TestMode = true;
        std::array<std::string, Settings::kGamesServiceIds> GS_ID;
        std::string LogFileName;
    };

    // The folder the build was made from (the compile definition VANTOR_ASSET_DIR).
    static std::string DefaultAssetDir();

    // Reads and checks stats.json and settings.json of the folder. Nothing on success, else the
    // one message; on failure the values read so far are not to be used.
    std::optional<std::string> Load(const std::string& tAssetDir = DefaultAssetDir());

    // The text of one file; tFile names it in the message ("assets/stats.json: ...").
    static std::optional<std::string> ParseStats(std::string_view tText, std::string_view tFile,
                                                 StatValues& tOut);
    static std::optional<std::string> ParseSettings(std::string_view tText, std::string_view tFile,
                                                    SettingValues& tOut);
    // The value rules alone, for tables that did not come from a file.
    static std::optional<std::string> CheckStats(const StatValues& tStats, std::string_view tFile);

    void Fill(StatData& tStatData, const std::array<FlightStat*, kFlightTypeCount>& tFlightStats) const;
    void Fill(Settings& tSettings) const;

    // Builds the data objects, filled: "GameData" (StatData and Settings) with one child
    // "FlightStat_<type suffix>" per aircraft type. Returns the StatData component.
    StatData* CreateDataObjects(eng::Scene& tScene, eng::SceneObject* tParent = nullptr) const;

    StatValues mStats;
    SettingValues mSettings;
};
