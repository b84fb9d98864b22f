// The start-up data files: the shipped ones load and keep the game's rules; a broken stats file
// gives one line naming the file, the field and the rule.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sys/stat.h>

#include "engine/core/Scene.hpp"
#include "game/core/FlightStat.hpp"
#include "game/core/GameData.hpp"
#include "game/core/Settings.hpp"
#include "game/core/StatData.hpp"
#include "support/TestAssets.hpp"

namespace {

using nlohmann::json;

// The tests' fixed stat table: the broken-file cases quote its values.
json FixedStats() {
    // The file is read anew on each call, so a case can damage its copy without affecting the next
    // one.
    std::ifstream in(TestAssetDir() + "/stats.json");
    std::stringstream text;
    text << in.rdbuf();
    return json::parse(text.str());
}

// 0, 100, 200, ... 4400: valid thresholds whose values a case can quote.
json EvenThresholds() {
    // Starts as an explicit array of numbers; the last of the 45 entries is 44 * 100 = 4400.
    json t = json::array();
    for (int i = 0; i < 45; ++i) t.push_back(i * 100);
    return t;
}

// Runs the stats parser on text in memory. The path is only the label that opens the message, no
// file of that name is read here, and an empty result means the text was accepted. The parsed
// values are dropped.
std::optional<std::string> Parse(const std::string& tText) {
    GameData::StatValues values;
    return GameData::ParseStats(tText, "assets/stats.json", values);
}

// Follows the shipped data from disk into the game: Load fills the plain values, CreateDataObjects
// builds the components in a scene, and the components are then compared with the values they came
// from.
TEST(GameData, ShippedAssetsLoadAndFillTheComponents) {
    GameData data;
    const auto error = data.Load();
    // The message is dereferenced only when the assertion fails, which is exactly when there is
    // one.
    ASSERT_FALSE(error) << *error;

    eng::Scene scene;
    StatData* stats = data.CreateDataObjects(scene);
    ASSERT_EQ(StatData::instance(), stats);
    EXPECT_GE(stats->MapSize_X, 300);
    EXPECT_EQ(stats->Continue_Contain_EXPRate, 70);
    EXPECT_EQ(stats->LevelUp_EXP[44], data.mStats.LevelUp_EXP[44]);
    for (int type = 0; type < kFlightTypeCount; ++type) {
        const FlightStat* table = stats->FlightStats[static_cast<size_t>(type)];
        ASSERT_NE(table, nullptr);
        EXPECT_EQ(table->MaxHP[7], data.mStats.FlightStats[static_cast<size_t>(type)].MaxHP[7]);
        EXPECT_EQ(table->UP_SpecialRegen[3],
                  data.mStats.FlightStats[static_cast<size_t>(type)].UP_SpecialRegen[3]);
    }
    // The six tables are distinct components, one per aircraft type.
    EXPECT_NE(stats->FlightStats[0], stats->FlightStats[5]);
    // Distinct pointers could still hold the same numbers; differing damage shows that the first
    // two tables were filled from different entries.
    EXPECT_NE(stats->FlightStats[0]->MissileDamage, stats->FlightStats[1]->MissileDamage);

    Settings* settings = Settings::instance();
    ASSERT_NE(settings, nullptr);
    // Ids are numbered from 1, so number 33 reads index 32. Number 34 is past the end and gives an
    // empty text rather than a read outside the list.
    EXPECT_EQ(settings->GamesServiceId(33), data.mSettings.GS_ID[32]);
    EXPECT_FALSE(settings->GamesServiceId(1).empty());
    EXPECT_TRUE(settings->GamesServiceId(34).empty());
    EXPECT_EQ(settings->LogFileName, data.mSettings.LogFileName);
    // The scene ends with this test, so the remembered instances are cleared and a later lookup
    // starts afresh.
    StatData::ResetStatics();
    Settings::ResetStatics();
}

TEST(GameData, MissingFileNamesThePath) {
    GameData data;
    const auto error = data.Load("/nonexistent-vantor-assets");
    ASSERT_TRUE(error);
    // Finding the text at position 0 checks the beginning only; the reason that follows is left
    // open.
    EXPECT_EQ(error->rfind("/nonexistent-vantor-assets/stats.json: cannot be read", 0), 0u) << *error;
}

// One way to damage the stat table and the complete message it must produce. The changes are plain
// function pointers, so the lambdas in the table cannot capture anything. The name also becomes
// part of the test's name.
struct BrokenStats {
    const char* name;
    void (*breakIt)(json&);
    const char* message;
};

const BrokenStats kBrokenStats[] = {
    {"MissingField", [](json& j) { j["FlightStats"][2].erase("MissileRegen"); },
     "assets/stats.json: FlightStats[2].MissileRegen: missing"},
    {"MissingTopField", [](json& j) { j.erase("LevelUp_EXP"); }, "assets/stats.json: LevelUp_EXP: missing"},
    {"ShortCurve", [](json& j) { j["FlightStats"][4]["MaxHP"].erase(7); },
     "assets/stats.json: FlightStats[4].MaxHP: must have 8 entries, found 7"},
    {"TooManyAircraftTypes", [](json& j) { j["FlightStats"].push_back(j["FlightStats"][0]); },
     "assets/stats.json: FlightStats: must have 6 entries, found 7"},
    {"ShortThresholds", [](json& j) { j["LevelUp_EXP"].erase(44); },
     "assets/stats.json: LevelUp_EXP: must have 45 entries, found 44"},
    {"SmallMap", [](json& j) { j["MapSize_X"] = 100; },
     "assets/stats.json: MapSize_X = 100: must be between 300 and 4000"},
    {"SmallMapY", [](json& j) { j["MapSize_Y"] = 299.5; },
     "assets/stats.json: MapSize_Y = 299.5: must be between 300 and 4000"},
    {"ContinueRate", [](json& j) { j["Continue_Contain_EXPRate"] = 80; },
     "assets/stats.json: Continue_Contain_EXPRate = 80: must be 70, as the continue question promises 70%"},
    {"FirstThresholdNotZero", [](json& j) { j["LevelUp_EXP"][0] = 5; },
     "assets/stats.json: LevelUp_EXP[0] = 5: must be 0"},
    {"EqualThresholds",
     [](json& j) {
         // The whole list is replaced so that the neighbour quoted in the message is known: entry
         // 11 is 1100.
         j["LevelUp_EXP"] = EvenThresholds();
         // Entry 12 was 1200 and now equals entry 11. Thresholds must rise strictly, so a tie is
         // refused too.
         j["LevelUp_EXP"][12] = 1100;
     },
     "assets/stats.json: LevelUp_EXP[12] = 1100: must be greater than LevelUp_EXP[11] (1100)"},
    {"FallingThreshold",
     [](json& j) {
         j["LevelUp_EXP"] = EvenThresholds();
         // The last entry drops from 4400 to 1, below the 4300 before it, so the comparison has to
         // reach the end of the list.
         j["LevelUp_EXP"][44] = 1;
     },
     "assets/stats.json: LevelUp_EXP[44] = 1: must be greater than LevelUp_EXP[43] (4300)"},
    {"FireFactorEatenByBonus",
     [](json& j) {
         // Both curves are legal by themselves. The trouble is in the pair: the smallest factor
         // minus the largest bonus is 0.5 - 0.5 = 0, while the other factors leave at least 1 -
         // 0.5 = 0.5.
         j["FlightStats"][2]["MissileRegen"] = {1, 1, 1, 1, 1, 1, 1, 0.5};
         j["FlightStats"][2]["UP_MissileRegen"] = {0, 0.1, 0.2, 0.5};
     },
     "assets/stats.json: FlightStats[2].MissileRegen[7] = 0.5: minus UP_MissileRegen[3] (0.5) must stay "
     "greater "
     "than 0, or the aircraft cannot fire"},
    {"CriticalOver100", [](json& j) { j["FlightStats"][1]["Critical"][3] = 101; },
     "assets/stats.json: FlightStats[1].Critical[3] = 101: must be between 0 and 100"},
    {"CriticalWithBonusOver100",
     [](json& j) {
         // Only the last pair breaks the limit: 95 + 10 = 105, whereas 95 + 2 = 97 would pass. The
         // rule therefore has to cover combinations of level and bonus, not just single entries.
         j["FlightStats"][1]["Critical"] = {0, 0, 0, 0, 0, 0, 0, 95};
         j["FlightStats"][1]["UP_Critical"] = {0, 1, 2, 10};
     },
     "assets/stats.json: FlightStats[1].Critical[7] = 95: plus UP_Critical[3] (10) must stay between 0 and "
     "100"},
    {"SkillCoolDownEatenByBonus", [](json& j) { j["FlightStats"][4]["UP_SpecialRegen"][3] = -100; },
     "assets/stats.json: FlightStats[4].SpecialRegen[0] = 8: plus UP_SpecialRegen[3] (-100) must stay "
     "between 0.5 and 3600"},
    {"ZeroSpeed", [](json& j) { j["Flight_BaseMoveSpeed"] = 0; },
     "assets/stats.json: Flight_BaseMoveSpeed = 0: must be between 0.1 and 200"},
    {"ZeroTargetHP", [](json& j) { j["Object_MaxHP"][4] = 0; },
     "assets/stats.json: Object_MaxHP[4] = 0: must be between 1 and 1000000"},
    {"NegativeCount", [](json& j) { j["Object_MaxCount"][0] = -1; },
     "assets/stats.json: Object_MaxCount[0] = -1: must be between 0 and 1000"},
    {"ZeroCoolDown", [](json& j) { j["Flight_BaseAttackCoolTime"] = 0; },
     "assets/stats.json: Flight_BaseAttackCoolTime = 0: must be between 0.05 and 60"},
    {"TextForNumber", [](json& j) { j["BulletSpeed"] = "fast"; },
     "assets/stats.json: BulletSpeed: must be a number, found string"},
    {"FractionForWholeNumber", [](json& j) { j["FlightStats"][0]["MaxHP"][3] = 1.5; },
     "assets/stats.json: FlightStats[0].MaxHP[3]: must be a whole number, found 1.5"},
    {"ObjectForList", [](json& j) { j["Object_Exp"] = json::object(); },
     "assets/stats.json: Object_Exp: must be a list of 5 entries, found object"},
    {"MisspeltField", [](json& j) { j["MapSize_Z"] = 300; }, "assets/stats.json: MapSize_Z: unknown field"},
    {"NotAnObject", [](json& j) { j = json::array(); },
     "assets/stats.json: must hold one JSON object, found array"},
    // Values that parse but would break the battle.
    {"FloatOverflowsToInfinity", [](json& j) { j["BulletSpeed"] = 1e39; },
     "assets/stats.json: BulletSpeed: must be a finite number within float range, found 1e+39"},
    {"TinyCoolTime", [](json& j) { j["Flight_BaseAttackCoolTime"] = 1e-30; },
     "assets/stats.json: Flight_BaseAttackCoolTime = 1e-30: must be between 0.05 and 60"},
    {"CoolTimeTooShortWithTheFactor", [](json& j) { j["FlightStats"][2]["MissileRegen"][7] = 0.15; },
     "assets/stats.json: FlightStats[2].MissileRegen[7] = 0.15: minus UP_MissileRegen[2] (0.06) times "
     "Flight_BaseAttackCoolTime (0.5) must give an attack cool-down of at least 0.05 s"},
    {"HugeMap", [](json& j) { j["MapSize_X"] = 1e7; },
     "assets/stats.json: MapSize_X = 1e+07: must be between 300 and 4000"},
    {"ImmortalHitPoints", [](json& j) { j["FlightStats"][0]["MaxHP"][7] = 2000000000; },
     "assets/stats.json: FlightStats[0].MaxHP[7] = 2000000000: must be between 1 and 1000000"},
    {"HitPointsPlusBonusWrap",
     [](json& j) {
         // This is the largest 32-bit int, so adding the bonus of 1 would overflow. The expected
         // message is the plain range rule, which must be reported for the value alone before a
         // sum with the bonus matters.
         j["FlightStats"][3]["MaxHP"][0] = 2147483647;
         j["FlightStats"][3]["UP_MaxHP"] = {0, 1, 2, 3};
     },
     "assets/stats.json: FlightStats[3].MaxHP[0] = 2147483647: must be between 1 and 1000000"},
    {"BonusTakesHitPointsBelowOne", [](json& j) { j["FlightStats"][3]["UP_MaxHP"][2] = -2147483647; },
     "assets/stats.json: FlightStats[3].MaxHP[0] = 220: plus UP_MaxHP[2] (-2147483647) must stay between 1 "
     "and 1000000"},
    {"LaserShorterThanItsChargeUp", [](json& j) { j["FlightStats"][1]["SpecialShot_Time"][2] = 0.3; },
     "assets/stats.json: FlightStats[1].SpecialShot_Time[2] = 0.3: must be at least 0.6 s, the laser's "
     "charge-up, or the laser never fires"},
    {"HugeThreshold", [](json& j) { j["LevelUp_EXP"][44] = 2000000000; },
     "assets/stats.json: LevelUp_EXP[44] = 2000000000: must be between 0 and 1000000000"},
    {"MisspeltFieldOnTwoLines", [](json& j) { j["Map\nSize"] = 300; },
     "assets/stats.json: Map\\nSize: unknown field"},
};

// Carries no state of its own; each row of the table runs as a separate test, so one failure does
// not hide the others.
class BrokenStatsFile : public testing::TestWithParam<BrokenStats> {};

// Damages a fresh copy of the table, turns it back into text and parses that, so the rules are
// tested through the same entry point that file contents take.
TEST_P(BrokenStatsFile, GivesOneLineWithFileFieldAndRule) {
    const BrokenStats& c = GetParam();
    json stats = FixedStats();
    c.breakIt(stats);
    const auto error = Parse(stats.dump(2));
    // Must be fatal, because the next line reads the message and an empty optional has none.
    ASSERT_TRUE(error) << "accepted";
    // The whole text is compared, so a second complaint or an added line break would fail as well.
    EXPECT_EQ(*error, c.message);
}

INSTANTIATE_TEST_SUITE_P(GameData, BrokenStatsFile, testing::ValuesIn(kBrokenStats),
                         [](const testing::TestParamInfo<BrokenStats>& i) {
                             // The test framework needs unique names made of letters, digits or
                             // underscores here; the row's name then identifies the failing case.
                             return std::string(i.param.name);
                         });

TEST(GameData, NotJsonNamesTheParserPosition) {
    const auto error = Parse("{\n  \"MapSize_X\": 300,\n  \"MapSize_Y\": ,\n}");
    ASSERT_TRUE(error);
    EXPECT_EQ(error->rfind("assets/stats.json: not valid JSON: parse error at line 3, column 16", 0), 0u)
        << *error;
    // An empty file is reported as invalid JSON too, not as a table with missing fields.
    const auto empty = Parse("");
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->rfind("assets/stats.json: not valid JSON: ", 0), 0u) << *empty;
}

