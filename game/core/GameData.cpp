/*
 * Turns the JSON text of the two data files into plain structs and copies those into scene
 * components. After ReadFile, a text passes three stages: syntax and repeated keys, presence and
 * type of the fields, then the value rules; a stage starts only if the one before left no failure.
 * One Report travels through the helpers of a parse and keeps the first failure. ReadValue is
 * overloaded by target type and recurses through arrays and nested objects, extending the field
 * name on the way. Load has to succeed before Fill or CreateDataObjects, which copy whatever
 * mStats and mSettings hold at that moment.
 */
#include "game/core/GameData.hpp"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstring>
#include <limits>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/FloatText.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/storage/JsonSyntax.hpp"
#include "engine/storage/RegularFile.hpp"
#include "game/art/ArtEffectPainter.hpp"
#include "game/core/FlightTypes.hpp"

#ifndef VANTOR_ASSET_DIR
// A relative fallback, so without the build's definition the files are looked up from the working
// directory.
#define VANTOR_ASSET_DIR "assets"
#endif

namespace {

using nlohmann::json;

// The ToText overloads let FailValue print a field of any type used here. They must stand above
// Report: for int, float or std::string arguments a template finds only the overloads declared
// before it.
std::string ToText(int tValue) {
    return std::to_string(tValue);
}
std::string ToText(size_t tValue) {
    return std::to_string(tValue);
}
std::string ToText(float tValue) {
    return eng::FloatText::Shortest(tValue);
}
// Texts from the file are shown escaped and cut short, so the message stays one readable line.
std::string ToText(const std::string& tValue) {
    return "\"" + eng::JsonSyntax::Escape(tValue) + "\"";
}

// Builds the dotted path shown in messages: "FlightStats[1]" and "MaxHP" give
// "FlightStats[1].MaxHP", and an empty prefix gives the bare key. The key is escaped because an
// unknown one comes straight from the file.
std::string Member(std::string_view tPrefix, std::string_view tKey) {
    std::string name(tPrefix);
    if (!name.empty()) name += '.';
    name += eng::JsonSyntax::Escape(tKey, 40);
    return name;
}
// Indices in messages count from 0, as in the code: the second entry of LevelUp_EXP is
// "LevelUp_EXP[1]".
std::string Element(std::string_view tName, size_t tIndex) {
    return std::string(tName) + "[" + std::to_string(tIndex) + "]";
}

// Keeps the first failure only: one bad file gives one line, the first one in reading order.
class Report {
public:
    explicit Report(std::string_view tFile) : mFile(tFile) {}
    bool ok() const { return !mError; }
    // An empty field name marks a failure of the whole document, and its part of the line is left
    // out. Calls after the first failure change nothing, so callers may go on checking without
    // testing ok() each time.
    void Fail(std::string_view tField, std::string_view tRule) {
        if (mError) return;
        std::string line = mFile + ": ";
        if (!tField.empty()) line.append(tField).append(": ");
        line += tRule;
        mError = std::move(line);
    }
    // Puts the offending value beside the field. A first threshold of 5 in assets/stats.json reads
    // "assets/stats.json: LevelUp_EXP[0] = 5: must be 0".
    template <class T> void FailValue(std::string_view tField, const T& tValue, std::string_view tRule) {
        Fail(std::string(tField) + " = " + ToText(tValue), tRule);
    }
    // Nothing means success. The message is moved out, so this has to be the last use of a report.
    std::optional<std::string> Result() { return std::move(mError); }

private:
    std::string mFile;
    std::optional<std::string> mError;
};

// ---- Reading: presence, type and array length ----

void ReadValue(Report& tReport, const json& tValue, const std::string& tName, float& tOut) {
    // Whole numbers are accepted for a float field too, so 300 and 300.0 both work. As in the
    // other overloads, a refused value leaves tOut as it was.
    if (!tValue.is_number())
        return tReport.Fail(tName, std::string("must be a number, found ") + tValue.type_name());
    // 1e39 is a fine double but no float: it would become infinity and pass every "> 0" rule.
    const double d = tValue.get<double>();
    // Tested while still a double, because after the cast the original size would be lost.
    if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max())
        return tReport.Fail(tName, "must be a finite number within float range, found " + tValue.dump());
    tOut = static_cast<float>(d);
}

