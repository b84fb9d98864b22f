/*
 * Answers questions about achievements from one constant table: which key a kill total or level
 * earns, what a saved profile has already earned, and how an entry reads in English or Korean.
 * Each look-up walks the table from the start and filters by kind, because the meaning of an
 * entry's numbers depends on its kind. The returned keys and entries point into static data, so
 * they stay valid and must not be freed.
 */
#include "game/services/AchievementTable.hpp"

#include "game/core/FlightTypes.hpp"

namespace {

using K = AchievementTable::Kind;

// The array has exactly kCount rows. A row too many does not compile, but one too few leaves a
// last entry with a null key, which Find would then compare against; change kCount together with
// the rows. Aircraft type 0 has level rows but no OpenType row.
constexpr std::array<AchievementTable::Entry, AchievementTable::kCount> kEntries = {{
    {"GS_ID_01", K::Kills, 1, 0},    {"GS_ID_02", K::Kills, 25, 0},   {"GS_ID_03", K::Kills, 50, 0},
    {"GS_ID_04", K::Kills, 100, 0},  {"GS_ID_05", K::Kills, 250, 0},  {"GS_ID_06", K::OpenType, 1, 1},
    {"GS_ID_07", K::OpenType, 2, 2}, {"GS_ID_08", K::OpenType, 3, 3}, {"GS_ID_09", K::OpenType, 4, 4},
    {"GS_ID_10", K::OpenType, 5, 5}, {"GS_ID_11", K::Level, 15, 0},   {"GS_ID_12", K::Level, 15, 1},
    {"GS_ID_13", K::Level, 15, 2},   {"GS_ID_14", K::Level, 15, 3},   {"GS_ID_15", K::Level, 15, 4},
    {"GS_ID_16", K::Level, 15, 5},   {"GS_ID_17", K::Level, 30, 0},   {"GS_ID_18", K::Level, 30, 1},
    {"GS_ID_19", K::Level, 30, 2},   {"GS_ID_20", K::Level, 30, 3},   {"GS_ID_21", K::Level, 30, 4},
    {"GS_ID_22", K::Level, 30, 5},   {"GS_ID_23", K::Level, 45, 0},   {"GS_ID_24", K::Level, 45, 1},
    {"GS_ID_25", K::Level, 45, 2},   {"GS_ID_26", K::Level, 45, 3},   {"GS_ID_27", K::Level, 45, 4},
    {"GS_ID_28", K::Level, 45, 5},   {"GS_ID_29", K::Kills, 500, 0},  {"GS_ID_30", K::Kills, 1000, 0},
    {"GS_ID_31", K::Kills, 1500, 0}, {"GS_ID_32", K::Kills, 3000, 0}, {"GS_ID_33", K::Leaderboard, 0, 0},
}};

// The type names the hangar shows.
const char* TypeName(int type) {
    return FlightSuffix(type);
}

} // namespace

const std::array<AchievementTable::Entry, AchievementTable::kCount>& AchievementTable::All() {
    return kEntries;
}

const AchievementTable::Entry* AchievementTable::Find(const std::string& tKey) {
    // Compares the characters, not the pointers, so a key built at run time is found as well. An
    // unknown key gives nullptr, which the caller has to check.
    for (const Entry& e : kEntries)
        if (tKey == e.key) return &e;
    return nullptr;
}

const char* AchievementTable::KillKeyAt(int tTotalKills) {
    // Only an exact total matches: 25 gives "GS_ID_02", while 26 gives "". Call it for each new
    // total, since one that is skipped is not reported here; EarnedByProfile catches up by
    // comparing with >=.
    for (const Entry& e : kEntries)
        if (e.kind == Kind::Kills && e.amount == tTotalKills) return e.key;
    return "";
}

const char* AchievementTable::LevelKey(int tType, int tLevel) {
    // The level is first reduced to its band, so every level of a band finds the same row: type 2
    // at level 20 falls in the band from 15 and gives "GS_ID_13". Grade 0 means no band has been
    // reached.
    const int grade = GradeOfLevel(tLevel);
    if (!IsFlightType(tType) || grade == 0) return "";
    for (const Entry& e : kEntries)
        if (e.kind == Kind::Level && e.type == tType && e.amount == kGradeFirstLevel[grade]) return e.key;
    return "";
}

std::vector<const char*>
AchievementTable::EarnedByProfile(int tTotalKills, const std::array<bool, kFlightTypeCount>& tFlightOpen) {
    std::vector<const char*> out;
    // Kill rows stand at both ends of the table, so separate passes are what keep all kill keys
    // ahead of the open types. A total of 120 earns the rows for 1, 25, 50 and 100.
    for (const Entry& e : kEntries)
        if (e.kind == Kind::Kills && tTotalKills >= e.amount) out.push_back(e.key);
    // For these rows `amount` is the aircraft type and serves as the index, so it must stay below
    // kFlightTypeCount. Level achievements are left out, as neither argument tells a level
    // reached.
    for (const Entry& e : kEntries)
        if (e.kind == Kind::OpenType && tFlightOpen[static_cast<size_t>(e.amount)]) out.push_back(e.key);
    return out;
}

std::string AchievementTable::Title(const Entry& tEntry, bool tKorean) {
    const std::string n = std::to_string(tEntry.amount);
    switch (tEntry.kind) {
    case Kind::Kills:
        return tKorean ? "격추 " + n : n + (tEntry.amount == 1 ? " kill" : " kills");
    case Kind::OpenType:
        return tKorean ? std::string(TypeName(tEntry.amount)) + " 오픈"
                       : std::string(TypeName(tEntry.amount)) + " pilot";
    case Kind::Level:
        return std::string(TypeName(tEntry.type)) + (tKorean ? " 레벨 " : " level ") + n;
    case Kind::Leaderboard:
        return tKorean ? "최고 점수" : "Best score";
    }
    // Reached only by a kind outside the enum; the bare key then stands in for a title.
    return tEntry.key;
}

std::string AchievementTable::Description(const Entry& tEntry, bool tKorean) {
    const std::string n = std::to_string(tEntry.amount);
    switch (tEntry.kind) {
    case Kind::Kills:
        return tKorean ? "항공기 " + n + "대 격추"
                       : "Destroy " + n + (tEntry.amount == 1 ? " aircraft" : " aircraft in all");
    case Kind::OpenType:
        return tKorean ? std::string(TypeName(tEntry.amount)) + " 기체 열기"
                       : "Open the " + std::string(TypeName(tEntry.amount)) + " in the hangar";
    case Kind::Level:
        return tKorean ? std::string(TypeName(tEntry.type)) + " 기체로 레벨 " + n + " 달성"
                       : "Reach level " + n + " flying the " + TypeName(tEntry.type);
    case Kind::Leaderboard:
        return tKorean ? "한 번의 전투에서 얻은 최고 점수" : "The highest score of one battle";
    }
    return {};
}
