/*
 * Drives a PreferenceStore over a FilePreferenceBackend in a real temporary folder and checks both
 * the values read back and the files left on disk. Most tests write or damage profile.json, open a
 * store as a new run would, then look at the values, the logged lines and the kept-aside or
 * temporary files. The first store open on a folder holds its lock and later ones are read only,
 * so the order in which stores are closed and opened matters throughout. The last test needs no
 * store and checks how the folder is chosen from the environment.
 */
#include "engine/storage/FilePreferenceBackend.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <vector>

#include <nlohmann/json.hpp>

#include <sys/stat.h>

#include "engine/core/Log.hpp"
#include "engine/storage/PreferenceStore.hpp"
#include "support/WarningLines.hpp"

namespace eng {
namespace {
namespace fs = std::filesystem;

std::string ReadText(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void WriteText(const fs::path& p, const std::string& text) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << text;
}

// rfind with position 0 can match only at the start, so this is a starts-with test. Directory
// order is unspecified, hence the sort.
std::vector<fs::path> WithPrefix(const fs::path& folder, const std::string& prefix) {
    std::vector<fs::path> out;
    for (auto& e : fs::directory_iterator(folder))
        if (e.path().filename().string().rfind(prefix, 0) == 0) out.push_back(e.path());
    std::sort(out.begin(), out.end());
    return out;
}

// Sorted by name, so a plain name comes before the same name with "-2" added.
std::vector<fs::path> KeptAside(const fs::path& folder) {
    std::vector<fs::path> out;
    for (auto& e : fs::directory_iterator(folder))
        if (e.path().filename().string().rfind("profile.json.corrupt-", 0) == 0) out.push_back(e.path());
    std::sort(out.begin(), out.end());
    return out;
}

// Gives each test a folder of its own and, through WarningLines, the logged lines that the tests
// count and search. A test that provokes a warning on purpose clears lines before it counts again.
struct FileStoreFixture : testing::Test, WarningLines {
    fs::path folder;

    void SetUp() override {
        // mkdtemp replaces the X's in place, so this must be a writable array and not a pointer to
        // a literal. The profile sits one level below the new folder, so it does not exist yet and
        // the backend has to make it.
        char pattern[] = "/tmp/vantor-store-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder = fs::path(pattern) / "profile";
    }
    // Removes the mkdtemp folder itself, not just the profile inside it.
    void TearDown() override { fs::remove_all(folder.parent_path()); }
    fs::path file() const { return folder / "profile.json"; }