void ReadValue(Report& tReport, const json& tValue, const std::string& tName, int& tOut) {
    // The parser stores 3.0 as a floating-point number, so it is refused here although its value
    // is whole. This case has its own message to show the number itself instead of just a type
    // name.
    if (tValue.is_number_float())
        return tReport.Fail(tName, "must be a whole number, found " + tValue.dump());
    if (!tValue.is_number_integer())
        return tReport.Fail(tName, std::string("must be a whole number, found ") + tValue.type_name());
    // The parser stores non-negative integers as unsigned and negative ones as signed, so each
    // branch needs one bound: 3000000000 fails the first and -3000000000 the second. Reading a
    // huge unsigned value as int64_t before this test could turn it negative.
    const bool fits = tValue.is_number_unsigned() ? tValue.get<uint64_t>() <= uint64_t(INT_MAX)
                                                  : tValue.get<int64_t>() >= INT_MIN;
    if (!fits) return tReport.Fail(tName, "must fit in 32 bits, found " + tValue.dump());
    tOut = static_cast<int>(tValue.get<int64_t>());
}

void ReadValue(Report& tReport, const json& tValue, const std::string& tName, bool& tOut) {
    // 0, 1 and "true" in quotes are refused; there is no conversion between types.
    if (!tValue.is_boolean())
        return tReport.Fail(tName, std::string("must be true or false, found ") + tValue.type_name());
    tOut = tValue.get<bool>();
}

void ReadValue(Report& tReport, const json& tValue, const std::string& tName, std::string& tOut) {
    if (!tValue.is_string())
        return tReport.Fail(tName, std::string("must be a text, found ") + tValue.type_name());
    const std::string& text = tValue.get_ref<const std::string&>();
    // The cast matters where char is signed: bytes of UTF-8 letters above 0x7F would be negative
    // there and count as control characters.
    const bool control = std::any_of(
        text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; });
    // The limit counts bytes, not letters: 512 bytes pass and 513 are refused. An empty text
    // passes here; fields that need content are checked later.
    if (text.size() > GameData::kMaxTextBytes || control)
        return tReport.FailValue(tName, text,
                                 "must be a text of at most " + ToText(GameData::kMaxTextBytes) +
                                     " bytes on one line, without control characters");
    tOut = text;
}

// Declared here because the array overload below uses it for the entries of FlightStats, while its
// body needs ObjectReader, which comes further down.
void ReadValue(Report& tReport, const json& tValue, const std::string& tName,
               GameData::FlightStatValues& tOut);

template <class T, size_t N>
void ReadValue(Report& tReport, const json& tValue, const std::string& tName, std::array<T, N>& tOut) {
    if (!tValue.is_array())
        return tReport.Fail(tName,
                            "must be a list of " + ToText(N) + " entries, found " + tValue.type_name());
    // The length must match exactly. A shorter list would leave entries at their defaults, and a
    // longer one would hide values the game does not use.
    if (tValue.size() != N)
        return tReport.Fail(tName, "must have " + ToText(N) + " entries, found " + ToText(tValue.size()));
    // Each entry goes to the overload for its own type, with the index added to the name. The loop
    // ends at the first bad entry.
    for (size_t i = 0; i < N && tReport.ok(); ++i) ReadValue(tReport, tValue[i], Element(tName, i), tOut[i]);
}

// Reads the members of one JSON object by name and, at the end, refuses names it did not read: a
// misspelt field must not be ignored. Names starting with '_' are notes for the reader of the file.
class ObjectReader {
public:
    // Keeps references to the report and the JSON object, so both must outlive the reader. The
    // prefix is the path of this object, empty for the document itself.
    ObjectReader(Report& tReport, const json& tObject, std::string tPrefix)
        : mReport(tReport), mObject(tObject), mPrefix(std::move(tPrefix)) {}

