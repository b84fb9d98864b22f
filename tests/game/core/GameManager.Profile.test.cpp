// The saved profile as the game reads and writes it: the defaults of a first start, every key
// through a save and a new start on the same profile folder, values a damaged file may hold, a
// save cut short at each step, and nicknames that must never break the file.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <limits>
#include <vector>

#include "engine/storage/FilePreferenceBackend.hpp"
#include "game/core/FreeCoinTimerManager.hpp"
#include "game/support/GameFixture.hpp"
#include "game/support/ProfileFiles.hpp"
#include "support/WarningLines.hpp"

namespace {
namespace fs = std::filesystem;

using namespace profile;

// Starts games either on a real profile file in a scratch folder or on a store in memory, and
// gathers the warnings logged meanwhile in lines. GameManager keeps the profile in statics that
// outlive the world, so a test calls ResetStatics before a new start that has to prove what was
// loaded.
class ProfileTest : public GameFixture, protected WarningLines {
protected:
    // Starts the game on the profile folder, as the desktop game does.
    void StartOnFolder() {
        auto backend = std::make_unique<eng::FilePreferenceBackend>(folder.string());
        // The path has to be asked for before the backend is moved into Build, which leaves this
        // pointer null.
        file = backend->path();
        Build({}, std::move(backend));
    }
    // Quits as the player would: the full save, then the store reaches the file.
    void Quit() {
        // The quit handler needs the live manager, so it runs before the world is torn down.
        GameManager::instance()->OnApplicationQuit();
        world.reset();
    }
    // Starts on the given values without touching the folder. FileBackend() must not be used after
    // this.
    void StartOver(eng::PreferenceMap stored) {
        Build({}, std::make_unique<eng::MemoryPreferenceBackend>(std::move(stored)));
    }
    eng::PreferenceStore& Store() { return eng::PreferenceStore::Default(); }
    // The cast throws std::bad_cast if the current store is not backed by a file, so call this
    // only after StartOnFolder.
    eng::FilePreferenceBackend& FileBackend() {
        return dynamic_cast<eng::FilePreferenceBackend&>(Store().backend());
    }
    // Lists the damaged profiles that were set aside, known by their name. The list is complete
    // before it is returned, so a caller may delete the files while walking over it.
    std::vector<fs::path> KeptAside() {
        std::vector<fs::path> out;
        for (auto& e : fs::directory_iterator(folder))
            if (e.path().filename().string().find(".corrupt-") != std::string::npos) out.push_back(e.path());
        return out;
    }

