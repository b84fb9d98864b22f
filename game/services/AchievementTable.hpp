// The games-service keys GS_ID_01 … GS_ID_33: what earns each achievement, the one leaderboard,
// and the words the achievement screen shows for them.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "game/core/FlightTypes.hpp"

class AchievementTable {
public:
    enum class Kind { Kills, OpenType, Level, Leaderboard };
    struct Entry {
        const char* key;
        Kind kind;
        int amount; // kills to reach, the aircraft type, or the first level of the band
        int type;   // the aircraft type of a level achievement
    };
    static constexpr int kCount = 33;
    static constexpr const char* kBestScoreBoard = "GS_ID_33";

    static const std::array<Entry, kCount>& All();
    static const Entry* Find(const std::string& tKey);
    // The key of the kill achievement reached at exactly this total, or "".
    static const char* KillKeyAt(int tTotalKills);
    // The key of the level band `tLevel` belongs to for the aircraft type, or "" below level 15.
    static const char* LevelKey(int tType, int tLevel);
    // Every achievement the saved profile already earns: kill totals, then open types.
    static std::vector<const char*> EarnedByProfile(int tTotalKills,
                                                    const std::array<bool, kFlightTypeCount>& tFlightOpen);

    static std::string Title(const Entry& tEntry, bool tKorean);
    static std::string Description(const Entry& tEntry, bool tKorean);
};