    // Returns the reader itself, so calls can be chained. Every key asked for is required, and
    // "first failure" follows the order of these calls, not the order of the fields in the file.
    template <class T> ObjectReader& operator()(const std::string& tKey, T& tOut) {
        // Recorded before the lookup, so that RefuseOthers knows the name whatever happens next.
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
        // The outer reader has to know this key as well, or its own RefuseOthers would report the
        // whole object as unknown.
        mKnown.push_back(tKey);
        if (!mReport.ok()) return *this;
        const std::string name = Member(mPrefix, tKey);
        auto it = mObject.find(tKey);
        if (it == mObject.end()) {
            mReport.Fail(name, "missing");
        } else if (!it->is_object()) {
            mReport.Fail(name, std::string("must be an object, found ") + it->type_name());
        } else {
            // The nested reader has its own list of known names but shares the report, so a
            // failure inside it also stops the outer reader.
            ObjectReader nested(mReport, *it, name);
            tReadMembers(nested);
            // Done here because the outer RefuseOthers looks at the keys of its own level and does
            // not descend.
            nested.RefuseOthers();
        }
        return *this;
    }

    // Call this after the last read: a field that has not been asked for by then counts as
    // unknown.
    void RefuseOthers() {
        for (auto it = mObject.begin(); it != mObject.end() && mReport.ok(); ++it) {
            const std::string& key = it.key();
            // The size test guards key[0]. An empty key is not a note, so it goes on and is
            // refused as unknown.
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
    // Names asked for at this level, without the prefix, so they compare directly with the keys of
    // mObject.
    std::vector<std::string> mKnown;
};

// Each text is the field's name in the file. A new field needs a line here, in the struct, in Fill
// and, if it has a rule, in CheckFlightStat; without the line here it would stay 0 and its key in
// the file would be refused.
void ReadValue(Report& tReport, const json& tValue, const std::string& tName,
               GameData::FlightStatValues& tOut) {
    // Checked before a reader is built, because RefuseOthers asks for the keys of the members and
    // only an object has keys.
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
    // The last argument turns exceptions off: a syntax error comes back as a discarded value,
    // which is tested next.
    json document = json::parse(tText.begin(), tText.end(), nullptr, false);
    if (document.is_discarded()) {
        tReport.Fail("", "not valid JSON: " + eng::JsonSyntax::Describe(tText));
        return json();
    }
    // A list or a bare number is valid JSON too, but has no fields to read. Callers must look at
    // the report before using the returned value.
    if (!document.is_object()) {
        tReport.Fail("", std::string("must hold one JSON object, found ") + document.type_name());
        return document;
    }
    // The parser keeps the last of two same keys in silence; the file's author meant one of them.
    const std::vector<std::string> twice = eng::JsonSyntax::DuplicateKeys(tText, 1);
    // Only the first repeated key is named, in line with the one-message rule.
    if (!twice.empty())
        tReport.Fail(eng::JsonSyntax::Escape(twice[0]), "stated twice; a field may appear once");
    return document;
}

// Nothing means tOut holds the text; otherwise the message starts with the path, as those of
// Report do. The size limit is 1 << 20, that is 1048576 bytes.
std::optional<std::string> ReadFile(const std::string& tPath, std::string& tOut) {
    std::string why;
    switch (eng::RegularFile::Read(tPath, GameData::kMaxFileBytes, tOut, why)) {
    case eng::RegularFile::Result::Read:
        return std::nullopt;
    case eng::RegularFile::Result::Missing:
        return tPath + ": cannot be read (no such file)";
    case eng::RegularFile::Result::CannotOpen:
    case eng::RegularFile::Result::ReadError:
        return tPath + ": cannot be read (" + why + ")";
    case eng::RegularFile::Result::NotRegular:
        return tPath + ": cannot be read: it is " + why + ", not a regular file";
    case eng::RegularFile::Result::TooLarge:
        return tPath + ": cannot be read: it is larger than " + ToText(GameData::kMaxFileBytes) + " bytes";
    }
    // Reached only for a result the switch does not list, so an added one still ends as a failure
    // and not as a successful read.
    return tPath + ": cannot be read";
}

// ---- Value rules ----

// Every number has a range a battle can live with: beyond it an aircraft is immortal, fires
// thousands of shots a second, or the arena eats the memory. The ranges leave tuning room.
template <class T> struct Range {
    // Both ends belong to the range.
    T lo, hi;
    // Compared as double, which holds every 32-bit int and every float exactly, so a value equal
    // to a bound passes. NaN fails both comparisons and is refused.
    bool Holds(double v) const { return v >= static_cast<double>(lo) && v <= static_cast<double>(hi); }
    // The verb suits the case: "must be between" for a value from the file, "must stay between"
    // for a sum of curve and bonus.
    std::string Rule(const char* tVerb = "be") const {
        return std::string("must ") + tVerb + " between " + ToText(lo) + " and " + ToText(hi);
    }
};
constexpr Range<int> kAmount{1, 1000000};      // damage, hit points of a live stat
constexpr Range<int> kOptional{0, 1000000};    // amounts that may be 0: regeneration, rewards
constexpr Range<int> kPercent{0, 100};         // critical chance
constexpr Range<float> kFactor{0.01f, 100};    // speed and fire-rate factors
constexpr Range<float> kSkillCool{0.5f, 3600}; // seconds between two uses of a skill
constexpr Range<float> kSkillTime{0.01f, 60};  // seconds a skill effect lasts
constexpr Range<float> kMapSize{300, 4000};    // from 300: the first spawn uses +-148
constexpr Range<int> kTargetCount{0, 1000};
// The upper end is below the largest 32-bit int, 2147483647.
constexpr Range<int> kThreshold{0, 1000000000};
// The attack cool-down (base time x fire-rate factor) below which shots in flight run to thousands.
constexpr float kMinAttackCoolTime = 0.05f;
// The laser fires when its charge-up effect has played to its end, frame by frame at 0.1 s.
constexpr float kLaserChargeSeconds = ArtEffectPainter::kLaserChargeFrames * 0.1f;

template <class T, class R>
void InRange(Report& tReport, const std::string& tName, T tValue, const Range<R>& tRange) {
    if (!tRange.Holds(static_cast<double>(tValue))) tReport.FailValue(tName, tValue, tRange.Rule());
}
template <class T, size_t N, class R>
void EachInRange(Report& tReport, const std::string& tName, const std::array<T, N>& tValues,
                 const Range<R>& tRange) {
    // No early exit is needed: Report ignores what follows the first bad entry.
    for (size_t i = 0; i < N; ++i) InRange(tReport, Element(tName, i), tValues[i], tRange);
}

// A live stat is curve[level] + bonus[grade] (missile regen: minus); every pair the game can meet
// must keep the live value within its rule, not only the curve on its own. Worked out in 64 bits
// (or doubles), so no pair of large entries can wrap around.
enum class Combine { Plus, Minus };
template <class T, size_t L, size_t G, class Ok>
void EveryPair(Report& tReport, const std::string& tPrefix, const char* tCurve,
               const std::array<T, L>& tCurveValues, const char* tBonus, const std::array<T, G>& tBonusValues,
               Combine tCombine, Ok tOk, const std::string& tRule) {
    using Wide = std::conditional_t<std::is_integral_v<T>, int64_t, double>;
    // Tries each level with each grade and returns at the first bad pair.
    for (size_t k = 0; k < L; ++k)
        for (size_t g = 0; g < G; ++g) {
            // Widened before the arithmetic. The bonus tables have no range of their own, so a
            // bonus may be as large as 2147483647, and adding that to a curve value of 1 would
            // overflow an int.
            const Wide curve = tCurveValues[k], bonus = tBonusValues[g];
            const Wide live = tCombine == Combine::Plus ? curve + bonus : curve - bonus;
            if (tOk(live)) continue;
            const std::string bonusText =
                std::string(tBonus) + "[" + ToText(g) + "] (" + ToText(tBonusValues[g]) + ")";
            // The message names both halves of the pair. A curve value of 10 with a bonus of -20
            // reads "FlightStats[0].MissileDamage[0] = 10: plus UP_MissileDamage[0] (-20) must
            // stay between 1 and 1000000".
            tReport.FailValue(Element(Member(tPrefix, tCurve), k), tCurveValues[k],
                              std::string(tCombine == Combine::Plus ? "plus " : "minus ") + bonusText + " " +
                                  tRule);
            return;
        }
}
template <class T, size_t L, size_t G, class R>
void EveryPairInRange(Report& tReport, const std::string& tPrefix, const char* tCurve,
                      const std::array<T, L>& tCurveValues, const char* tBonus,
                      const std::array<T, G>& tBonusValues, Combine tCombine, const Range<R>& tRange) {
    // The lambda takes auto because EveryPair hands it int64_t for whole-number tables and double
    // for the others.
    EveryPair(
        tReport, tPrefix, tCurve, tCurveValues, tBonus, tBonusValues, tCombine,
        [&](auto v) { return tRange.Holds(static_cast<double>(v)); }, tRange.Rule("stay"));
}

// Checks the tables of one aircraft type; tType is its index in FlightStats and decides whether
// the laser rule applies. The UP_ tables are checked only as part of a pair, so a negative bonus
// is allowed as long as every sum keeps its rule.
void CheckFlightStat(Report& tReport, const std::string& tPrefix, const GameData::FlightStatValues& tStat,
                     size_t tType, float tBaseAttackCoolTime) {
    auto name = [&](const char* tField) { return Member(tPrefix, tField); };

    // The tables are checked alone before the pairs, so an entry that is wrong by itself is
    // reported as such and not blamed on a bonus.
    EachInRange(tReport, name("MissileDamage"), tStat.MissileDamage, kAmount);
    EachInRange(tReport, name("BodyDamage"), tStat.BodyDamage, kOptional);
    EachInRange(tReport, name("MaxHP"), tStat.MaxHP, kAmount);
    EachInRange(tReport, name("HPRegen"), tStat.HPRegen, kOptional);
    EachInRange(tReport, name("MissileRegen"), tStat.MissileRegen, kFactor);
    EachInRange(tReport, name("MoveSpeed"), tStat.MoveSpeed, kFactor);
    EachInRange(tReport, name("Critical"), tStat.Critical, kPercent);
    EachInRange(tReport, name("SpecialRegen"), tStat.SpecialRegen, kSkillCool);
    EachInRange(tReport, name("SpecialShot"), tStat.SpecialShot, kOptional);
    EachInRange(tReport, name("SpecialShot_Time"), tStat.SpecialShot_Time, kSkillTime);

    EveryPairInRange(tReport, tPrefix, "MissileDamage", tStat.MissileDamage, "UP_MissileDamage",
                     tStat.UP_MissileDamage, Combine::Plus, kAmount);
    EveryPairInRange(tReport, tPrefix, "BodyDamage", tStat.BodyDamage, "UP_BodyDamage", tStat.UP_BodyDamage,
                     Combine::Plus, kOptional);
    EveryPairInRange(tReport, tPrefix, "MaxHP", tStat.MaxHP, "UP_MaxHP", tStat.UP_MaxHP, Combine::Plus,
                     kAmount);
    EveryPairInRange(tReport, tPrefix, "HPRegen", tStat.HPRegen, "UP_HPRegen", tStat.UP_HPRegen,
                     Combine::Plus, kOptional);
    // The attack cool-down is the base time times this factor: at 0 or below an aircraft cannot fire.
    EveryPair(
        tReport, tPrefix, "MissileRegen", tStat.MissileRegen, "UP_MissileRegen", tStat.UP_MissileRegen,
        Combine::Minus, [](double v) { return v > 0; },
        "must stay greater than 0, or the aircraft cannot fire");
    // A factor above 0 can still be too small. With a base of 0.5 s, a curve value of 0.2 and a
    // bonus of 0.12, the factor is 0.08 and the cool-down 0.04 s, below the 0.05 s allowed. The
    // check for 0 comes first because its message is plainer for that case.
    EveryPair(
        tReport, tPrefix, "MissileRegen", tStat.MissileRegen, "UP_MissileRegen", tStat.UP_MissileRegen,
        Combine::Minus, [&](double v) { return v * tBaseAttackCoolTime >= kMinAttackCoolTime; },
        "times Flight_BaseAttackCoolTime (" + ToText(tBaseAttackCoolTime) +
            ") must give an attack cool-down of at least " + ToText(kMinAttackCoolTime) + " s");
    EveryPairInRange(tReport, tPrefix, "MoveSpeed", tStat.MoveSpeed, "UP_MoveSpeed", tStat.UP_MoveSpeed,
                     Combine::Plus, kFactor);
    // A curve value of 90 and a bonus of 15 are each fine as a percentage, but their sum of 105 is
    // refused.
    EveryPairInRange(tReport, tPrefix, "Critical", tStat.Critical, "UP_Critical", tStat.UP_Critical,
                     Combine::Plus, kPercent);
    // This bonus is added, unlike the one of MissileRegen, so a grade that shortens the wait needs
    // a negative entry. 10 s with -9.8 leaves 0.2 s and is refused, as the least is 0.5 s.
    EveryPairInRange(tReport, tPrefix, "SpecialRegen", tStat.SpecialRegen, "UP_SpecialRegen",
                     tStat.UP_SpecialRegen, Combine::Plus, kSkillCool);
    // A laser whose effect ends before the charge-up has played never fires its shot.
    if (tType == static_cast<size_t>(kFlightLazer))
        for (size_t g = 0; g < tStat.SpecialShot_Time.size(); ++g)
            if (tStat.SpecialShot_Time[g] < kLaserChargeSeconds)
                tReport.FailValue(Element(name("SpecialShot_Time"), g), tStat.SpecialShot_Time[g],
                                  "must be at least " + ToText(kLaserChargeSeconds) +
                                      " s, the laser's charge-up, or the laser never fires");
}

// Shared by ParseStats and CheckStats, so tables from a file and tables built in code meet the
// same rules. The order of the checks decides which of several failures is reported.
void CheckStatRules(Report& tReport, const GameData::StatValues& tStats) {
    InRange(tReport, "MapSize_X", tStats.MapSize_X, kMapSize);
    InRange(tReport, "MapSize_Y", tStats.MapSize_Y, kMapSize);
    // One fixed value and not a range: changing it means changing the text of the question as
    // well.
    if (tStats.Continue_Contain_EXPRate != 70)
        tReport.FailValue("Continue_Contain_EXPRate", tStats.Continue_Contain_EXPRate,
                          "must be 70, as the continue question promises 70%");
    InRange(tReport, "BulletSpeed", tStats.BulletSpeed, Range<float>{1, 500});
    InRange(tReport, "FlightTurnSpeed", tStats.FlightTurnSpeed, Range<float>{0.1f, 100});
    // The lower end is the shortest cool-down allowed. A fire-rate factor below 1 can still bring
    // the product under it, which CheckFlightStat tests for each type.
    InRange(tReport, "Flight_BaseAttackCoolTime", tStats.Flight_BaseAttackCoolTime,
            Range<float>{kMinAttackCoolTime, 60});
    InRange(tReport, "Flight_BaseMoveSpeed", tStats.Flight_BaseMoveSpeed, Range<float>{0.1f, 200});
    // The index is passed on as the aircraft type, so the order of FlightStats in the file must
    // follow the type numbers.
    for (size_t i = 0; i < tStats.FlightStats.size(); ++i)
        CheckFlightStat(tReport, Element("FlightStats", i), tStats.FlightStats[i], i,
                        tStats.Flight_BaseAttackCoolTime);
    EachInRange(tReport, "Object_MaxHP", tStats.Object_MaxHP, kAmount);
    EachInRange(tReport, "Object_BodyDamage", tStats.Object_BodyDamage, kOptional);
    EachInRange(tReport, "Object_Exp", tStats.Object_Exp, kOptional);
    EachInRange(tReport, "Object_Score", tStats.Object_Score, kOptional);
    EachInRange(tReport, "Object_MoveSpeed", tStats.Object_MoveSpeed,
                Range<float>{0, 200}); // targets stand still; 0 is fine
    EachInRange(tReport, "Object_MaxCount", tStats.Object_MaxCount, kTargetCount);

    // Rule of the data: entry 0 is 0, so that a continued aircraft is at least level 1, and every later
    // entry is strictly greater than the one before. Equal neighbours would be allowed by the level
    // walk, but the experience gauge divides by the difference of two neighbours and must never
    // divide by zero, so this is stricter than "not decreasing" on purpose.
    const auto& exp = tStats.LevelUp_EXP;
    if (exp[0] != 0) tReport.FailValue("LevelUp_EXP[0]", exp[0], "must be 0");
    // Starts at 1, as entry 0 has no predecessor. Neighbours of 100 and 100 are refused, since
    // their difference would be 0.
    for (size_t i = 1; i < exp.size(); ++i)
        if (exp[i] <= exp[i - 1])
            tReport.FailValue(Element("LevelUp_EXP", i), exp[i],
                              "must be greater than LevelUp_EXP[" + ToText(i - 1) + "] (" +
                                  ToText(exp[i - 1]) + ")");
    // Comes after the order check. A table that starts at 0 and rises can break this range only at
    // its upper end.
    EachInRange(tReport, "LevelUp_EXP", exp, kThreshold);
}

void CheckLink(Report& tReport, const char* tName, const std::string& tLink) {
    const bool ok = tLink.rfind("https://", 0) == 0 || tLink.rfind("market://", 0) == 0;
    if (!ok || tLink.find_first_of(" \t\r\n") != std::string::npos)
        tReport.FailValue(tName, tLink, "must be an https:// or market:// link without spaces");
}
void CheckId(Report& tReport, const std::string& tName, const std::string& tId) {
    // Tests only that a text is there; the form of the id is not checked.
    if (tId.empty()) tReport.Fail(tName, "must not be empty");
}

// Writes the one-based number as two digits over the zeros at positions 6 and 7: index 0 gives
// GS_ID_01 and index 9 gives GS_ID_10. Two digits reach up to index 98.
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
    // An error ends Load at once, so settings.json is not opened while stats.json is bad. The same
    // text buffer then serves both files.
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
    // Stops before any field is read, as the document may be empty or not an object at this point.
    if (!report.ok()) return report.Result();

    ObjectReader read(report, document, "");
    read("MapSize_X", tOut.MapSize_X)("MapSize_Y", tOut.MapSize_Y);
    read("Continue_Contain_EXPRate", tOut.Continue_Contain_EXPRate);
    read("BulletSpeed", tOut.BulletSpeed)("FlightTurnSpeed", tOut.FlightTurnSpeed);
    // The array overload handles this list and calls the FlightStatValues overload for each
    // aircraft type.
    read("FlightStats", tOut.FlightStats);
    read("Flight_BaseAttackCoolTime", tOut.Flight_BaseAttackCoolTime);
    read("Flight_BaseMoveSpeed", tOut.Flight_BaseMoveSpeed);
    read("Object_MaxHP", tOut.Object_MaxHP)("Object_BodyDamage", tOut.Object_BodyDamage);
    read("Object_Exp", tOut.Object_Exp)("Object_Score", tOut.Object_Score);
    read("Object_MoveSpeed", tOut.Object_MoveSpeed)("Object_MaxCount", tOut.Object_MaxCount);
    read("LevelUp_EXP", tOut.LevelUp_EXP);
    read.RefuseOthers();
    // The value rules need a complete read: a field that was not reached still holds what tOut had
    // before.
    if (!report.ok()) return report.Result();

    CheckStatRules(report, tOut);
    return report.Result();
}

// Gives the messages the same form as ParseStats; tFile is just the label at their start and no
// file is opened.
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
    // The ids sit in an object of their own and are read by generated names, so the file must hold
    // exactly one key per entry of the array, apart from notes.
    read.Object("GS_ID", [&](ObjectReader& tIds) {
        for (size_t i = 0; i < tOut.GS_ID.size(); ++i) tIds(GamesServiceKey(i), tOut.GS_ID[i]);
    });
    read("LogFileName", tOut.LogFileName);
    read.RefuseOthers();
    if (!report.ok()) return report.Result();