    // Declared before folder, which refers into it: members are initialised in the order of
    // declaration.
    ScratchFolder scratch;
    const fs::path& folder = scratch.path();
    // Path of the profile file, empty until StartOnFolder sets it.
    std::string file;
};

TEST_F(ProfileTest, AFirstStartWritesEveryKeyWithItsDefault) {
    StartOnFolder();
    EXPECT_EQ(GameManager::mUser_Coin, 250);
    EXPECT_TRUE(GameManager::mIsSound_On);
    EXPECT_FALSE(GameManager::mIsControl_Right);
    EXPECT_TRUE(GameManager::mIsMiniMap_On);
    EXPECT_EQ(GameManager::mIsReadyFreeCoin, 1);
    // A first start gives rank 25 and a later one 0, so the rank also tells how the First key was
    // read.
    EXPECT_EQ(GameManager::mMyRanking, 25);
    // Types 0, 4 and 5 are open from the start.
    const bool open[kFlightTypeCount] = {true, false, false, false, true, true};
    for (int t = 0; t < kFlightTypeCount; ++t) EXPECT_EQ(GameManager::mUser_FlightOpen[t], open[t]) << t;

    // What is on disk after the start, read by a store of its own (a second reader, told so).
    eng::PreferenceStore::Default().Save();
    // Checked before the second backend opens the folder, so nothing that one logs counts here.
    EXPECT_TRUE(lines.empty()) << lines.front();
    eng::PreferenceStore disk(std::make_unique<eng::FilePreferenceBackend>(folder.string()));
    // Option_Control is stored the other way round from the flag in the game: 1 stands for
    // mIsControl_Right being false.
    const std::pair<const char*, int> ints[] = {{"First", 1},
                                                {"UserData_Coin", 250},
                                                {"Option_Sound", 1},
                                                {"Option_Control", 1},
                                                {"Option_MiniMap", 1},
                                                {"User_BestScore", 0},
                                                {"User_BestKill", 0},
                                                {"User_TotalKill", 0},
                                                {"User_TotalScore", 0},
                                                {"User_Review", 0},
                                                {"User_ReadyFreeCoin", 1},
                                                {"UserData_FlightOpen_0", 1},
                                                {"UserData_FlightOpen_1", 0},
                                                {"UserData_FlightOpen_2", 0},
                                                {"UserData_FlightOpen_3", 0},
                                                {"UserData_FlightOpen_4", 1},
                                                {"UserData_FlightOpen_5", 1}};
    for (const auto& [key, value] : ints) {
        ASSERT_TRUE(disk.HasKey(key)) << key;
        // The fallback of -99 is no real default, so a missing or mistyped value cannot pass for a
        // stored 0.
        EXPECT_EQ(disk.GetInt(key, -99), value) << key;
    }
    EXPECT_TRUE(disk.HasKey("User_FreeCoinTimer"));
    // The time itself differs from run to run, so it only has to be readable.
    EXPECT_TRUE(WallClock::Parse(disk.GetString("User_ExitDataTime")));
    EXPECT_FALSE(disk.HasKey("LastNickName")) << "written when a game starts";
}

// Every value is set to something other than its default, so a key that is not written or not read
// shows up after the restart. The nickname has its own save call because it is not part of the
// first start's keys.
TEST_F(ProfileTest, EveryKeySurvivesAQuitAndANewStartOnTheSameFolder) {
    StartOnFolder();
    GameManager::mUser_Coin = 1234;
    GameManager::mUser_FlightOpen[2] = true;
    GameManager::mIsSound_On = false;
    GameManager::mIsControl_Right = true;
    GameManager::mIsMiniMap_On = false;
    GameManager::mUser_BestScore = 777;
    GameManager::mUser_BestKill = 9;
    GameManager::mUser_TotalKill = 31;
    GameManager::mUser_TotalScore = 4321;
    GameManager::mReviewClear = 1;
    GameManager::mUser_NickName = "하늘Eagle";
    GameManager::SaveData_LastNickName();
    GameManager::mIsReadyFreeCoin = 0;
    GameManager::mFreeCoinTimer = 500;
    // The first start had the coins ready, so the countdown is switched on by hand to make a
    // profile that is saved halfway through one.
    FreeCoinTimerManager::instance()->mIsRunTimer = true;
    Quit();

    // Otherwise the statics would still hold the values set above, and the checks would pass
    // without a file.
    GameManager::ResetStatics();
    StartOnFolder();
    EXPECT_EQ(GameManager::mUser_Coin, 1234);
    // The three types open by default, and type 2, which was opened above.
    const bool open[kFlightTypeCount] = {true, false, true, false, true, true};
    for (int t = 0; t < kFlightTypeCount; ++t) EXPECT_EQ(GameManager::mUser_FlightOpen[t], open[t]) << t;
    EXPECT_FALSE(GameManager::mIsSound_On);
    EXPECT_TRUE(GameManager::mIsControl_Right);
    EXPECT_FALSE(GameManager::mIsMiniMap_On);
    EXPECT_EQ(GameManager::mUser_BestScore, 777);
    EXPECT_EQ(GameManager::mUser_BestKill, 9);
    EXPECT_EQ(GameManager::mUser_TotalKill, 31);
    EXPECT_EQ(GameManager::mUser_TotalScore, 4321);
    EXPECT_EQ(GameManager::mReviewClear, 1);
    EXPECT_EQ(GameManager::mUser_NickName, "하늘Eagle");
    EXPECT_EQ(GameManager::mIsReadyFreeCoin, 0);
    // The countdown goes on by the clock between quit and start, so it may have lost a second or
    // two.
    EXPECT_NEAR(GameManager::mFreeCoinTimer, 500, 2.0f);
    EXPECT_EQ(Store().GetInt("First"), 1);
    EXPECT_EQ(GameManager::mMyRanking, 0) << "not a first start";
}

// A value of the wrong type gives the default, so text for coins reads as 250. Coins of the right
// type go to the nearer limit instead: -40 becomes 0 and the largest int becomes kMaxCoin. A flag
// outside its range counts as 0, except that any non-zero number opens an aircraft type.
TEST_F(ProfileTest, StoredValuesOfTheWrongTypeOrOutOfRangeReadAsDefaults) {
    struct Case {
        const char* key;
        eng::PreferenceValue stored;
        // Called after the start, since it looks at the statics that loading has filled.
        std::function<bool()> holds;
        const char* what;
    };
    const Case cases[] = {
        {"UserData_FlightOpen_0", Int(0), [] { return GameManager::mUser_FlightOpen[0]; },
         "type 0 always open"},
        {"UserData_FlightOpen_5", Int(0), [] { return GameManager::mUser_FlightOpen[5]; },
         "type 5 always open"},
        {"UserData_FlightOpen_3", Int(-7), [] { return GameManager::mUser_FlightOpen[3]; },
         "any non-zero opens"},
        {"UserData_FlightOpen_2", Text("yes"), [] { return !GameManager::mUser_FlightOpen[2]; },
         "text: closed"},
        {"UserData_Coin", Text("lots"), [] { return GameManager::mUser_Coin == 250; }, "text coins: default"},
        {"UserData_Coin", Float(9e6f), [] { return GameManager::mUser_Coin == 250; }, "float coins: default"},
        {"UserData_Coin", Int(-40), [] { return GameManager::mUser_Coin == 0; },
         "a negative wallet pays nothing"},
        {"UserData_Coin", Int(std::numeric_limits<int>::max()),
         [] { return GameManager::mUser_Coin == GameManager::kMaxCoin; }, "above the top: the top"},
        {"User_BestScore", Int(-1), [] { return GameManager::mUser_BestScore == 0; }, "negative best"},
        {"User_TotalScore", Float(6000), [] { return GameManager::mUser_TotalScore == 0; }, "float total"},
        {"User_TotalKill", Int(-3), [] { return GameManager::mUser_TotalKill == 0; }, "negative kills"},
        {"User_Review", Int(9), [] { return GameManager::mReviewClear == 0; }, "review flag out of range"},
        {"Option_Sound", Text("off"), [] { return GameManager::mIsSound_On; }, "text option: on"},
        {"Option_Control", Float(0), [] { return !GameManager::mIsControl_Right; }, "float control: left"},
        {"User_ReadyFreeCoin", Int(5), [] { return GameManager::mIsReadyFreeCoin == 0; },
         "no coins for junk"},
        {"LastNickName", Int(3), [] { return GameManager::mUser_NickName.empty(); }, "number as a name"},
        {"LastNickName", Text("Ace\n\tHigh"), [] { return GameManager::mUser_NickName == "AceHigh"; },
         "control characters dropped"},
        {"First", Text("no"), [] { return GameManager::mMyRanking == 25; }, "text First: a first start"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        lines.clear();
        // Keeps a result of the case before from satisfying this one.
        GameManager::ResetStatics();
        // A profile in the middle of a countdown, with the one value changed.
        eng::PreferenceMap stored;
        stored["First"] = Int(1);
        stored["User_ExitDataTime"] = Text(WallClock::NowText());
        stored["User_FreeCoinTimer"] = Float(600);
        // Comes last so that a case may replace one of the values above, as the one with text in
        // First does.
        stored[c.key] = c.stored;
        StartOver(std::move(stored));
        EXPECT_TRUE(c.holds());
    }
    // A wrong value is named in the log, so a damaged file can be told from a new player.
    GameManager::ResetStatics();
    StartOver({{"First", Int(1)}, {"User_BestKill", Text("many")}});
    ASSERT_FALSE(lines.empty());
    // Lines from the last case of the loop may still be there, so the newest one is checked.
    EXPECT_NE(lines.back().find("User_BestKill"), std::string::npos) << lines.back();
}

// Every case writes a damaged file, starts the game on it and quits again. The start must move the
// file aside unchanged and name its new place in the log, and the quit must write a new profile
// without touching the copy.
TEST_F(ProfileTest, ADamagedProfileIsKeptAsideLoggedAndTheGameStartsFromDefaults) {
    StartOnFolder();
    GameManager::mUser_Coin = 900;
    Quit();
    // The damaged versions are made from a profile the game wrote itself, so their sizes are
    // realistic.
    const std::string good = ReadText(file);
    const std::pair<const char*, std::string> damaged[] = {
        {"corrupt", "{\"version\": 1, \"ints\": {\"UserData_Coin\": 9"},
        {"truncated", good.substr(0, good.size() / 3)},
        {"zero-filled", std::string(good.size(), '\0')},
    };
    for (const auto& [what, bytes] : damaged) {
        SCOPED_TRACE(what);
        // Removes the copy from the case before, so that exactly one is expected below.
        for (const fs::path& p : KeptAside()) fs::remove(p);
        lines.clear();
        // The game has quit by now, so nothing writes over the damaged bytes before the next
        // start.
        WriteText(file, bytes);
        GameManager::ResetStatics();
        StartOnFolder();
        // 250 and not the 900 of the good profile: nothing is salvaged from the damaged file.
        EXPECT_EQ(GameManager::mUser_Coin, 250);
        const auto aside = KeptAside();
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(ReadText(aside[0]), bytes) << "kept byte for byte";
        ASSERT_FALSE(lines.empty());
        // The log has to give the full path, so that the player's file can be found again.
        EXPECT_NE(lines.front().find(aside[0].string()), std::string::npos) << lines.front();
        Quit();
        EXPECT_EQ(ReadText(aside[0]), bytes) << "never overwritten";
        eng::PreferenceStore disk(std::make_unique<eng::FilePreferenceBackend>(folder.string()));
        EXPECT_EQ(disk.GetInt("UserData_Coin"), 250) << "a fresh profile replaces it";
    }
}

// Coins and total score change together, 300 with 1000 and 900 with 5000, so a mix of old and new
// would show. The new profile is cut during the write, then after the write but before the rename,
// and at last goes through whole.
TEST_F(ProfileTest, ASaveCutShortAtAnyStepReloadsWholeOldOrNew) {
    StartOnFolder();
    GameManager::mUser_Coin = 300;
    GameManager::mUser_TotalScore = 1000;
    Quit();
    const std::string old = ReadText(file);

    // Cut during the write or before the sync: the temporary file holds part of the new profile.
    StartOnFolder();
    GameManager::mUser_Coin = 900;
    GameManager::mUser_TotalScore = 5000;
    // Puts the new values in the store, from which the next line makes the text that a complete
    // save would write.
    GameManager::SaveData();
    const std::string next = eng::FilePreferenceBackend::Format(Store().values());
    // The name starts like the backend's own temporary files, so the next start finds what an
    // interrupted save leaves behind. The text and the name are both taken now, because the store
    // they come from is gone a few lines on.
    const std::string tmp = FileBackend().tempPrefix() + "-cut";
    // From here on the backend stops before the rename, so the teardown cannot replace the old
    // profile with the new one.
    FileBackend().SetCrashBeforeRenameForTest(true);
    world.reset();
    eng::PreferenceStore::SetDefault(nullptr); // its last flush dies before the rename
    // Nothing written, a quarter, a half, and all but the last byte. The cast on the 0 gives the
    // list a single type, without which it would not compile.
    for (size_t cut : {size_t(0), next.size() / 4, next.size() / 2, next.size() - 1}) {
        SCOPED_TRACE(cut);
        WriteText(tmp, next.substr(0, cut));
        GameManager::ResetStatics();
        StartOnFolder();
        EXPECT_EQ(GameManager::mUser_Coin, 300);
        EXPECT_EQ(GameManager::mUser_TotalScore, 1000);
        // A leftover temporary file is no damaged profile, so nothing is set aside.
        EXPECT_TRUE(KeptAside().empty());
        // Ends the game without the quit handler, so no full save is asked for between the cuts.
        world.reset();
    }
    // Cut after the sync, before the rename: the old file is still the profile.
    GameManager::ResetStatics();
    StartOnFolder();
    GameManager::mUser_Coin = 900;
    // Has to be set again, because the start above made a new backend.
    FileBackend().SetCrashBeforeRenameForTest(true);
    Quit();
    // Byte for byte but the exit time, which every start writes anew and may have ticked on a second.
    const auto withoutExitTime = [](const std::string& text) {
        // Parsing throws on text that is not whole JSON, so this also proves that the file was not
        // cut.
        auto j = nlohmann::json::parse(text);
        j["strings"].erase("User_ExitDataTime");
        return j;
    };
    EXPECT_EQ(withoutExitTime(ReadText(file)), withoutExitTime(old));
    GameManager::ResetStatics();
    StartOnFolder();
    EXPECT_EQ(GameManager::mUser_Coin, 300);
    // After the rename: the new one.
    GameManager::mUser_Coin = 900;
    // This backend was made by the start above and has no crash set, so the rename goes through.
    Quit();
    GameManager::ResetStatics();
    StartOnFolder();
    EXPECT_EQ(GameManager::mUser_Coin, 900);
    EXPECT_TRUE(KeptAside().empty());
}

// Cleaning keeps at most 24 characters, counted as letters and not as bytes: 24 Korean letters
// take 72 bytes in UTF-8 and still fit. Broken bytes and control characters are dropped, and
// spaces go only from the ends. Quotes and braces stay, so writing the file has to escape them.
TEST_F(ProfileTest, NicknamesAreBoundedValidAndNeverBreakTheFile) {
    struct Case {
        const char* what;
        std::string typed;
        std::string kept;
    };
    // In the broken name, C3 announces a two-byte letter but the bracket after it cannot be its
    // second byte. Only C3 is dropped and the bracket stays.
    const Case cases[] = {
        {"Korean", "하늘을나는독수리", "하늘을나는독수리"},
        {"English", "TigerEagle", "TigerEagle"},
        {"too long", "ABCDEFGHIJKLMNOPQRSTUVWXYZ", "ABCDEFGHIJKLMNOPQRSTUVWX"},
        {"too long in Korean", "가나다라마바사아자차카타파하가나다라마바사아자차카",
         "가나다라마바사아자차카타파하가나다라마바사아자차"},
        {"broken bytes dropped", std::string("Ace\xFF\xC3(Pilot"), "Ace(Pilot"},
        {"a cut Korean letter", std::string("하늘\xEB\x8F"), "하늘"},
        {"line breaks and tabs", "Red\nBaron\t", "RedBaron"},
        {"outer spaces", "  Sky Fox  ", "Sky Fox"},
        {"quotes and braces", "\"},{\"x\":1", "\"},{\"x\":1"},
        {"nothing left", "\x01\x02 ", ""},
    };
    StartOnFolder();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(GameManager::CleanNickName(c.typed), c.kept);
    }
    // The nastiest of them round-trips through the file and leaves it readable.
    GameManager::mUser_NickName = "\"},{\"x\":1\\하늘";
    // The name was set directly, without cleaning, so the file format alone has to cope with the
    // quotes, braces and backslash.
    GameManager::SaveData_LastNickName();
    Quit();
    GameManager::ResetStatics();
    StartOnFolder();
    // Had a quote ended the string early, the file would not parse, the start would set it aside
    // and the name would be lost.
    EXPECT_EQ(GameManager::mUser_NickName, "\"},{\"x\":1\\하늘");
    EXPECT_TRUE(KeptAside().empty());
    EXPECT_TRUE(lines.empty()) << lines.front();
}

} // namespace
