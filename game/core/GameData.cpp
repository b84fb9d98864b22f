#include "game/core/GameData.hpp"

#include "engine/storage/JsonSyntax.hpp"

#include <cerrno>
#include <climits>
#include <cstring>
#include <fstream>
#include <sstream>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/FloatText.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneObject.hpp"

#ifndef VANTOR_ASSET_DIR
#define VANTOR_ASSET_DIR "assets"
#endif

namespace {

using nlohmann::json;

std::string ToText(int tValue) {
    return std::to_string(tValue);
}
std::string ToText(size_t tValue) {
    return std::to_string(tValue);
}
std::string ToText(float tValue) {
    return eng::FloatText::Shortest(tValue);
}
std::string ToText(const std::string& tValue) {
    return "\"" + tValue + "\"";
}

std::string Member(std::string_view tPrefix, std::string_view tKey) {
    std::string name(tPrefix);
    if (!name.empty()) name += '.';
    name += tKey;
    return name;
}
std::string Element(std::string_view tName, size_t tIndex) {
    return std::string(tName) + "[" + std::to_string(tIndex) + "]";
}

// Keeps the first failure only: one bad file gives one line, the first one in reading order.
class Report {
public:
    explicit Report(std::string_view tFile) : mFile(tFile) {}
    bool ok() const { return !mError; }
    void Fail(std::string_view tField, std::string_view tRule) {
        if (mError) return;
        std::string line = mFile + ": ";
        if (!tField.empty()) line.append(tField).append(": ");
        line += tRule;
        mError = std::move(line);
    }
    template <class T> void FailValue(std::string_view tField, const T& tValue, std::string_view tRule) {
        Fail(std::string(tField) + " = " + ToText(tValue), tRule);
    }
    std::optional<std::string> Result() { return std::move(mError); }

private:
    std::string mFile;
    std::optional<std::string> mError;
};

// ---- Reading: presence, type and array length ----

void ReadValue(Report& tReport, const json& tValue, const std::string& tName, float& tOut) {
    if (!tValue.is_number())
        return tReport.Fail(tName, std::string("must be a number, found ") + tValue.type_name());
    tOut = static_cast<float>(tValue.get<double>());
}

void ReadValue(Report& tReport, const json& tValue, const std::string& tName, int& tOut) {
    if (tValue.is_number_float())
        return tReport.Fail(tName, "must be a whole number, found " + tValue.dump());
    if (!tValue.is_number_integer())
        return tReport.Fail(tName, std::string("must be a whole number, found ") + tValue.type_name());
    const bool fits = tValue.is_number_unsigned() ? tValue.get<uint64_t>() <= uint64_t(INT_MAX)
                                                  : tValue.get<int64_t>() >= INT_MIN;
    if (!fits) return tReport.Fail(tName, "must fit in 32 bits, found " + tValue.dump());
    tOut = static_cast<int>(tValue.get<int64_t>());
}

void ReadValue(Report& tReport, const json& tValue, const std::string& tName, bool& tOut) {
    if (!tValue.is_boolean())
        return tReport.Fail(tName, std::string("must be true or false, found ") + tValue.type_name());
    tOut = tValue.get<bool>();
}

void ReadValue(Report& tReport, const json& tValue, const std::string& tName, std::string& tOut) {
    if (!tValue.is_string())
        return tReport.Fail(tName, std::string("must be a text, found ") + tValue.type_name());
    tOut = tValue.get<std::string>();
}

void ReadValue(Report& tReport, const json& tValue, const std::string& tName,
               GameData::FlightStatValues& tOut);

template <class T, size_t N>
void ReadValue(Report& tReport, const json& tValue, const std::string& tName, std::array<T, N>& tOut) {
    if (!tValue.is_array())
        return tReport.Fail(tName,
                            "must be a list of " + ToText(N) + " entries, found " + tValue.type_name());
    if (tValue.size() != N)
        return tReport.Fail(tName, "must have " + ToText(N) + " entries, found " + ToText(tValue.size()));
    for (size_t i = 0; i < N && tReport.ok(); ++i) ReadValue(tReport, tValue[i], Element(tName, i), tOut[i]);
}

// Reads the members of one JSON object by name and, at the end, refuses names it did not read: a
// misspelt field must not be ignored. Names starting with '_' are notes for the reader of the file.
class ObjectReader {
public:
    ObjectReader(Report& tReport, const json& tObject, std::string tPrefix)
        : mReport(tReport), mObject(tObject), mPrefix(std::move(tPrefix)) {}