    // A store over a fresh backend, as a new run would make one; `backend` sees the test hooks.
    std::unique_ptr<PreferenceStore> Open(FilePreferenceBackend** backend = nullptr, std::time_t clock = 0) {
        auto b = std::make_unique<FilePreferenceBackend>(folder.string());
        // A clock of 0 means no fixed clock, so the backend keeps its own.
        if (clock) b->SetClockForTest([clock] { return clock; });
        // The store takes ownership below, so this pointer is good only while that store lives.
        if (backend) *backend = b.get();
        return std::make_unique<PreferenceStore>(std::move(b));
    }
};

TEST_F(FileStoreFixture, ValuesSurviveARestartWithTheirTypes) {
    auto store = Open();
    EXPECT_TRUE(fs::is_directory(folder)) << "a missing folder is made";
    store->SetInt("UserData_Coin", 1234);
    store->SetInt("Negative", -5);
    store->SetFloat("EffectVolume", 0.1f);
    store->SetFloat("BGMVolume", 1.0f);
    store->SetString("LastNickName", "Swift \"Falcon\" 매");
    store->FlushIfDirty();

    const auto json = nlohmann::json::parse(ReadText(file()));
    EXPECT_EQ(json["version"], FilePreferenceBackend::kVersion);
    EXPECT_TRUE(json["ints"]["UserData_Coin"].is_number_integer());
    EXPECT_TRUE(json["floats"]["BGMVolume"].is_number_float()) << "a whole float stays a float";
    // 0.1f widened to double is about 0.10000000149, so printing it as a double would fail the
    // check after this one.
    EXPECT_NE(ReadText(file()).find("0.1"), std::string::npos);
    EXPECT_EQ(ReadText(file()).find("0.100000"), std::string::npos)
        << "floats are written in their shortest form";

    // Close the old store before opening the next. A plain store = Open() would build the new one
    // while the old still held the folder's lock, and it would come up read only.
    store.reset(); // the run ends
    store = Open();
    EXPECT_EQ(store->GetInt("UserData_Coin"), 1234);
    EXPECT_EQ(store->GetInt("Negative"), -5);
    EXPECT_EQ(store->GetFloat("EffectVolume"), 0.1f);
    EXPECT_EQ(store->GetFloat("BGMVolume"), 1.0f);
    // The stored float 1.0 is not converted for an int read; the caller's default comes back.
    EXPECT_EQ(store->GetInt("BGMVolume", -1), -1);
    EXPECT_EQ(store->GetString("LastNickName"), "Swift \"Falcon\" 매");
    EXPECT_FALSE(store->dirty());
    EXPECT_TRUE(lines.empty()) << lines.front();
}

TEST_F(FileStoreFixture, ACrashBeforeTheRenameLeavesTheOldFileWhole) {
    FilePreferenceBackend* backend = nullptr;
    auto store = Open(&backend);
    store->SetInt("UserData_Coin", 100);
    store->Save();
    const std::string before = ReadText(file());

    // From here on a save finishes its temporary file but stops before renaming it over
    // profile.json.
    backend->SetCrashBeforeRenameForTest(true);
    store->SetInt("UserData_Coin", 999);
    store->SetString("LastNickName", "new");
    store->Save();
    // Copied into a string because the next save changes lastTempPath.
    const std::string first = backend->lastTempPath();
    store->SetInt("UserData_Coin", 1000);
    store->Save();
    EXPECT_NE(backend->lastTempPath(), first) << "every write has a temporary file of its own";
    EXPECT_EQ(WithPrefix(folder, "profile.json.tmp").size(), 2u)
        << "the crashes leave their finished temporary files behind, neither written over";
    // The first temporary file still holds 999 from its own save; the later 1000 went to the
    // second one.
    EXPECT_EQ(ReadText(first).find("1000"), std::string::npos);
    EXPECT_EQ(ReadText(file()), before);
    // Three saves were asked for, but only the one that reached its rename is counted.
    EXPECT_EQ(backend->writeCount(), 1);

    store.reset(); // the crashed run is gone
    // A temporary name without a suffix of its own has to be cleared at load as well.
    WriteText(folder / "profile.json.tmp", "left by an older build");
    store = Open(&backend);
    EXPECT_EQ(store->GetInt("UserData_Coin"), 100);
    EXPECT_FALSE(store->HasKey("LastNickName"));
    EXPECT_TRUE(WithPrefix(folder, "profile.json.tmp").empty())
        << "leftover temporary files are cleared at load";
    EXPECT_TRUE(KeptAside(folder).empty());
}

TEST_F(FileStoreFixture, ASecondCopyReadsTheProfileButWritesNothing) {
    FilePreferenceBackend* firstBackend = nullptr;
    auto first = Open(&firstBackend);
    first->SetInt("UserData_Coin", 300);
    first->Save();
    EXPECT_FALSE(firstBackend->ReadOnly());
    ASSERT_TRUE(lines.empty());

    // The first store is still open and holds the lock, which is what makes this one read only.
    FilePreferenceBackend* secondBackend = nullptr;
    auto second = Open(&secondBackend);
    EXPECT_TRUE(secondBackend->ReadOnly());
    ASSERT_EQ(lines.size(), 1u) << "it says so, once";
    EXPECT_NE(lines[0].find(folder.string()), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("another copy"), std::string::npos) << lines[0];
    EXPECT_EQ(second->GetInt("UserData_Coin"), 300);
    second->SetInt("UserData_Coin", 1);
    second->FlushIfDirty();
    second->Save();
    // A read-only store drops its dirty mark though nothing was written, so it does not try again
    // at each flush.
    EXPECT_FALSE(second->dirty());
    EXPECT_EQ(secondBackend->writeCount(), 0);
    EXPECT_EQ(lines.size(), 1u) << "nothing more to report: saving nothing is what it said it would do";
    first->SetInt("UserData_Coin", 301);
    first->Save();
    // The temporary store opens beside the owner, reads what was last saved and is gone at the end
    // of the statement.
    EXPECT_EQ(Open()->GetInt("UserData_Coin"), 301) << "the owner's saves are the ones that count";

    first.reset();
    second.reset();
    lines.clear();
    FilePreferenceBackend* next = nullptr;
    auto third = Open(&next);
    EXPECT_FALSE(next->ReadOnly()) << "the lock goes with the copy that held it";
    EXPECT_TRUE(lines.empty());
}

// Further files of the same copy live under the profile's lock; those of a second copy are read only.
TEST_F(FileStoreFixture, FurtherFilesOfTheFolderFollowTheProfilesLock) {
    // Kept open to the end of the test, because this store is the one that takes the folder's
    // lock.
    auto profile = Open();
    using Lock = FilePreferenceBackend::FolderLock;
    // HeldByOwner says that the lock is already held by this copy, so the backend may write
    // without reporting a second one.
    auto extra = std::make_unique<PreferenceStore>(
        std::make_unique<FilePreferenceBackend>(folder.string(), "extra.json", Lock::HeldByOwner));
    EXPECT_FALSE(extra->backend().ReadOnly());
    extra->SetInt("n", 7);
    extra->Save();
    EXPECT_TRUE(lines.empty()) << "no second copy to report";
    // ReadOnly is chosen by the caller here, so its refused save is expected and logs nothing,
    // unlike a profile store that finds the lock taken.
    auto reader = std::make_unique<PreferenceStore>(
        std::make_unique<FilePreferenceBackend>(folder.string(), "extra.json", Lock::ReadOnly));
    EXPECT_EQ(reader->GetInt("n"), 7);
    reader->SetInt("n", 8);
    reader->Save();
    EXPECT_EQ(ReadText(folder / "extra.json").find("8"), std::string::npos);
    EXPECT_TRUE(lines.empty());
}

TEST_F(FileStoreFixture, ASpecialFileInTheProfilesPlaceIsRefusedAndLeftAlone) {
    // kind is the word the log line must contain. For the link it names what the link points to, a
    // character device, and not the link itself.
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> make;
        const char* kind;
    };
    const std::vector<Case> cases = {
        {"named pipe", [](const fs::path& p) { ASSERT_EQ(mkfifo(p.c_str(), 0644), 0); }, "named pipe"},
        {"link to /dev/zero", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); },
         "character device"},
        {"folder", [](const fs::path& p) { fs::create_directory(p); }, "folder"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        lines.clear();
        // Clears the previous case. remove_all deletes a symbolic link itself and does not follow
        // it to /dev/zero.
        fs::remove_all(folder);
        fs::create_directories(folder);
        c.make(file());
        // symlink_status does not follow links, so for the link case this records a link and would
        // notice if a plain file took its place.
        const auto status = fs::symlink_status(file()).type();

        // Loading has to check the type before reading: opening a pipe that has no writer can
        // block, and /dev/zero never ends.
        auto store = Open();
        EXPECT_EQ(store->size(), 0u);
        ASSERT_EQ(lines.size(), 1u) << "one line";
        EXPECT_NE(lines[0].find(file().string()), std::string::npos) << lines[0];
        EXPECT_NE(lines[0].find(c.kind), std::string::npos) << lines[0];
        EXPECT_NE(lines[0].find("not a regular file"), std::string::npos) << lines[0];
        store->SetInt("UserData_Coin", 5);
        // A save that renamed its temporary file over the path would replace the pipe or link; the
        // type compared below shows that it did not.
        store->Save();
        EXPECT_EQ(fs::symlink_status(file()).type(), status) << "left as it was";
        EXPECT_TRUE(KeptAside(folder).empty());
    }
}

