/*
 * Runs one input through the parsers and turns a broken expectation into an abort. DataFiles hands
 * the same text to both loaders in turn, whether or not the first accepts it. Profile parses,
 * holds the entries against the store's limits, then formats and parses them again. A refusal is a
 * normal outcome, so only its wording is checked.
 */
#include "fuzz/FuzzTargets.hpp"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/storage/FilePreferenceBackend.hpp"
#include "engine/storage/PreferenceStore.hpp"
#include "game/core/GameData.hpp"

namespace {

[[noreturn]] void Broken(const char* rule, std::string_view detail) {
    // The detail can be the whole input, so at most 400 bytes are printed. The precision also
    // bounds the read, since a string_view need not end in a null.
    std::fprintf(stderr, "fuzz: %s: %.*s\n", rule, static_cast<int>(std::min<size_t>(detail.size(), 400)),
                 detail.data());
    std::abort();
}

// A message a player or developer reads in one line: no line breaks, of a sane length, naming its file.
void CheckMessage(const std::string& message, std::string_view file) {
    if (message.find_first_of("\r\n") != std::string::npos) Broken("message spans lines", message);
    if (message.size() > 2000) Broken("message too long", message);
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    if (message.rfind(std::string(file) + ": ", 0) != 0) Broken("message does not name the file", message);
}

} // namespace

void FuzzTargets::DataFiles(std::string_view text) {
    GameData::StatValues stats;
    if (auto error = GameData::ParseStats(text, "stats.json", stats))
        CheckMessage(*error, "stats.json");
    else if (auto again = GameData::CheckStats(stats, "stats.json"))
        Broken("accepted stats fail their own rules", *again);
    else if (stats.LevelUp_EXP[0] != 0 || !(stats.MapSize_X >= 300) || !std::isfinite(stats.BulletSpeed))
        Broken("accepted stats break a rule the game relies on", text);

    GameData::SettingValues settings;
    if (auto error = GameData::ParseSettings(text, "settings.json", settings))
        CheckMessage(*error, "settings.json");
}

void FuzzTargets::Profile(std::string_view text) {
    using eng::FilePreferenceBackend;
    using eng::PreferenceStore;
    eng::PreferenceMap values;
    std::string reason, bad;
    if (!FilePreferenceBackend::Parse(text, values, reason, bad)) {
        if (reason.empty()) Broken("refused without a reason", text);
        if (reason.find_first_of("\r\n") != std::string::npos) Broken("reason spans lines", reason);
        return;
    }
    // Parse can succeed and still report entries in bad, so here its text is checked for form, not
    // for being empty.
    if (bad.find_first_of("\r\n") != std::string::npos || bad.size() > 2000) Broken("bad entries text", bad);
    if (values.size() > PreferenceStore::kMaxEntries) Broken("more entries than the store holds", text);
    for (const auto& [key, v] : values) {
        if (key.empty() || key.size() > PreferenceStore::kMaxKeyBytes) Broken("key out of bounds", key);
        if (v.type == eng::PreferenceValue::Type::Float && !std::isfinite(v.f))
            Broken("float not finite", key);
        if (v.type == eng::PreferenceValue::Type::String && v.s.size() > PreferenceStore::kMaxStringBytes)
            Broken("text too long", key);
    }
    // What was read is what the next write keeps: written and read again, nothing changes.
    eng::PreferenceMap again;
    if (!FilePreferenceBackend::Parse(FilePreferenceBackend::Format(values), again, reason, bad))
        Broken("a written profile does not read back", reason);
    // The entries in values were accepted once, so unlike the first read this one may not report a
    // single bad entry.
    if (!bad.empty()) Broken("a written profile reads back with bad entries", bad);
    if (again != values) Broken("a written profile reads back different", text);
}