    template <class T> ObjectReader& operator()(const std::string& tKey, T& tOut) {
        mKnown.push_back(tKey);
        if (!mReport.ok()) return *this;
        auto it = mObject.find(tKey);
        if (it == mObject.end()) {
            mReport.Fail(Member(mPrefix, tKey), "missing");
            return *this;
        }
        ReadValue(mReport, *it, Member(mPrefix, tKey), tOut);
        return *this;
    }

    // A member that is itself an object; tReadMembers reads its members through a nested reader.
    template <class Fn> ObjectReader& Object(const std::string& tKey, Fn tReadMembers) {
        mKnown.push_back(tKey);
        if (!mReport.ok()) return *this;
        const std::string name = Member(mPrefix, tKey);
        auto it = mObject.find(tKey);
        if (it == mObject.end()) {
            mReport.Fail(name, "missing");
        } else if (!it->is_object()) {
            mReport.Fail(name, std::string("must be an object, found ") + it->type_name());
        } else {
            ObjectReader nested(mReport, *it, name);
            tReadMembers(nested);
            nested.RefuseOthers();
        }
        return *this;
    }

    void RefuseOthers() {
        for (auto it = mObject.begin(); it != mObject.end() && mReport.ok(); ++it) {
            const std::string& key = it.key();
            if (!key.empty() && key[0] == '_') continue;
            bool known = false;
            for (const std::string& k : mKnown) known = known || k == key;
            if (!known) mReport.Fail(Member(mPrefix, key), "unknown field");
        }
    }

private:
    Report& mReport;
    const json& mObject;
    std::string mPrefix;
    std::vector<std::string> mKnown;
};

void ReadValue(Report& tReport, const json& tValue, const std::string& tName,
               GameData::FlightStatValues& tOut) {
    if (!tValue.is_object())
        return tReport.Fail(tName, std::string("must be an object, found ") + tValue.type_name());
    ObjectReader read(tReport, tValue, tName);
    read("MissileDamage", tOut.MissileDamage)("BodyDamage", tOut.BodyDamage)("MaxHP", tOut.MaxHP);
    read("HPRegen", tOut.HPRegen)("MissileRegen", tOut.MissileRegen)("MoveSpeed", tOut.MoveSpeed);
    read("Critical", tOut.Critical)("SpecialRegen", tOut.SpecialRegen);
    read("UP_MissileDamage", tOut.UP_MissileDamage)("UP_BodyDamage", tOut.UP_BodyDamage);
    read("UP_MaxHP", tOut.UP_MaxHP)("UP_HPRegen", tOut.UP_HPRegen)("UP_MissileRegen", tOut.UP_MissileRegen);
    read("UP_MoveSpeed", tOut.UP_MoveSpeed)("UP_Critical", tOut.UP_Critical);
    read("UP_SpecialRegen", tOut.UP_SpecialRegen);
    read("SpecialShot", tOut.SpecialShot)("SpecialShot_Time", tOut.SpecialShot_Time);
    read.RefuseOthers();
}

// The document, or a failure with the parser's position.
json ParseDocument(Report& tReport, std::string_view tText) {
    json document = json::parse(tText.begin(), tText.end(), nullptr, false);
    if (document.is_discarded()) {
        tReport.Fail("", "not valid JSON: " + eng::JsonSyntax::Describe(tText));
        return json();
    }
    if (!document.is_object())
        tReport.Fail("", std::string("must hold one JSON object, found ") + document.type_name());
    return document;
}

std::optional<std::string> ReadFile(const std::string& tPath, std::string& tOut) {
    std::ifstream in(tPath, std::ios::binary);
    if (!in) return tPath + ": cannot be read (" + std::strerror(errno) + ")";
    std::ostringstream text;
    text << in.rdbuf();
    tOut = text.str();
    return std::nullopt;
}

// ---- Value rules ----

template <class T> void Positive(Report& tReport, const std::string& tName, T tValue) {
    if (!(tValue > 0)) tReport.FailValue(tName, tValue, "must be greater than 0");
}
template <class T> void NotNegative(Report& tReport, const std::string& tName, T tValue) {
    if (!(tValue >= 0)) tReport.FailValue(tName, tValue, "must not be negative");
}
template <class T, size_t N, class Rule>
void EachEntry(Report& tReport, const std::string& tName, const std::array<T, N>& tValues, Rule tRule) {
    for (size_t i = 0; i < N; ++i) tRule(tReport, Element(tName, i), tValues[i]);
}
template <class T> void PositiveEntries(Report& tReport, const std::string& tName, const T& tValues) {
    EachEntry(tReport, tName, tValues, [](Report& r, const std::string& n, auto v) { Positive(r, n, v); });
}
template <class T> void NotNegativeEntries(Report& tReport, const std::string& tName, const T& tValues) {
    EachEntry(tReport, tName, tValues, [](Report& r, const std::string& n, auto v) { NotNegative(r, n, v); });
}

// A live stat is curve[level] + bonus[grade] (missile regen: minus); every pair the game can meet
// must keep the live value within its rule, not only the curve on its own.
enum class Combine { Plus, Minus };
template <class T, size_t L, size_t G, class Ok>
void EveryPair(Report& tReport, const std::string& tPrefix, const char* tCurve,
               const std::array<T, L>& tCurveValues, const char* tBonus, const std::array<T, G>& tBonusValues,
               Combine tCombine, Ok tOk, const char* tRule) {
    for (size_t k = 0; k < L; ++k)
        for (size_t g = 0; g < G; ++g) {
            const T live = tCombine == Combine::Plus ? tCurveValues[k] + tBonusValues[g]
                                                     : tCurveValues[k] - tBonusValues[g];
            if (tOk(live)) continue;
            const std::string bonus =
                std::string(tBonus) + "[" + ToText(g) + "] (" + ToText(tBonusValues[g]) + ")";
            tReport.FailValue(Element(Member(tPrefix, tCurve), k), tCurveValues[k],
                              std::string(tCombine == Combine::Plus ? "plus " : "minus ") + bonus + " " +
                                  tRule);
            return;
        }
}

void CheckFlightStat(Report& tReport, const std::string& tPrefix, const GameData::FlightStatValues& tStat) {
    auto name = [&](const char* tField) { return Member(tPrefix, tField); };
    const auto positive = [](auto v) { return v > 0; };
    const auto notNegative = [](auto v) { return v >= 0; };

    PositiveEntries(tReport, name("MissileDamage"), tStat.MissileDamage);
    NotNegativeEntries(tReport, name("BodyDamage"), tStat.BodyDamage);
    PositiveEntries(tReport, name("MaxHP"), tStat.MaxHP);
    NotNegativeEntries(tReport, name("HPRegen"), tStat.HPRegen);
    PositiveEntries(tReport, name("MissileRegen"), tStat.MissileRegen);
    PositiveEntries(tReport, name("MoveSpeed"), tStat.MoveSpeed);
    EachEntry(tReport, name("Critical"), tStat.Critical, [](Report& r, const std::string& n, int v) {
        if (v < 0 || v > 100) r.FailValue(n, v, "must be between 0 and 100");
    });
    PositiveEntries(tReport, name("SpecialRegen"), tStat.SpecialRegen);
    NotNegativeEntries(tReport, name("SpecialShot"), tStat.SpecialShot);
    PositiveEntries(tReport, name("SpecialShot_Time"), tStat.SpecialShot_Time);

    EveryPair(tReport, tPrefix, "MissileDamage", tStat.MissileDamage, "UP_MissileDamage",
              tStat.UP_MissileDamage, Combine::Plus, positive, "must stay greater than 0");
    EveryPair(tReport, tPrefix, "BodyDamage", tStat.BodyDamage, "UP_BodyDamage", tStat.UP_BodyDamage,
              Combine::Plus, notNegative, "must not be negative");
    EveryPair(tReport, tPrefix, "MaxHP", tStat.MaxHP, "UP_MaxHP", tStat.UP_MaxHP, Combine::Plus, positive,
              "must stay greater than 0");
    EveryPair(tReport, tPrefix, "HPRegen", tStat.HPRegen, "UP_HPRegen", tStat.UP_HPRegen, Combine::Plus,
              notNegative, "must not be negative");
    // The attack cool-down is the base time times this factor: at 0 or below an aircraft cannot fire.
    EveryPair(tReport, tPrefix, "MissileRegen", tStat.MissileRegen, "UP_MissileRegen", tStat.UP_MissileRegen,
              Combine::Minus, positive, "must stay greater than 0, or the aircraft cannot fire");
    EveryPair(tReport, tPrefix, "MoveSpeed", tStat.MoveSpeed, "UP_MoveSpeed", tStat.UP_MoveSpeed,
              Combine::Plus, positive, "must stay greater than 0");
    EveryPair(
        tReport, tPrefix, "Critical", tStat.Critical, "UP_Critical", tStat.UP_Critical, Combine::Plus,
        [](int v) { return v >= 0 && v <= 100; }, "must stay between 0 and 100");
    EveryPair(tReport, tPrefix, "SpecialRegen", tStat.SpecialRegen, "UP_SpecialRegen", tStat.UP_SpecialRegen,
              Combine::Plus, positive, "must stay greater than 0");
}

void CheckStatRules(Report& tReport, const GameData::StatValues& tStats) {
    // The first spawn of the computer aircraft uses +-148 on each axis, inside the arena only from 300 on.
    if (!(tStats.MapSize_X >= 300)) tReport.FailValue("MapSize_X", tStats.MapSize_X, "must be at least 300");
    if (!(tStats.MapSize_Y >= 300)) tReport.FailValue("MapSize_Y", tStats.MapSize_Y, "must be at least 300");
    if (tStats.Continue_Contain_EXPRate != 70)
        tReport.FailValue("Continue_Contain_EXPRate", tStats.Continue_Contain_EXPRate,
                          "must be 70, as the continue question promises 70%");
    Positive(tReport, "BulletSpeed", tStats.BulletSpeed);
    Positive(tReport, "FlightTurnSpeed", tStats.FlightTurnSpeed);
    for (size_t i = 0; i < tStats.FlightStats.size(); ++i)
        CheckFlightStat(tReport, Element("FlightStats", i), tStats.FlightStats[i]);
    Positive(tReport, "Flight_BaseAttackCoolTime", tStats.Flight_BaseAttackCoolTime);
    Positive(tReport, "Flight_BaseMoveSpeed", tStats.Flight_BaseMoveSpeed);
    PositiveEntries(tReport, "Object_MaxHP", tStats.Object_MaxHP);
    NotNegativeEntries(tReport, "Object_BodyDamage", tStats.Object_BodyDamage);
    NotNegativeEntries(tReport, "Object_Exp", tStats.Object_Exp);
    NotNegativeEntries(tReport, "Object_Score", tStats.Object_Score);
    NotNegativeEntries(tReport, "Object_MoveSpeed",
                       tStats.Object_MoveSpeed); // targets stand still; 0 is fine
    NotNegativeEntries(tReport, "Object_MaxCount", tStats.Object_MaxCount);

    // Rule of the data: entry 0 is 0, so that a continued aircraft is at least level 1, and every later
    // entry is strictly greater than the one before. Equal neighbours would be allowed by the level
    // walk, but the experience gauge divides by the difference of two neighbours and must never
    // divide by zero, so this is stricter than "not decreasing" on purpose.
    const auto& exp = tStats.LevelUp_EXP;
    if (exp[0] != 0) tReport.FailValue("LevelUp_EXP[0]", exp[0], "must be 0");
    for (size_t i = 1; i < exp.size(); ++i)
        if (exp[i] <= exp[i - 1])
            tReport.FailValue(Element("LevelUp_EXP", i), exp[i],
                              "must be greater than LevelUp_EXP[" + ToText(i - 1) + "] (" +
                                  ToText(exp[i - 1]) + ")");
}

void CheckLink(Report& tReport, const char* tName, const std::string& tLink) {
    const bool ok = tLink.rfind("https://", 0) == 0 || tLink.rfind("market://", 0) == 0;
    if (!ok || tLink.find_first_of(" \t\r\n") != std::string::npos)
        tReport.FailValue(tName, tLink, "must be an https:// or market:// link without spaces");
}
void CheckId(Report& tReport, const std::string& tName, const std::string& tId) {
    if (tId.empty()) tReport.Fail(tName, "must not be empty");
}

std::string GamesServiceKey(size_t tIndex) {
    char key[] = "GS_ID_00";
    key[6] = static_cast<char>('0' + (tIndex + 1) / 10);
    key[7] = static_cast<char>('0' + (tIndex + 1) % 10);
    return key;
}

} // namespace