struct BadFile {
    const char* name;
    std::string text;
    const char* reason; // a piece of the log line
};

TEST_F(FileStoreFixture, AnUnreadableFileIsKeptAsideLoggedAndNeverOverwritten) {
    // A well-formed profile with one int. Its first half serves as the truncated case, since the
    // closing braces are cut off.
    const std::string good =
        FilePreferenceBackend::Format({{"UserData_Coin", {PreferenceValue::Type::Int, 77}}});
    // reason is the piece of the log line that tells one kind of damage from another. The binary
    // junk passes its length, 4, because its first byte is zero and would otherwise end the string
    // at once.
    const std::vector<BadFile> cases = {
        {"not JSON", "this is not json", "not valid JSON"},
        {"truncated", good.substr(0, good.size() / 2), "not valid JSON"},
        {"empty", "", "empty"},
        {"only blanks", " \n\t", "empty"},
        {"array at the top", "[1, 2, 3]", "not a JSON object"},
        {"no version", R"({"ints": {"a": 1}})", "version"},
        {"newer version", R"({"version": 99, "ints": {}})", "version 99"},
        {"section of the wrong type", R"({"version": 1, "ints": [1, 2]})", "\"ints\" is not an object"},
        {"binary junk", std::string("\x00\x01\xFF{", 4), "not valid JSON"},
    };
    // One fixed time for all cases. Names do not clash, because the folder is emptied before each
    // case.
    std::time_t clock = 1766440000;
    for (const BadFile& c : cases) {
        SCOPED_TRACE(c.name);
        lines.clear();
        fs::remove_all(folder);
        fs::create_directories(folder);
        WriteText(file(), c.text);

        auto store = Open(nullptr, clock);
        EXPECT_EQ(store->size(), 0u) << "the profile starts from defaults";
        EXPECT_EQ(store->GetInt("UserData_Coin", 250), 250);
        const auto aside = KeptAside(folder);
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(ReadText(aside[0]), c.text) << "kept aside byte for byte";
        // The bad file was moved, not copied, so a later save has nothing to overwrite.
        EXPECT_FALSE(fs::exists(file()));
        ASSERT_EQ(lines.size(), 1u) << "one log line";
        EXPECT_NE(lines[0].find(file().string()), std::string::npos) << lines[0];
        EXPECT_NE(lines[0].find(c.reason), std::string::npos) << lines[0];
        EXPECT_NE(lines[0].find(aside[0].string()), std::string::npos) << lines[0];

        store->SetInt("UserData_Coin", 5);
        store->FlushIfDirty();
        // The store above still holds the lock, so this one is read only, which is enough to read
        // the saved value back.
        EXPECT_EQ(Open()->GetInt("UserData_Coin"), 5) << "the next save writes a fresh, readable file";
        EXPECT_EQ(ReadText(aside[0]), c.text) << "and leaves the kept-aside one alone";
    }
}