TEST(GameData, AFieldStatedTwiceIsRefusedWhereverItIs) {
    // Both values are within the allowed range and the other fields are absent, yet the message
    // must name the repetition. The check for repeated fields therefore comes before the one for
    // missing fields.
    const auto top = Parse(R"({"MapSize_X": 300, "MapSize_X": 4000})");
    ASSERT_TRUE(top);
    EXPECT_EQ(*top, "assets/stats.json: MapSize_X: stated twice; a field may appear once");
    json stats = FixedStats();
    // The compact form puts no space around the colon, which the search text below relies on.
    std::string text = stats.dump();
    // The opening quote belongs to the search text: it keeps UP_MaxHP and Object_MaxHP from
    // matching.
    const std::string hp = "\"MaxHP\":";
    // The third aircraft's table gets a second MaxHP; the parser alone would keep the last.
    size_t at = 0;
    // Searching from at + 1 steps past the previous match, so the third round stops at the table
    // with index 2.
    for (int n = 0; n < 3; ++n) at = text.find(hp, at + 1);
    // The extra list goes in front of the original, inside the same object. Its eight ones are
    // legal hit points, so the repetition is what gets refused.
    text.insert(at, hp + "[1,1,1,1,1,1,1,1],");
    const auto nested = Parse(text);
    ASSERT_TRUE(nested);
    EXPECT_EQ(*nested, "assets/stats.json: FlightStats[2].MaxHP: stated twice; a field may appear once");
}

