/*
 * Works out the device locale, passes toasts to a handler or the log, and books the reminder
 * notification. A locale override wins over the environment, and SetLocaleOverride asks GetLocale
 * how the new one is read. Both reminder calls only compute a delay and leave the rest to
 * Schedule, which needs a notification client set beforehand.
 */
#include "game/services/AndroidBridge.hpp"

#include <cstdlib>
#include <ctime>

#include "engine/core/Log.hpp"
#include "engine/storage/JsonSyntax.hpp"
#include "game/core/LanguageScript.hpp"
#include "game/core/WallClock.hpp"
#include "game/services/NotificationClient.hpp"
#include "game/services/PlatformNotice.hpp"
#include "game/services/ReminderTime.hpp"

std::string AndroidBridge::GetLocale() {
    std::string loc = sLocaleOverride;
    if (loc.empty())
        for (const char* var : {"LC_ALL", "LANG"})
            if (const char* v = std::getenv(var); v && *v) {
                loc = v;
                break;
            }
    // "ko", "ko_KR.UTF-8", "KR" all mean a Korean device.
    if (loc.rfind("ko", 0) == 0 || loc == "KR" || loc.find("_KR") != std::string::npos) return "KR";
    // "en_US.UTF-8" has its underscore at index 2, so the two characters from index 3, "US", are
    // the answer; "en" or "C" fall through and are returned whole.
    if (loc.size() >= 5 && loc[2] == '_') return loc.substr(3, 2);
    return loc.empty() ? "US" : loc;
}

void AndroidBridge::SetLocaleOverride(std::string locale) {
    sLocaleOverride = std::move(locale);
    const std::string& l = sLocaleOverride;
    const bool english =
        l.rfind("en", 0) == 0 && (l.size() == 2 || l[2] == '_' || l[2] == '-' || l[2] == '.');
    if (!l.empty() && !english && GetLocale() != "KR")
        eng::Log::Warning("locale '" + eng::JsonSyntax::Escape(l) +
                          "' is not one the game has texts for (ko_KR, en_US); the texts are in English");
}

void AndroidBridge::ToastMessage(const std::string& text) {
    if (sToast)
        sToast(text);
    else
        eng::Log::Info("toast: " + text);
}

void AndroidBridge::Call_SetHostActivity() {
    PlatformNotice::NotAvailable("AndroidBridge.Call_SetHostActivity");
}

void AndroidBridge::SetNotification() {
    Schedule(ReminderTime::DelayMs(WallClock::Now()));
}

void AndroidBridge::SetNotification_Test() {
    const std::time_t now = WallClock::Now();
    // difftime counts seconds and Schedule takes milliseconds: a target 60 seconds ahead becomes
    // 60000.
    Schedule(static_cast<int64_t>(std::difftime(ReminderTime::TestFor(now), now)) * 1000);
}

void AndroidBridge::Schedule(int64_t tDelayMs) {
    if (!sNotifications) {
        PlatformNotice::NotAvailable("AndroidBridge.SetNotification");
        return;
    }
    // Both reminders share one id, so cancelling it first leaves a single pending reminder however
    // often this is called.
    sNotifications->Cancel(kReminderId);
    LocalNotification n;
    n.id = kReminderId;
    n.delayMs = tDelayMs;
    n.title = "Vantor.IO";
    // Entry 6 needs a table of at least seven; with a shorter one the reminder is still scheduled,
    // with empty text.
    n.text = LanguageScript::mDialog.size() > 6 ? LanguageScript::mDialog[6] : std::string();
    n.ticker = n.text;
    n.sound = true;
    n.vibrate = true;
    n.lights = true;
    n.largeIcon = "app_icon";
    n.smallIcon = "notify_icon_small";
    n.red = 96;
    n.green = 126;
    n.blue = 140;
    n.alpha = 255;
    n.channel = "default";
    sNotifications->Schedule(n);
}