    // From here on the fields are known to be present and of the right type; what remains is
    // whether their content can be used.
    CheckLink(report, "GameStoreLink", tOut.GameStoreLink);
    CheckLink(report, "DeveloperStoreLink", tOut.DeveloperStoreLink);
    CheckId(report, "App_ID", tOut.App_ID);
    CheckId(report, "HalfBanner_Ad_ID", tOut.HalfBanner_Ad_ID);
    CheckId(report, "Interstitial_Ad_ID", tOut.Interstitial_Ad_ID);
    CheckId(report, "Reward_Ad_ID", tOut.Reward_Ad_ID);
    CheckId(report, "VideoAd_GameId", tOut.VideoAd_GameId);
    // Uses the same key function as the read above, so a message names the key as it stands in the
    // file, such as GS_ID.GS_ID_01.
    for (size_t i = 0; i < tOut.GS_ID.size(); ++i)
        CheckId(report, Member("GS_ID", GamesServiceKey(i)), tOut.GS_ID[i]);
    const std::string& log = tOut.LogFileName;
    // The name must not point to another folder, so both kinds of slash are refused on every
    // platform, along with the two directory names "." and "..".
    if (log.empty() || log == "." || log == ".." || log.find_first_of("/\\") != std::string::npos)
        report.FailValue("LogFileName", log, "must be a plain file name");
    return report.Result();
}