TEST(GameData, ASpecialOrHugeFileInTheDataFolderIsRefusedWithOneLine) {
    namespace fs = std::filesystem;
    // mkdtemp writes the generated name over the X characters, so this must be a writable array
    // and not a pointer to a literal.
    char pattern[] = "/tmp/vantor-assets-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const fs::path dir = pattern;
    // Opening a pipe for reading normally waits for a writer, and here none ever comes. Load has
    // to notice the kind of file instead of simply opening and reading it.
    ASSERT_EQ(mkfifo((dir / "stats.json").c_str(), 0644), 0);
    GameData data;
    auto error = data.Load(dir.string());
    ASSERT_TRUE(error) << "a named pipe must not hang start-up";
    EXPECT_EQ(*error,
              (dir / "stats.json").string() + ": cannot be read: it is a named pipe, not a regular file");
    // The pipe has to go first: opening it for writing below would wait for a reader.
    fs::remove(dir / "stats.json");
    // One byte over the limit, 1048577 spaces. The unnamed stream closes at the end of the
    // statement, so the full size is on disk before Load looks at it.
    std::ofstream(dir / "stats.json") << std::string(GameData::kMaxFileBytes + 1, ' ');
    error = data.Load(dir.string());
    ASSERT_TRUE(error);
    EXPECT_EQ(*error, (dir / "stats.json").string() + ": cannot be read: it is larger than 1048576 bytes");
    fs::remove_all(dir);
}

