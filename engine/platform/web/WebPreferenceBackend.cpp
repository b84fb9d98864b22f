#include "engine/platform/web/WebPreferenceBackend.hpp"

#include <emscripten/emscripten.h>

#include <cstdlib>
#include <ctime>

#include "engine/core/Log.hpp"
#include "engine/storage/FilePreferenceBackend.hpp"

namespace eng {

namespace {

// clang-format off
// The stored text as a malloc'd UTF-8 string; null when the key is missing or storage is off
// (private modes, blocked cookies). *state: 0 missing, 1 found, -1 storage unavailable.
EM_JS(char*, vantor_storage_get, (const char* key, int* state), {
    let text = null;
    try {
        text = window.localStorage.getItem(UTF8ToString(key));
        HEAP32[state >> 2] = text === null ? 0 : 1;
    } catch (e) {
        HEAP32[state >> 2] = -1;
        return 0;
    }
    if (text === null) return 0;
    const size = lengthBytesUTF8(text) + 1;
    const p = _malloc(size);
    stringToUTF8(text, p, size);
    return p;
});

// 1 when stored; 0 when the browser refused (full, or storage off).
EM_JS(int, vantor_storage_set, (const char* key, const char* text), {
    try {
        window.localStorage.setItem(UTF8ToString(key), UTF8ToString(text));
        return 1;
    } catch (e) {
        return 0;
    }
});

EM_JS(int, vantor_storage_has, (const char* key), {
    try {
        return window.localStorage.getItem(UTF8ToString(key)) === null ? 0 : 1;
    } catch (e) {
        return 0;
    }
});
// clang-format on

} // namespace

WebPreferenceBackend::WebPreferenceBackend(std::string key) : mKey(std::move(key)) {}

bool WebPreferenceBackend::Load(PreferenceMap& out) {
    out.clear();
    int state = 0;
    char* raw = vantor_storage_get(mKey.c_str(), &state);
    if (state < 0) {
        Log::Warning("PreferenceStore: the browser's local storage is not available; this visit keeps the "
                     "profile in memory");
        return false;
    }
    if (!raw) {
        Log::Info("PreferenceStore: new profile in local storage");
        return false;
    }
    const std::string text(raw);
    std::free(raw);

    std::string reason, badEntries;
    const bool whole = text.size() <= FilePreferenceBackend::kMaxFileBytes
                           ? FilePreferenceBackend::Parse(text, out, reason, badEntries)
                           : (reason = "it is larger than " +
                                       std::to_string(FilePreferenceBackend::kMaxFileBytes) + " bytes",
                              false);
    if (whole && badEntries.empty()) return false;

    // Kept under a key no earlier copy has, so a second bad text never replaces the first.
    std::string aside;
    const std::string base = mKey + ".corrupt-" + std::to_string(static_cast<long long>(std::time(nullptr)));
    for (int n = 1; n < 1000 && aside.empty(); ++n) {
        const std::string name = n == 1 ? base : base + "-" + std::to_string(n);
        if (vantor_storage_has(name.c_str())) continue;
        if (vantor_storage_set(name.c_str(), text.c_str())) aside = name;
        break;
    }
    std::string line = "PreferenceStore: ";
    line += whole ? "the profile has bad entries that read as defaults: " + badEntries
                  : "cannot read the profile (" + reason + ")";
    if (aside.empty()) {
        mBlocked = true;
        line += "; it could not be copied aside, so it is left in place and not written this visit";
    } else {
        line += "; kept it under " + aside;
    }
    if (!whole) out.clear();
    line += whole ? "; the other entries are kept" : "; the profile starts from defaults";
    Log::Error(line);
    return !aside.empty();
}

bool WebPreferenceBackend::Write(const PreferenceMap& values) {
    if (mBlocked) return false;
    if (!vantor_storage_set(mKey.c_str(), FilePreferenceBackend::Format(values).c_str())) {
        Log::Error("PreferenceStore: the browser refused to store the profile (storage full or off)");
        return false;
    }
    return true;
}

} // namespace eng