TEST_F(FileStoreFixture, ASecondBadFileInTheSameSecondGetsItsOwnName) {
    const std::time_t clock = 1766440000;
    fs::create_directories(folder);
    WriteText(file(), "first damage");
    // The returned store is dropped at once, which gives up the lock. The second Open can then
    // move its own bad file aside.
    Open(nullptr, clock);
    WriteText(file(), "second damage");
    Open(nullptr, clock);
    const auto aside = KeptAside(folder);
    ASSERT_EQ(aside.size(), 2u);
    EXPECT_EQ(ReadText(aside[0]), "first damage");
    EXPECT_EQ(ReadText(aside[1]), "second damage");
    // Both names carry the same second, so the later one gets "-2" at its end and the first damage
    // is not overwritten.
    EXPECT_NE(aside[1].string().find(aside[0].filename().string() + "-2"), std::string::npos);
}

TEST_F(FileStoreFixture, BadSingleEntriesReadAsDefaultsAndTheRestIsKept) {
    fs::create_directories(folder);
    // In a raw string \n stays two characters, so the JSON parser turns it into a real line break
    // inside the key. 3000000000 is above the int maximum of 2147483647. UserData_Coin stands
    // under both ints and floats, and the int is the one read back.
    const std::string text = R"({"version": 1,
        "ints": {"UserData_Coin": 300, "Option_Sound": "on", "Big": 3000000000, "Half": 1.5,
                 "User_BestScore": 5, "User_BestScore": 7, "Two\nLines": "x"},
        "floats": {"EffectVolume": 0.5, "BGMVolume": "loud", "Whole": 2, "UserData_Coin": 1.0},
        "strings": {"LastNickName": "Ace", "User_ExitDataTime": 12}})";
    WriteText(file(), text);
    auto store = Open();
    EXPECT_EQ(store->GetInt("UserData_Coin"), 300);
    EXPECT_EQ(store->GetInt("Option_Sound", 1), 1);
    EXPECT_EQ(store->GetInt("Big", -1), -1);
    EXPECT_EQ(store->GetInt("Half", -1), -1);
    EXPECT_EQ(store->GetFloat("EffectVolume", 1), 0.5f);
    EXPECT_EQ(store->GetFloat("BGMVolume", 1), 1.0f);
    EXPECT_EQ(store->GetFloat("Whole"), 2.0f) << "an integer literal is a fine float";
    EXPECT_EQ(store->GetString("LastNickName"), "Ace");
    EXPECT_FALSE(store->HasKey("User_ExitDataTime"));
    EXPECT_FALSE(store->HasKey("User_BestScore")) << "a key stated twice is damage, neither value is trusted";
    ASSERT_EQ(lines.size(), 1u);
    // Every bad entry is named as section.key in the one line. The line break in the last key must
    // appear escaped, or it would split the line.
    for (const char* named :
         {"ints.Option_Sound", "ints.Big", "floats.BGMVolume", "strings.User_ExitDataTime",
          "ints.User_BestScore (stated twice)", "ints.Two\\nLines"})
        EXPECT_NE(lines[0].find(named), std::string::npos) << named << " in: " << lines[0];
    EXPECT_EQ(lines[0].find('\n'), std::string::npos) << "one line";

    const auto aside = KeptAside(folder);
    ASSERT_EQ(aside.size(), 1u) << "the original is kept for whoever wants the bad values";
    EXPECT_EQ(ReadText(aside[0]), text);
    EXPECT_TRUE(store->dirty()) << "the good entries are written back at the next flush";
    store->FlushIfDirty();
    EXPECT_EQ(Open()->GetString("LastNickName"), "Ace");
}