// Puts values exactly on their limits and expects them to pass, the counterpart to the table of
// broken files: a limit moved inward by mistake would show up here.
TEST(GameData, NotesAreIgnoredAndTheRulesAcceptTheEdges) {
    json stats = FixedStats();
    // Names that begin with an underscore are notes, accepted both at the top and inside an
    // aircraft table, whatever they hold. Other unknown names are errors, as the MisspeltField row
    // shows.
    stats["_anything"] = {1, 2, 3};
    stats["FlightStats"][3]["_comment"] = "tough";
    stats["MapSize_X"] = 300;
    stats["FlightStats"][0]["Critical"][7] = 100;
    // The bonuses are cleared because the limit applies to the sum: 100 + 0 stays at 100, while a
    // bonus of 1 would exceed it.
    stats["FlightStats"][0]["UP_Critical"] = {0, 0, 0, 0};
    // A target kind may be absent from the world altogether, and targets may stand still; zero is
    // valid for both.
    stats["Object_MaxCount"][4] = 0;
    stats["Object_MoveSpeed"] = {0, 0, 0, 0, 0};
    GameData::StatValues values;
    const auto error = GameData::ParseStats(stats.dump(), "assets/stats.json", values);
    EXPECT_FALSE(error) << *error;
    EXPECT_EQ(values.FlightStats[0].Critical[7], 100);
    // The last table was left alone, so this shows that an untouched entry still arrives in its
    // own place beside the edited ones.
    EXPECT_FLOAT_EQ(values.FlightStats[5].MissileRegen[0],
                    stats["FlightStats"][5]["MissileRegen"][0].get<float>());
}