std::string GameData::DefaultAssetDir() {
    return VANTOR_ASSET_DIR;
}

std::optional<std::string> GameData::Load(const std::string& tAssetDir) {
    std::string text;
    const std::string statsPath = tAssetDir + "/stats.json";
    if (auto error = ReadFile(statsPath, text)) return error;
    if (auto error = ParseStats(text, statsPath, mStats)) return error;
    const std::string settingsPath = tAssetDir + "/settings.json";
    if (auto error = ReadFile(settingsPath, text)) return error;
    return ParseSettings(text, settingsPath, mSettings);
}

std::optional<std::string> GameData::ParseStats(std::string_view tText, std::string_view tFile,
                                                StatValues& tOut) {
    Report report(tFile);
    const json document = ParseDocument(report, tText);
    if (!report.ok()) return report.Result();

    ObjectReader read(report, document, "");
    read("MapSize_X", tOut.MapSize_X)("MapSize_Y", tOut.MapSize_Y);
    read("Continue_Contain_EXPRate", tOut.Continue_Contain_EXPRate);
    read("BulletSpeed", tOut.BulletSpeed)("FlightTurnSpeed", tOut.FlightTurnSpeed);
    read("FlightStats", tOut.FlightStats);
    read("Flight_BaseAttackCoolTime", tOut.Flight_BaseAttackCoolTime);
    read("Flight_BaseMoveSpeed", tOut.Flight_BaseMoveSpeed);
    read("Object_MaxHP", tOut.Object_MaxHP)("Object_BodyDamage", tOut.Object_BodyDamage);
    read("Object_Exp", tOut.Object_Exp)("Object_Score", tOut.Object_Score);
    read("Object_MoveSpeed", tOut.Object_MoveSpeed)("Object_MaxCount", tOut.Object_MaxCount);
    read("LevelUp_EXP", tOut.LevelUp_EXP);
    read.RefuseOthers();
    if (!report.ok()) return report.Result();

    CheckStatRules(report, tOut);
    return report.Result();
}

