/*
 * Keeps scheduled notifications as groups of keys in a preference store, one group per id, instead
 * of displaying them. Schedule replaces a group and Cancel removes it; Read rebuilds the list from
 * the keys of a given store, and Describe turns that list into text. Passing the time does not
 * remove an entry: it stays in the store until it is cancelled or scheduled again. The key names
 * are shared by Schedule and Read and have to change together.
 */
#include "game/services/LocalNotifications.hpp"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <set>

#include "engine/core/Log.hpp"
#include "engine/storage/PreferenceStore.hpp"
#include "game/services/ReminderTime.hpp"

namespace {

// The closing dot matters: without it the prefix of id 1 would also match the keys of id 12, and
// Cancel would delete both.
std::string Prefix(int id) {
    return "notification." + std::to_string(id) + ".";
}

// Text that does not start with a number, or does not fit, gives 0.
int64_t ToInt64(const std::string& text) {
    int64_t v = 0;
    std::from_chars(text.data(), text.data() + text.size(), v);
    return v;
}

// Whole minutes, with seconds dropped: 93780 gives "in 1 d 2 h 3 min" and -90 gives "1 min ago".
// Hours are also written when they are zero but days are not, as in "1 d 0 h 5 min".
std::string Span(int64_t seconds) {
    const bool past = seconds < 0;
    seconds = past ? -seconds : seconds;
    const int64_t d = seconds / 86400, h = seconds / 3600 % 24, m = seconds / 60 % 60;
    std::string s;
    if (d) s += std::to_string(d) + " d ";
    if (d || h) s += std::to_string(h) + " h ";
    s += std::to_string(m) + " min";
    return past ? s + " ago" : "in " + s;
}

} // namespace

LocalNotifications::LocalNotifications() : mStore(std::make_unique<eng::PreferenceStore>()) {}
LocalNotifications::~LocalNotifications() = default;

void LocalNotifications::SetStore(std::unique_ptr<eng::PreferenceStore> tStore) {
    // Null is ignored, so mStore can be used without a test.
    if (tStore) mStore = std::move(tStore);
}

void LocalNotifications::Cancel(int tId) {
    const std::string prefix = Prefix(tId);
    // The keys are gathered first, so nothing is deleted while the store's values are being
    // walked.
    std::vector<std::string> keys;
    for (const auto& [key, value] : mStore->values())
        if (key.rfind(prefix, 0) == 0) keys.push_back(key);
    // An id with no entry ends here and does not cause a save.
    if (keys.empty()) return;
    for (const std::string& k : keys) mStore->DeleteKey(k);
    mStore->Save();
}

void LocalNotifications::Schedule(const LocalNotification& n) {
    Cancel(n.id); // one pending notification per id, as on the device
    const std::time_t now = mNow();
    // Milliseconds are cut to whole seconds, so 90500 becomes 90. A negative delay counts as zero
    // here, though delay_ms below keeps the number as given.
    const std::time_t shows = now + static_cast<std::time_t>(std::max<int64_t>(0, n.delayMs) / 1000);
    const std::string p = Prefix(n.id);
    eng::PreferenceStore& s = *mStore;
    s.SetString(p + "title", n.title);
    s.SetString(p + "text", n.text);
    s.SetString(p + "ticker", n.ticker);
    s.SetString(p + "delay_ms", std::to_string(n.delayMs));
    s.SetString(p + "scheduled_at", std::to_string(static_cast<int64_t>(now)));
    s.SetString(p + "shows_at", std::to_string(static_cast<int64_t>(shows)));
    // For whoever opens the file: the same moment in the local time it was scheduled in.
    s.SetString(p + "shows_at_local", ReminderTime::LocalText(shows));
    s.SetInt(p + "sound", n.sound ? 1 : 0);
    s.SetString(p + "sound_name", n.soundName);
    s.SetInt(p + "vibrate", n.vibrate ? 1 : 0);
    s.SetInt(p + "lights", n.lights ? 1 : 0);
    s.SetString(p + "large_icon", n.largeIcon);
    s.SetString(p + "small_icon", n.smallIcon);
    // Red, green, blue, alpha as decimal numbers; Read scans them in this same order.
    s.SetString(p + "color_rgba", std::to_string(n.red) + "," + std::to_string(n.green) + "," +
                                      std::to_string(n.blue) + "," + std::to_string(n.alpha));
    s.SetString(p + "channel", n.channel);
    std::string actions;
    // The comma goes in front of each action but the first, so "a" and "b" become "a,b".
    for (const std::string& a : n.actions) actions += (actions.empty() ? "" : ",") + a;
    s.SetString(p + "actions", actions);
    s.Save();
    eng::Log::Info("LocalNotifications: notification " + std::to_string(n.id) + " shows at " +
                   ReminderTime::LocalText(shows));
}

