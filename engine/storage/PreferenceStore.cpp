#include "engine/storage/PreferenceStore.hpp"

#include <cmath>
#include <string>
#include <thread>

#include "engine/core/Log.hpp"
#include "engine/storage/MemoryPreferenceBackend.hpp"

namespace eng {
namespace {

// The file backend writes JSON, which carries UTF-8 only; refusing bad bytes here keeps what a
// caller reads back identical to what it wrote.
bool IsValidUtf8(std::string_view s) {
    size_t i = 0;
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        size_t n = 0;
        uint32_t cp = 0;
        if (c < 0x80) {
            ++i;
            continue;
        }
        if ((c & 0xE0) == 0xC0) {
            n = 1, cp = c & 0x1Fu;
        } else if ((c & 0xF0) == 0xE0) {
            n = 2, cp = c & 0x0Fu;
        } else if ((c & 0xF8) == 0xF0) {
            n = 3, cp = c & 0x07u;
        } else {
            return false;
        }
        if (s.size() - i <= n) return false;
        for (size_t k = 1; k <= n; ++k) {
            const auto cc = static_cast<unsigned char>(s[i + k]);
            if ((cc & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (cc & 0x3Fu);
        }
        const uint32_t minimum = n == 1 ? 0x80 : n == 2 ? 0x800 : 0x10000;
        if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        i += n + 1;
    }
    return true;
}

// One per thread, so that worlds simulated side by side keep their profiles apart. The process's
// first thread keeps its store to the very end on purpose: a flush from a static destructor could
// outlive the log. Other threads' stores go with their thread, unflushed, as a thread's world
// writes what it must before it ends.
struct DefaultHolder {
    PreferenceStore* store = nullptr;
    bool mainThread = false;
    ~DefaultHolder() {
        if (!mainThread) delete store;
    }
};
const std::thread::id kFirstThread = std::this_thread::get_id();

PreferenceStore*& DefaultSlot() {
    thread_local DefaultHolder holder{nullptr, std::this_thread::get_id() == kFirstThread};
    return holder.store;
}

} // namespace

PreferenceStore::PreferenceStore(std::unique_ptr<PreferenceBackend> backend) : mBackend(std::move(backend)) {
    if (!mBackend) mBackend = std::make_unique<MemoryPreferenceBackend>();
    mDirty = mBackend->Load(mValues);
}

PreferenceStore& PreferenceStore::Default() {
    PreferenceStore*& store = DefaultSlot();
    if (!store) store = new PreferenceStore();
    return *store;
}

void PreferenceStore::SetDefault(std::unique_ptr<PreferenceBackend> backend) {
    PreferenceStore*& store = DefaultSlot();
    if (store) {
        store->FlushIfDirty();
        delete store;
    }
    store = new PreferenceStore(std::move(backend));
}

PreferenceValue* PreferenceStore::Slot(std::string_view key, bool& inserted) {
    inserted = false;
    if (auto it = mValues.find(key); it != mValues.end()) return &it->second;
    if (key.empty() || key.size() > kMaxKeyBytes || !IsValidUtf8(key)) {
        Log::Warning("PreferenceStore: refused a key that is empty, longer than " +
                     std::to_string(kMaxKeyBytes) + " bytes or not UTF-8");
        return nullptr;
    }
    if (mValues.size() >= kMaxEntries) {
        Log::Warning("PreferenceStore: refused key \"" + std::string(key) + "\": the store already holds " +
                     std::to_string(kMaxEntries) + " keys");
        return nullptr;
    }
    inserted = true;
    return &mValues[std::string(key)];
}

// Unchanged values cost no write: the game saves single keys whenever it likes, often with the
// value they already hold.
void PreferenceStore::SetInt(std::string_view key, int value) {
    bool inserted = false;
    PreferenceValue* v = Slot(key, inserted);
    if (!v || (!inserted && v->type == PreferenceValue::Type::Int && v->i == value)) return;
    v->type = PreferenceValue::Type::Int;
    v->i = value;
    v->f = 0;
    v->s.clear();
    mDirty = true;
}

void PreferenceStore::SetFloat(std::string_view key, float value) {
    if (!std::isfinite(value)) {
        Log::Warning("PreferenceStore: refused a value for \"" + std::string(key) +
                     "\" that is not a finite number");
        return;
    }
    bool inserted = false;
    PreferenceValue* v = Slot(key, inserted);
    if (!v || (!inserted && v->type == PreferenceValue::Type::Float && v->f == value)) return;
    v->type = PreferenceValue::Type::Float;
    v->f = value;
    v->i = 0;
    v->s.clear();
    mDirty = true;
}

void PreferenceStore::SetString(std::string_view key, std::string_view value) {
    if (value.size() > kMaxStringBytes || !IsValidUtf8(value)) {
        Log::Warning("PreferenceStore: refused a text for \"" + std::string(key) + "\" that is longer than " +
                     std::to_string(kMaxStringBytes) + " bytes or not UTF-8");
        return;
    }
    bool inserted = false;
    PreferenceValue* v = Slot(key, inserted);
    if (!v || (!inserted && v->type == PreferenceValue::Type::String && v->s == value)) return;
    v->type = PreferenceValue::Type::String;
    v->s.assign(value);
    v->i = 0;
    v->f = 0;
    mDirty = true;
}

int PreferenceStore::GetInt(std::string_view key, int defaultValue) const {
    auto it = mValues.find(key);
    return it != mValues.end() && it->second.type == PreferenceValue::Type::Int ? it->second.i : defaultValue;
}

float PreferenceStore::GetFloat(std::string_view key, float defaultValue) const {
    auto it = mValues.find(key);
    return it != mValues.end() && it->second.type == PreferenceValue::Type::Float ? it->second.f
                                                                                  : defaultValue;
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view defaultValue) const {
    auto it = mValues.find(key);
    if (it != mValues.end() && it->second.type == PreferenceValue::Type::String) return it->second.s;
    return std::string(defaultValue);
}

bool PreferenceStore::HasKey(std::string_view key) const {
    return mValues.find(key) != mValues.end();
}

void PreferenceStore::DeleteKey(std::string_view key) {
    auto it = mValues.find(key);
    if (it == mValues.end()) return;
    mValues.erase(it);
    mDirty = true;
}

void PreferenceStore::DeleteAll() {
    if (mValues.empty()) return;
    mValues.clear();
    mDirty = true;
}

void PreferenceStore::Save() {
    mRetryCountdown = 0;
    Flush();
}

void PreferenceStore::FlushIfDirty() {
    if (!mDirty) return;
    if (mRetryCountdown > 0) {
        --mRetryCountdown;
        return;
    }
    Flush();
}

void PreferenceStore::Flush() {
    if (mBackend->ReadOnly()) {
        mDirty = false; // the backend said so once at load; the values live in memory only
        return;
    }
    if (mBackend->Write(mValues)) {
        if (mFailing) Log::Info("PreferenceStore: the profile is written again");
        mDirty = false;
        mFailing = false;
        return;
    }
    // The backend has logged why; the values stay in memory and are tried again later.
    mDirty = true;
    mRetryCountdown = kRetryInterval;
    if (!mFailing) Log::Error("PreferenceStore: could not write the profile; changes are kept in memory");
    mFailing = true;
}

} // namespace eng