std::optional<std::string> GameData::CheckStats(const StatValues& tStats, std::string_view tFile) {
    Report report(tFile);
    CheckStatRules(report, tStats);
    return report.Result();
}

std::optional<std::string> GameData::ParseSettings(std::string_view tText, std::string_view tFile,
                                                   SettingValues& tOut) {
    Report report(tFile);
    const json document = ParseDocument(report, tText);
    if (!report.ok()) return report.Result();

    ObjectReader read(report, document, "");
    read("GameStoreLink", tOut.GameStoreLink)("DeveloperStoreLink", tOut.DeveloperStoreLink);
    read("App_ID", tOut.App_ID)("HalfBanner_Ad_ID", tOut.HalfBanner_Ad_ID);
    read("Interstitial_Ad_ID", tOut.Interstitial_Ad_ID)("Reward_Ad_ID", tOut.Reward_Ad_ID);
    read("VideoAd_GameId", tOut.VideoAd_GameId)("VideoAd_TestMode", tOut.VideoAd_TestMode);
    read.Object("GS_ID", [&](ObjectReader& tIds) {
        for (size_t i = 0; i < tOut.GS_ID.size(); ++i) tIds(GamesServiceKey(i), tOut.GS_ID[i]);
    });
    read("LogFileName", tOut.LogFileName);
    read.RefuseOthers();
    if (!report.ok()) return report.Result();

    CheckLink(report, "GameStoreLink", tOut.GameStoreLink);
    CheckLink(report, "DeveloperStoreLink", tOut.DeveloperStoreLink);
    CheckId(report, "App_ID", tOut.App_ID);
    CheckId(report, "HalfBanner_Ad_ID", tOut.HalfBanner_Ad_ID);
    CheckId(report, "Interstitial_Ad_ID", tOut.Interstitial_Ad_ID);
    CheckId(report, "Reward_Ad_ID", tOut.Reward_Ad_ID);
    CheckId(report, "VideoAd_GameId", tOut.VideoAd_GameId);
    for (size_t i = 0; i < tOut.GS_ID.size(); ++i)
        CheckId(report, Member("GS_ID", GamesServiceKey(i)), tOut.GS_ID[i]);
    const std::string& log = tOut.LogFileName;
    if (log.empty() || log == "." || log == ".." || log.find_first_of("/\\") != std::string::npos)
        report.FailValue("LogFileName", log, "must be a plain file name");
    return report.Result();
}