// What the battle needs from the shipped numbers beyond the hard rules.
TEST(GameData, ShippedStatsPlayWell) {
    // Uses the shipped file and not the fixed test table, so a change to the game's balance is
    // judged here.
    GameData data;
    ASSERT_FALSE(data.Load());
    const GameData::StatValues& s = data.mStats;
    // A strong player reaches grade 1 within minutes; level 45 asks for a long game.
    EXPECT_LE(s.LevelUp_EXP[14], 2000);
    // Index 14 is the threshold of level 15 and index 44 that of level 45. If the first were 2000,
    // the second would have to be at least 60000.
    EXPECT_GE(s.LevelUp_EXP[44], 30 * s.LevelUp_EXP[14]);
    for (const auto& t : s.FlightStats)
        for (size_t k = 1; k < 8; ++k) {
            // Steps must be strictly better, since a point spent on an equal value would buy
            // nothing.
            EXPECT_GT(t.MissileDamage[k], t.MissileDamage[k - 1]);
            EXPECT_GT(t.MaxHP[k], t.MaxHP[k - 1]);
            EXPECT_LT(t.MissileRegen[k], t.MissileRegen[k - 1]); // lower factor fires faster
            EXPECT_GT(t.MoveSpeed[k], t.MoveSpeed[k - 1]);
            // Like the fire factor, this improves by falling: a smaller value means a shorter wait
            // for the skill.
            EXPECT_LT(t.SpecialRegen[k], t.SpecialRegen[k - 1]);
        }
    // Targets run from weak and common (triangle) to strong and rare (circle).
    for (size_t i = 1; i < 5; ++i) {
        EXPECT_GT(s.Object_MaxHP[i], s.Object_MaxHP[i - 1]);
        EXPECT_GT(s.Object_Exp[i], s.Object_Exp[i - 1]);
        // Counts run the other way from hit points and experience: the stronger the target, the
        // fewer of it may exist.
        EXPECT_LT(s.Object_MaxCount[i], s.Object_MaxCount[i - 1]);
    }
    // Characters: Shield is the toughest, Dash the fastest, Boom the slowest, Lazer hits hardest per shot.
    const auto& f = s.FlightStats;
    for (size_t c = 0; c < 6; ++c) {
        // The first half of the condition exempts the type itself, which could never be strictly
        // above its own value. Only the starting values, index 0, are compared, so upgrades may
        // change the order later.
        EXPECT_TRUE(c == 3 || f[3].MaxHP[0] > f[c].MaxHP[0]) << c;
        EXPECT_TRUE(c == 4 || f[4].MoveSpeed[0] > f[c].MoveSpeed[0]) << c;
        EXPECT_TRUE(c == 5 || f[5].MoveSpeed[0] < f[c].MoveSpeed[0]) << c;
        EXPECT_TRUE(c == 1 || f[1].MissileDamage[0] > f[c].MissileDamage[0]) << c;
    }
}