// Copies field by field from mStats without checking anything again. Entry i of tFlightStats
// receives the values of FlightStats[i], so the components must come in the order of the types.
void GameData::Fill(StatData& tStatData,
                    const std::array<FlightStat*, kFlightTypeCount>& tFlightStats) const {
    const StatValues& s = mStats;
    tStatData.MapSize_X = s.MapSize_X;
    tStatData.MapSize_Y = s.MapSize_Y;
    tStatData.Continue_Contain_EXPRate = s.Continue_Contain_EXPRate;
    tStatData.BulletSpeed = s.BulletSpeed;
    tStatData.FlightTurnSpeed = s.FlightTurnSpeed;
    // Stores the pointers themselves, null ones included; the values behind them are written in
    // the loop below.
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
        // A type without a component is skipped and the others are still filled.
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

// A field added to SettingValues needs a line here as well, or the component keeps its own
// default.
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

// Needs a successful Load before it; on a fresh GameData the components would be filled with the
// zeros and empty texts of the structs.
StatData* GameData::CreateDataObjects(eng::Scene& tScene, eng::SceneObject* tParent) const {
    eng::SceneObject* root = tScene.CreateObject("GameData", tParent);
    StatData* statData = root->AddComponent<StatData>();
    Settings* settings = root->AddComponent<Settings>();
    std::array<FlightStat*, kFlightTypeCount> tables{};
    for (size_t i = 0; i < tables.size(); ++i) {
        eng::SceneObject* holder =
            tScene.CreateObject(std::string("FlightStat_") + kFlightTypes[i].suffix, root);
        // Table i takes its name from kFlightTypes[i] and its values from FlightStats[i], so both
        // must use the same order.
        tables[i] = holder->AddComponent<FlightStat>();
    }
    // Runs after the loop, because Fill writes through the pointers collected there.
    Fill(*statData, tables);
    Fill(*settings);
    return statData;
}