void GameData::Fill(StatData& tStatData,
                    const std::array<FlightStat*, kFlightTypeCount>& tFlightStats) const {
    const StatValues& s = mStats;
    tStatData.MapSize_X = s.MapSize_X;
    tStatData.MapSize_Y = s.MapSize_Y;
    tStatData.Continue_Contain_EXPRate = s.Continue_Contain_EXPRate;
    tStatData.BulletSpeed = s.BulletSpeed;
    tStatData.FlightTurnSpeed = s.FlightTurnSpeed;
    tStatData.FlightStats = tFlightStats;
    tStatData.Flight_BaseAttackCoolTime = s.Flight_BaseAttackCoolTime;
    tStatData.Flight_BaseMoveSpeed = s.Flight_BaseMoveSpeed;
    tStatData.Object_MaxHP = s.Object_MaxHP;
    tStatData.Object_BodyDamage = s.Object_BodyDamage;
    tStatData.Object_Exp = s.Object_Exp;
    tStatData.Object_Score = s.Object_Score;
    tStatData.Object_MoveSpeed = s.Object_MoveSpeed;
    tStatData.Object_MaxCount = s.Object_MaxCount;
    tStatData.LevelUp_EXP = s.LevelUp_EXP;

    for (size_t i = 0; i < tFlightStats.size(); ++i) {
        FlightStat* t = tFlightStats[i];
        if (!t) continue;
        const FlightStatValues& v = s.FlightStats[i];
        t->MissileDamage = v.MissileDamage;
        t->BodyDamage = v.BodyDamage;
        t->MaxHP = v.MaxHP;
        t->HPRegen = v.HPRegen;
        t->MissileRegen = v.MissileRegen;
        t->MoveSpeed = v.MoveSpeed;
        t->Critical = v.Critical;
        t->SpecialRegen = v.SpecialRegen;
        t->UP_MissileDamage = v.UP_MissileDamage;
        t->UP_BodyDamage = v.UP_BodyDamage;
        t->UP_MaxHP = v.UP_MaxHP;
        t->UP_HPRegen = v.UP_HPRegen;
        t->UP_MissileRegen = v.UP_MissileRegen;
        t->UP_MoveSpeed = v.UP_MoveSpeed;
        t->UP_Critical = v.UP_Critical;
        t->UP_SpecialRegen = v.UP_SpecialRegen;
        t->SpecialShot = v.SpecialShot;
        t->SpecialShot_Time = v.SpecialShot_Time;
    }
}