// The counterpart of BrokenStats for the settings file. The message is a std::string because one
// row builds its text by joining pieces.
struct BrokenSettings {
    const char* name;
    void (*breakIt)(json&);
    std::string message;
};

// Messages show control characters escaped and cut a long text to 60 characters followed by three
// dots. The text with the zero byte is given its length, 6, since building it from the literal
// alone would stop at that byte. HugeText is 10 MiB in a single field, so the message must stay
// short however large the input.
const BrokenSettings kBrokenSettings[] = {
    {"MissingId", [](json& j) { j["GS_ID"].erase("GS_ID_17"); },
     "assets/settings.json: GS_ID.GS_ID_17: missing"},
    {"EmptyAdUnit", [](json& j) { j["Reward_Ad_ID"] = ""; },
     "assets/settings.json: Reward_Ad_ID: must not be empty"},
    {"NotALink", [](json& j) { j["GameStoreLink"] = "file:///etc/passwd"; },
     "assets/settings.json: GameStoreLink = \"file:///etc/passwd\": must be an https:// or market:// link "
     "without "
     "spaces"},
    {"LogPath", [](json& j) { j["LogFileName"] = "../vantor.log"; },
     "assets/settings.json: LogFileName = \"../vantor.log\": must be a plain file name"},
    {"TestModeText", [](json& j) { j["VideoAd_TestMode"] = "yes"; },
     "assets/settings.json: VideoAd_TestMode: must be true or false, found string"},
    // Texts are one bounded line: the message that quotes them stays one line too.
    {"NulInAText", [](json& j) { j["App_ID"] = std::string("app\0id", 6); },
     "assets/settings.json: App_ID = \"app\\u0000id\": must be a text of at most 512 bytes on one line, "
     "without control characters"},
    {"NewlineInAText", [](json& j) { j["GS_ID"]["GS_ID_03"] = "line one\nline two"; },
     "assets/settings.json: GS_ID.GS_ID_03 = \"line one\\nline two\": must be a text of at most 512 bytes on "
     "one line, without control characters"},
    {"HugeText", [](json& j) { j["Reward_Ad_ID"] = std::string(10 << 20, 'x'); },
     "assets/settings.json: Reward_Ad_ID = \"" + std::string(60, 'x') +
         "...\": must be a text of at most 512 bytes on one line, without control characters"},
};

// A separate fixture type because the parameter type differs; the rows are again independent
// tests.
class BrokenSettingsFile : public testing::TestWithParam<BrokenSettings> {};

TEST_P(BrokenSettingsFile, GivesOneLineWithFileFieldAndRule) {
    // The settings are read and parsed for each row, so a damaged id or link does not carry over
    // to the next.
    std::ifstream in(TestAssetDir() + "/settings.json");
    std::stringstream text;
    text << in.rdbuf();
    json settings = json::parse(text.str());
    GetParam().breakIt(settings);
    GameData::SettingValues values;
    // Parses the text directly, without Load, so the size limit on files does not come first and
    // the huge text reaches the rule for single fields.
    const auto error = GameData::ParseSettings(settings.dump(), "assets/settings.json", values);
    ASSERT_TRUE(error) << "accepted";
    EXPECT_EQ(*error, GetParam().message);
}

INSTANTIATE_TEST_SUITE_P(GameData, BrokenSettingsFile, testing::ValuesIn(kBrokenSettings),
                         [](const testing::TestParamInfo<BrokenSettings>& i) {
                             // Names the test after the row, as for the stats table, so these
                             // names must be unique too.
                             return std::string(i.param.name);
                         });

} // namespace