std::vector<LocalNotifications::Pending> LocalNotifications::Read(const eng::PreferenceStore& tStore) {
    // Each notification has many keys, and the set reduces them to one id. It also sorts, so the
    // list comes out by rising id and not by time.
    std::set<int> ids;
    for (const auto& [key, value] : tStore.values()) {
        if (key.rfind("notification.", 0) != 0) continue;
        int id = 0;
        // 13 is the length of "notification.", which the test above has found at the start of the
        // key.
        const char* first = key.data() + 13;
        const auto [end, ec] = std::from_chars(first, key.data() + key.size(), id);
        // Takes the id only if digits are followed by a dot: "notification.7.title" gives 7, while
        // "notification.7" is passed over.
        if (ec == std::errc() && end != first && *end == '.') ids.insert(id);
    }
    std::vector<Pending> out;
    for (int id : ids) {
        const std::string p = Prefix(id);
        Pending e;
        LocalNotification& n = e.notification;
        n.id = id;
        n.title = tStore.GetString(p + "title");
        n.text = tStore.GetString(p + "text");
        n.ticker = tStore.GetString(p + "ticker");
        n.delayMs = ToInt64(tStore.GetString(p + "delay_ms"));
        n.sound = tStore.GetInt(p + "sound") != 0;
        n.soundName = tStore.GetString(p + "sound_name");
        n.vibrate = tStore.GetInt(p + "vibrate") != 0;
        n.lights = tStore.GetInt(p + "lights") != 0;
        n.largeIcon = tStore.GetString(p + "large_icon");
        n.smallIcon = tStore.GetString(p + "small_icon");
        // These values stand where the scan finds no number. The text "10,20" sets red and green
        // and leaves blue at 0 and alpha at 255.
        int r = 0, g = 0, b = 0, a = 255;
        std::sscanf(tStore.GetString(p + "color_rgba", "0,0,0,255").c_str(), "%d,%d,%d,%d", &r, &g, &b, &a);
        // The cast keeps the low eight bits, so a stored 256 would come back as 0.
        n.red = static_cast<uint8_t>(r);
        n.green = static_cast<uint8_t>(g);
        n.blue = static_cast<uint8_t>(b);
        n.alpha = static_cast<uint8_t>(a);
        n.channel = tStore.GetString(p + "channel");
        e.scheduledAt = static_cast<std::time_t>(ToInt64(tStore.GetString(p + "scheduled_at")));
        e.showsAt = static_cast<std::time_t>(ToInt64(tStore.GetString(p + "shows_at")));
        out.push_back(std::move(e));
    }
    return out;
}

std::vector<LocalNotifications::Pending> LocalNotifications::PendingList() const {
    return Read(*mStore);
}

// Store and time are both passed in, so a store can be described without a LocalNotifications
// object.
std::string LocalNotifications::Describe(const eng::PreferenceStore& tStore, std::time_t tNow) {
    const std::vector<Pending> list = Read(tStore);
    if (list.empty()) return "no pending notifications\n";
    std::string out;
    for (const Pending& e : list) {
        const LocalNotification& n = e.notification;
        const bool due = e.showsAt <= tNow;
        out += "notification " + std::to_string(n.id) + ": \"" + n.title + "\" " + n.text + "\n";
        // The difference is negative once the time has passed, and Span then words it as "ago".
        out += std::string(due ? "  was due " : "  shows ") + ReminderTime::LocalText(e.showsAt) +
               " local time (" + Span(static_cast<int64_t>(e.showsAt - tNow)) + "), scheduled " +
               ReminderTime::LocalText(e.scheduledAt) + "\n";
        out += "  channel \"" + n.channel + "\", " + (n.sound ? "sound" : "silent") +
               (n.sound && n.soundName.empty() ? " (default)" : n.soundName) +
               (n.vibrate ? ", vibration" : "") + (n.lights ? ", lights" : "") + ", icons " + n.largeIcon +
               " / " + n.smallIcon + ", colour " + std::to_string(n.red) + "," + std::to_string(n.green) +
               "," + std::to_string(n.blue) + "," + std::to_string(n.alpha) + "\n";
    }
    return out;
}
