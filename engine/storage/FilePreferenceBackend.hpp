// Keeps a profile as one typed JSON file in a profile folder. A write goes to a temporary file of its
// own that is synced and renamed over the old one, so a crash leaves the old or the new file, never a
// torn one. A file that cannot be read is moved aside under a new name and never overwritten. One
// copy of the game at a time owns the folder (an advisory lock); a second one reads the profile and
// runs without writing it.
#pragma once

#include <ctime>
#include <functional>
#include <string>
#include <string_view>

#include "engine/storage/PreferenceBackend.hpp"

namespace eng {

class FilePreferenceBackend : public PreferenceBackend {
public:
    static constexpr int kVersion = 1;
    static constexpr size_t kMaxFileBytes = 1 << 20;

    // Who guards the folder: this backend takes its lock, or another store of the same copy of the
    // program already holds it (further files in the profile folder), or another copy holds it and
    // this one must not write.
    enum class FolderLock { Take, HeldByOwner, ReadOnly };

    // The folder is made when missing.
    explicit FilePreferenceBackend(std::string folder, std::string fileName = "profile.json",
                                   FolderLock lock = FolderLock::Take);
    ~FilePreferenceBackend() override;
    FilePreferenceBackend(const FilePreferenceBackend&) = delete;
    FilePreferenceBackend& operator=(const FilePreferenceBackend&) = delete;

    // The profile folder: `overrideFolder` (the --profile option) when given, else $VANTOR_HOME, else
    // $XDG_DATA_HOME/vantor, else ~/.local/share/vantor.
    static std::string ResolveFolder(std::string_view overrideFolder = {});

    bool Load(PreferenceMap& out) override;
    bool Write(const PreferenceMap& values) override;
    // Another copy of the game held the folder's lock at load.
    bool ReadOnly() const override { return mReadOnly; }

    const std::string& folder() const { return mFolder; }
    const std::string& path() const { return mPath; }
    // Every write has a temporary file of its own, named after the profile with this prefix.
    std::string tempPrefix() const { return mPath + ".tmp"; }
    int writeCount() const { return mWriteCount; }
    const std::string& lastTempPath() const { return mLastTempPath; }

    // Test hooks: stop a write after the temporary file is synced but before the rename, as a crash
    // there would; and fix the clock that names a kept-aside file.
    void SetCrashBeforeRenameForTest(bool crash) { mCrashBeforeRename = crash; }
    void SetClockForTest(std::function<std::time_t()> now) { mNow = std::move(now); }

    // Text of the file for `values`, and the reverse; Parse says in `reason` why a text is refused
    // as a whole and lists single bad entries in `badEntries` (their keys read as defaults).
    static std::string Format(const PreferenceMap& values);
    static bool Parse(std::string_view text, PreferenceMap& out, std::string& reason,
                      std::string& badEntries);

private:
    bool EnsureFolder();
    // Takes the folder's lock, or sets mReadOnly when another copy has it.
    void Lock();
    void RemoveLeftoverTemps();
    // The file's bytes into `text`, or in `reason` why they are not all there (too large). Refused
    // (and logged) when it cannot be opened or is anything but a regular file.
    enum class ReadResult { Read, Missing, Refused };
    ReadResult ReadProfile(std::string& text, std::string& reason);
    // Moves the unreadable file to a name no earlier kept-aside file has; empty when that failed.
    std::string KeepAside();

    std::string mFolder;
    std::string mPath;
    std::string mLastTempPath;
    std::function<std::time_t()> mNow;
    int mWriteCount = 0;
    bool mCrashBeforeRename = false;
    bool mFolderReported = false;
    int mLockFd = -1;
    FolderLock mFolderLock = FolderLock::Take;
    bool mReadOnly = false;
    // Set when an unreadable file could not be moved aside: writing would destroy it.
    bool mBlocked = false;
};

} // namespace eng