void GameData::Fill(Settings& tSettings) const {
    const SettingValues& s = mSettings;
    tSettings.GameStoreLink = s.GameStoreLink;
    tSettings.DeveloperStoreLink = s.DeveloperStoreLink;
    tSettings.App_ID = s.App_ID;
    tSettings.HalfBanner_Ad_ID = s.HalfBanner_Ad_ID;
    tSettings.Interstitial_Ad_ID = s.Interstitial_Ad_ID;
    tSettings.Reward_Ad_ID = s.Reward_Ad_ID;
    tSettings.VideoAd_GameId = s.VideoAd_GameId;
    tSettings.VideoAd_TestMode = s.VideoAd_TestMode;
    tSettings.GS_ID = s.GS_ID;
    tSettings.LogFileName = s.LogFileName;
}

StatData* GameData::CreateDataObjects(eng::Scene& tScene, eng::SceneObject* tParent) const {
    eng::SceneObject* root = tScene.CreateObject("GameData", tParent);
    StatData* statData = root->AddComponent<StatData>();
    Settings* settings = root->AddComponent<Settings>();
    std::array<FlightStat*, kFlightTypeCount> tables{};
    for (size_t i = 0; i < tables.size(); ++i) {
        eng::SceneObject* holder =
            tScene.CreateObject(std::string("FlightStat_") + kFlightTypes[i].suffix, root);
        tables[i] = holder->AddComponent<FlightStat>();
    }
    Fill(*statData, tables);
    Fill(*settings);
    return statData;
}
