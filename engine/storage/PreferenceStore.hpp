// Named ints, floats and strings that outlive a run (the player's profile). Writes change memory at
// once and reach the backend in one coalesced write at the end of the frame (FlushIfDirty), or at
// once through Save. A key holds one type: reading it as another type yields the caller's default.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "engine/storage/PreferenceBackend.hpp"

namespace eng {

class PreferenceStore {
public:
    static constexpr size_t kMaxKeyBytes = 128;
    static constexpr size_t kMaxStringBytes = 4096;
    static constexpr size_t kMaxEntries = 4096;

    // Loads from `backend` at once; without one, values live in memory only.
    explicit PreferenceStore(std::unique_ptr<PreferenceBackend> backend = nullptr);
    // Nothing is written here: the app flushes at pause and quit, while the log still exists.
    ~PreferenceStore() = default;
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    // The store game code uses. Until the app installs one, it is a memory store.
    static PreferenceStore& Default();
    // Flushes the current default store, then makes a new one over `backend` (memory when null).
    static void SetDefault(std::unique_ptr<PreferenceBackend> backend);

    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);
    int GetInt(std::string_view key, int defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Writes every value now, changed or not.
    void Save();
    // Writes once if anything changed since the last write. The app calls this at the end of every
    // frame and at pause and quit. After a failed write it retries only every kRetryInterval calls,
    // so a full disk does not cost a write attempt every frame.
    void FlushIfDirty();

    bool dirty() const { return mDirty; }
    // The last write failed (a full disk, an unwritable folder, a profile that is no regular file):
    // the changes live in memory only until a write succeeds.
    bool failing() const { return mFailing; }
    size_t size() const { return mValues.size(); }
    const PreferenceMap& values() const { return mValues; }
    PreferenceBackend& backend() { return *mBackend; }

    static constexpr int kRetryInterval = 60;

private:
    // The value of `key`, made when missing; null when the key is refused.
    PreferenceValue* Slot(std::string_view key, bool& inserted);
    void Flush();

    std::unique_ptr<PreferenceBackend> mBackend;
    PreferenceMap mValues;
    bool mDirty = false;
    bool mFailing = false; // the last write failed; reported once until one succeeds
    int mRetryCountdown = 0;
};

} // namespace eng
