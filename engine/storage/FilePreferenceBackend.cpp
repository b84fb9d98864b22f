/*
 * Keeps a preference map in one JSON file inside a profile folder. Load makes the folder, tries to
 * lock it, clears old temporary files, then reads and parses; a damaged file is renamed aside and
 * its readable entries are returned for writing back. Write puts the whole map into a temporary
 * file, syncs it and renames it over the real one. mReadOnly, set by the constructor or a lock
 * held elsewhere, and mBlocked, set when Load has to leave a file in place, both make Write
 * refuse, so Load has to come before the first Write.
 */
#include "engine/storage/FilePreferenceBackend.hpp"

#include "engine/storage/JsonSyntax.hpp"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <limits>
#include <set>
#include <vector>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "engine/core/FloatText.hpp"
#include "engine/core/Log.hpp"
#include "engine/storage/PreferenceStore.hpp"
#include "engine/storage/RegularFile.hpp"

namespace eng {
namespace fs = std::filesystem;
using nlohmann::json;

namespace {

std::string ErrnoText() {
    return std::strerror(errno);
}

// Returns false with errno set by the failed write; part of the data may be in the file by then.
bool WriteAll(int fd, std::string_view data) {
    while (!data.empty()) {
        const ssize_t n = ::write(fd, data.data(), data.size());
        if (n < 0) {
            // Interrupted by a signal before any byte was taken: the same bytes are tried again.
            if (errno == EINTR) continue;
            return false;
        }
        // write may take only part of the data; the next round sends the rest.
        data.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

// Without syncing the folder, the rename itself may be lost in a power cut even though the new
// file's bytes are on disk.
void SyncFolder(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// Stored as the shortest decimal that reads back as the same float, so the file says 0.1 and not
// 0.10000000149011612.
double FloatForJson(float f) {
    char buf[FloatText::kMaxChars];
    FloatText::Write(buf, f);
    // For 0.1f the JSON writer gets the double nearest to the text 0.1, not the widened float with
    // its extra digits.
    return std::strtod(buf, nullptr);
}

// Collects the skipped entries for one log line, so a badly damaged file cannot flood the log.
struct BadList {
    std::string text;
    int count = 0;
    void Add(std::string_view section, std::string_view key, std::string_view why) {
        // The count goes on past the eighth entry for Finish: 11 bad entries list eight and end
        // with "and 3 more".
        if (++count <= 8) {
            if (!text.empty()) text += ", ";
            text += section;
            text += '.';
            text += JsonSyntax::Escape(key, 40);
            text += " (";
            text += why;
            text += ')';
        }
    }
    std::string Finish() const {
        if (count > 8) return text + " and " + std::to_string(count - 8) + " more";
        return text;
    }
};

} // namespace

// Only sets up members and joins the path; the disk is first touched by Load or Write. With
// FolderLock::Take, mReadOnly starts false and may still turn true in Lock.
FilePreferenceBackend::FilePreferenceBackend(std::string folder, std::string fileName, FolderLock lock)
    : mFolder(std::move(folder)), mNow([] { return std::time(nullptr); }), mFolderLock(lock),
      mReadOnly(lock == FolderLock::ReadOnly) {
    mPath = (fs::path(mFolder) / fileName).string();
}

FilePreferenceBackend::~FilePreferenceBackend() {
    if (mLockFd >= 0) ::close(mLockFd); // releases the lock
}

// The first source that is set wins, and an empty variable counts as unset. VANTOR_HOME is used as
// it stands, while the other two get a folder below them.
std::string FilePreferenceBackend::ResolveFolder(std::string_view overrideFolder) {
    if (!overrideFolder.empty()) return std::string(overrideFolder);
    if (const char* home = std::getenv("VANTOR_HOME"); home && *home) return home;
    // XDG asks that a relative XDG_DATA_HOME be ignored.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && xdg[0] == '/')
        return std::string(xdg) + "/vantor";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::string(home) + "/.local/share/vantor";
    Log::Warning(
        "PreferenceStore: neither VANTOR_HOME, XDG_DATA_HOME nor HOME is set; the profile is kept in "
        "./vantor-profile");
    return "vantor-profile";
}

bool FilePreferenceBackend::EnsureFolder() {
    std::error_code ec;
    if (fs::is_directory(mFolder, ec)) return true;
    fs::create_directories(mFolder, ec);
    if (fs::is_directory(mFolder)) return true;
    // Write comes through here each time, so the flag keeps a lasting failure to one log line.
    if (!mFolderReported)
        Log::Error("PreferenceStore: cannot make the profile folder " + mFolder + ": " + ec.message());
    mFolderReported = true;
    return false;
}

// The section a value is written under is what tells Parse its type. All three sections are
// written, even when empty.
std::string FilePreferenceBackend::Format(const PreferenceMap& values) {
    json ints = json::object(), floats = json::object(), strings = json::object();
    for (const auto& [key, v] : values) {
        switch (v.type) {
        case PreferenceValue::Type::Int:
            ints[key] = v.i;
            break;
        case PreferenceValue::Type::Float:
            floats[key] = FloatForJson(v.f);
            break;
        case PreferenceValue::Type::String:
            strings[key] = v.s;
            break;
        }
    }
    json j = json::object();
    j["version"] = kVersion;
    j["ints"] = std::move(ints);
    j["floats"] = std::move(floats);
    j["strings"] = std::move(strings);
    // The replace handler turns invalid UTF-8 in a text into U+FFFD; the default handler would
    // throw and the save would be lost.
    return j.dump(2, ' ', false, json::error_handler_t::replace) + "\n";
}

// Returns false with a reason when the file as a whole is unusable, and then out stays empty.
// Returns true when the structure is sound, even if single entries were skipped; those are listed
// in badEntries.
bool FilePreferenceBackend::Parse(std::string_view text, PreferenceMap& out, std::string& reason,
                                  std::string& badEntries) {
    out.clear();
    reason.clear();
    badEntries.clear();
    if (text.find_first_not_of(" \t\r\n") == std::string_view::npos) {
        reason = "the file is empty";
        return false;
    }
    // With exceptions off, a syntax error comes back as a discarded value.
    json j = json::parse(text, nullptr, false);
    if (j.is_discarded()) {
        // Parsed a second time only to name the place: this path runs once per damaged file.
        reason = "not valid JSON: " + JsonSyntax::Describe(text);
        return false;
    }
    if (!j.is_object()) {
        reason = "the top level is not a JSON object";
        return false;
    }
    auto version = j.find("version");
    // A version written as 1.0 is a floating-point number to the parser and is refused too.
    if (version == j.end() || !version->is_number_integer()) {
        reason = "it has no \"version\" number";
        return false;
    }
    if (version->get<int64_t>() < 1 || version->get<int64_t>() > kVersion) {
        reason = "its version " + version->dump() + " is not one this build reads (up to " +
                 std::to_string(kVersion) + ")";
        return false;
    }
    for (const char* section : {"ints", "floats", "strings"}) {
        auto it = j.find(section);
        // A missing section is fine and simply gives no entries; one of the wrong type refuses the
        // file before any entry is taken.
        if (it != j.end() && !it->is_object()) {
            reason = std::string("\"") + section + "\" is not an object";
            return false;
        }
    }

    // The parser would keep the last of two same keys in silence; our writer never makes them, so
    // a key stated twice is damage: it reads as its default.
    std::set<std::string, std::less<>> twice;
    for (const std::string& path : JsonSyntax::DuplicateKeys(text, PreferenceStore::kMaxEntries)) {
        // Split at the first dot, so keys may hold dots themselves: "ints.a.b" is key "a.b" in
        // "ints". A repeat outside the three sections, such as a second "version", refuses the
        // whole file.
        const size_t dot = path.find('.');
        const std::string section = path.substr(0, dot);
        if (dot == std::string::npos || (section != "ints" && section != "floats" && section != "strings")) {
            reason = "\"" + path.substr(0, 40) + "\" is stated twice";
            return false;
        }
        twice.insert(path);
    }

    BadList bad;
    // Moves one section into out, skipping bad entries instead of failing. convert fills the value
    // and returns nullptr, or returns the reason for refusing it.
    auto take = [&](const char* section, auto&& convert) {
        auto it = j.find(section);
        if (it == j.end()) return;
        for (auto e = it->begin(); e != it->end(); ++e) {
            const std::string& key = e.key();
            if (key.empty() || key.size() > PreferenceStore::kMaxKeyBytes) {
                bad.Add(section, key, "bad key");
                continue;
            }
            if (twice.count(std::string(section) + "." + key)) {
                bad.Add(section, key, "stated twice");
                continue;
            }
            // out is shared by the three calls below, and "ints" goes first: a key in both "ints"
            // and "strings" keeps its integer, and the text is reported.
            if (out.find(key) != out.end()) {
                bad.Add(section, key, "key stored twice");
                continue;
            }
            if (out.size() >= PreferenceStore::kMaxEntries) {
                bad.Add(section, key, "too many keys");
                continue;
            }
            PreferenceValue v;
            if (const char* why = convert(e.value(), v)) {
                bad.Add(section, key, why);
                continue;
            }
            out.emplace(key, std::move(v));
        }
    };
    take("ints", [](const json& x, PreferenceValue& v) -> const char* {
        if (!x.is_number_integer()) return "not an integer";
        // Unsigned values are compared as unsigned: 18446744073709551615 read as int64_t would be
        // -1 and pass the range test.
        if (x.is_number_unsigned() ? x.get<uint64_t>() > uint64_t(std::numeric_limits<int>::max())
                                   : x.get<int64_t>() < std::numeric_limits<int>::min() ||
                                         x.get<int64_t>() > std::numeric_limits<int>::max())
            return "out of range";
        v.type = PreferenceValue::Type::Int;
        v.i = static_cast<int>(x.get<int64_t>());
        return nullptr;
    });
    take("floats", [](const json& x, PreferenceValue& v) -> const char* {
        if (!x.is_number()) return "not a number";
        const double d = x.get<double>();
        // Tested as a double before narrowing, since converting a value beyond float's range, such
        // as 1e39, is undefined.
        if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) return "out of range";
        v.type = PreferenceValue::Type::Float;
        v.f = static_cast<float>(d);
        return nullptr;
    });
    take("strings", [](const json& x, PreferenceValue& v) -> const char* {
        if (!x.is_string()) return "not a text";
        const auto& s = x.get_ref<const std::string&>();
        // The limit is in bytes, not code points.
        if (s.size() > PreferenceStore::kMaxStringBytes) return "text too long";
        v.type = PreferenceValue::Type::String;
        v.s = s;
        return nullptr;
    });
    badEntries = bad.Finish();
    return true;
}

// Renames the damaged file to a name with the local time and returns that name, or an empty string
// when it could not be moved. A second one in the same second gets "-2" at its end.
std::string FilePreferenceBackend::KeepAside() {
    const std::time_t now = mNow();
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    const std::string base = mPath + ".corrupt-" + stamp;
    for (int n = 1; n < 1000; ++n) {
        const std::string name = n == 1 ? base : base + "-" + std::to_string(n);
        std::error_code ec;
        // symlink_status does not follow links, so even a dangling link counts as a taken name;
        // the rename would replace it.
        if (fs::exists(fs::symlink_status(name, ec))) continue;
        fs::rename(mPath, name, ec);
        if (ec) return {};
        SyncFolder(mFolder);
        return name;
    }
    return {};
}

// Takes an exclusive lock on the folder itself and holds it through mLockFd until the destructor.
// Does nothing when the lock is already held or was not asked for.
void FilePreferenceBackend::Lock() {
    if (mLockFd >= 0 || mFolderLock != FolderLock::Take) return;
    const int fd = ::open(mFolder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    // LOCK_NB makes a held lock fail at once instead of stalling the start until the other copy
    // exits.
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
        mLockFd = fd;
        return;
    }
    // Saved first, because close may change errno.
    const int error = errno;
    ::close(fd);
    if (error == EWOULDBLOCK) {
        mReadOnly = true;
        Log::Warning("PreferenceStore: another copy of the game is using the profile in " + mFolder +
                     "; this one reads it but saves nothing (start it with --profile DIR for a profile "
                     "of its own)");
    }
    // A file system without locks (some network ones) leaves the profile as it always was: unguarded.
}

void FilePreferenceBackend::RemoveLeftoverTemps() {
    const std::string prefix = fs::path(tempPrefix()).filename().string();
    std::error_code ec;
    // Names are gathered before any is removed, since whether a running directory iteration
    // notices removals is unspecified.
    std::vector<fs::path> leftovers;
    for (fs::directory_iterator it(mFolder, ec), end; !ec && it != end; it.increment(ec))
        if (it->path().filename().string().rfind(prefix, 0) == 0) leftovers.push_back(it->path());
    for (const fs::path& p : leftovers) fs::remove(p, ec);
}

// ReadResult::Read with a reason set means a file that is there but unusable, which Load treats as
// damaged and moves aside. Refused means it must stay where it is.
FilePreferenceBackend::ReadResult FilePreferenceBackend::ReadProfile(std::string& text, std::string& reason) {
    std::string why;
    switch (RegularFile::Read(mPath, kMaxFileBytes, text, why)) {
    case RegularFile::Result::Read:
        return ReadResult::Read;
    case RegularFile::Result::Missing:
        return ReadResult::Missing;
    case RegularFile::Result::CannotOpen:
        Log::Error("PreferenceStore: cannot open " + mPath + " (" + why +
                   "); it is left untouched and this run keeps the profile in memory");
        return ReadResult::Refused;
    case RegularFile::Result::NotRegular:
        Log::Error("PreferenceStore: " + mPath + " is " + why +
                   ", not a regular file; it is left untouched and this run keeps the profile in memory");
        return ReadResult::Refused;
    case RegularFile::Result::TooLarge:
        reason = "it is larger than " + std::to_string(kMaxFileBytes) + " bytes";
        return ReadResult::Read;
    case RegularFile::Result::ReadError:
        reason = "it cannot be read: " + why;
        return ReadResult::Read;
    }
    return ReadResult::Refused;
}

// Returns true only when the caller should write the entries back: a damaged file was moved aside
// and part of it was readable. False covers a new profile, a sound one and every failure, so it is
// no sign of an error.
bool FilePreferenceBackend::Load(PreferenceMap& out) {
    out.clear();
    if (!EnsureFolder()) return false;
    // Comes before the clean-up and the handling of damage, because both depend on the mReadOnly
    // it may set.
    Lock();
    // A temporary file left by a crash is never trusted: the real file is still whole. Only the
    // folder's owner clears them: another copy's may be a write in progress.
    if (!mReadOnly) RemoveLeftoverTemps();

    std::string text, reason, badEntries;
    switch (ReadProfile(text, reason)) {
    case ReadResult::Missing:
        Log::Info("PreferenceStore: new profile " + mPath);
        return false;
    case ReadResult::Refused:
        // Keeps Write from replacing a file whose contents were never seen.
        mBlocked = true;
        return false;
    case ReadResult::Read:
        break;
    }

    // A reason from ReadProfile skips Parse, as the text is then not the whole file.
    const bool whole = reason.empty() && Parse(text, out, reason, badEntries);
    if (whole && badEntries.empty()) return false;

    // The copy that owns the folder deals with a damaged file; this one only reads around it.
    const std::string aside = mReadOnly ? std::string() : KeepAside();
    std::string line = "PreferenceStore: ";
    if (!whole) {
        out.clear();
        line += "cannot read " + mPath + " (" + reason + ")";
    } else {
        line += mPath + " has bad entries that read as defaults: " + badEntries;
    }
    if (mReadOnly) {
        line += "; it is left to the copy of the game that owns it";
    } else if (aside.empty()) {
        // The damaged file is still the only copy, so a later Write must not replace it.
        mBlocked = true;
        line += "; it could not be moved aside, so it is left in place and not written this run";
    } else {
        line += "; kept it as " + aside;
    }
    line += whole ? "; the other entries are kept" : "; the profile starts from defaults";
    Log::Error(line);
    // The readable entries now live only in memory: have the store write them back.
    return whole && !aside.empty();
}

// The order is temporary file, sync, close, rename, folder sync. A failure before the rename
// leaves the old profile as it was, and the rename swaps in the complete new one in a single step.
bool FilePreferenceBackend::Write(const PreferenceMap& values) {
    if (mReadOnly || mBlocked || !EnsureFolder()) return false;
    const std::string text = Format(values);
    // A name of its own for every write: two writers (a second copy of the game, or a copy that did
    // not get the lock) never write into the same temporary file and rename each other's half.
    std::string tmp = tempPrefix() + "-XXXXXX";
    // mkostemp puts the chosen name into tmp in place of the X's, so tmp is the real path from
    // here on.
    const int fd = ::mkostemp(tmp.data(), O_CLOEXEC);
    if (fd < 0) {
        Log::Error("PreferenceStore: cannot write " + tempPrefix() + "-*: " + ErrnoText());
        return false;
    }
    mLastTempPath = tmp;
    // mkostemp creates the file readable by its owner only, hence the mode change. The sync has to
    // precede the rename, or a power cut could leave the real name on a file whose bytes never
    // reached the disk.
    bool ok = ::fchmod(fd, 0644) == 0 && WriteAll(fd, text) && ::fsync(fd) == 0;
    const std::string error = ok ? std::string() : ErrnoText();
    // close stands on the left of && so that the descriptor is released even after an earlier
    // failure. Its own failure counts too, as some file systems report write errors only then.
    ok = (::close(fd) == 0) && ok;
    if (!ok) {
        // An empty error here means that close was the step that failed, so errno is read now.
        Log::Error("PreferenceStore: cannot write " + tmp + ": " + (error.empty() ? ErrnoText() : error));
        std::error_code ec;
        fs::remove(tmp, ec);
        return false;
    }
    if (mCrashBeforeRename) return false; // the process "dies" here: the temporary file stays behind
    if (::rename(tmp.c_str(), mPath.c_str()) != 0) {
        Log::Error("PreferenceStore: cannot replace " + mPath + ": " + ErrnoText());
        std::error_code ec;
        fs::remove(tmp, ec);
        return false;
    }
    SyncFolder(mFolder);
    // Counts only writes that reached the real file.
    ++mWriteCount;
    return true;
}

} // namespace eng