// The cases show the order: the override, then VANTOR_HOME, then XDG_DATA_HOME, then HOME. An
// empty value counts as unset and a relative XDG path is passed over. Only the last two get a
// vantor folder added below them.
TEST(FilePreferenceFolder, TheProfileFolderFollowsTheEnvironment) {
    struct Case {
        const char *overrideDir, *vantorHome, *xdg, *home, *expected;
    };
    const Case cases[] = {
        {"/opt/p", "/v", "/x", "/h", "/opt/p"},
        {"", "/v", "/x", "/h", "/v"},
        {"", nullptr, "/x", "/h", "/x/vantor"},
        {"", "", "/x", "/h", "/x/vantor"},
        {"", nullptr, "relative", "/h", "/h/.local/share/vantor"},
        {"", nullptr, nullptr, "/h", "/h/.local/share/vantor"},
    };
    // Copies the text, since a later setenv may invalidate the pointer getenv returned. The
    // optional keeps unset apart from empty.
    auto saved = [](const char* n) {
        const char* v = std::getenv(n);
        return v ? std::optional<std::string>(v) : std::nullopt;
    };
    const auto vh = saved("VANTOR_HOME"), xd = saved("XDG_DATA_HOME"), ho = saved("HOME");
    // A null removes the variable, so the table can test unset and empty separately.
    auto put = [](const char* n, const char* v) { v ? setenv(n, v, 1) : unsetenv(n); };
    for (const Case& c : cases) {
        put("VANTOR_HOME", c.vantorHome);
        put("XDG_DATA_HOME", c.xdg);
        put("HOME", c.home);
        EXPECT_EQ(FilePreferenceBackend::ResolveFolder(c.overrideDir), c.expected);
    }
    // The environment belongs to the whole process, so it is put back for later tests. The loop
    // uses EXPECT, which lets a failed case still reach these lines.
    put("VANTOR_HOME", vh ? vh->c_str() : nullptr);
    put("XDG_DATA_HOME", xd ? xd->c_str() : nullptr);
    put("HOME", ho ? ho->c_str() : nullptr);
}

} // namespace
} // namespace eng
