// The phone plug-in's desktop form: the device locale, toasts, the host hand-over and the reminder
// notification. The locale comes from --locale, else LC_ALL / LANG ("ko_KR..." answers "KR"); a
// toast shows as the game's own in-game toast; there is no host activity to hand over.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

class NotificationClient;

class AndroidBridge {
public:
    static constexpr int kReminderId = 1;

    static void Call_SetHostActivity();
    static std::string GetLocale();
    // A locale the game has no texts for (neither Korean nor English) is said so in one line; the
    // texts are then in English.
    static void SetLocaleOverride(std::string locale);
    static void ToastMessage(const std::string& text);
    static void SetToastHandler(std::function<void(const std::string&)> h) { sToast = std::move(h); }

    // Replaces the pending reminder: 18:00 local time three days from now.
    static void SetNotification();
    // The same reminder one minute from now.
    static void SetNotification_Test();
    static void SetNotificationClient(NotificationClient* tClient) { sNotifications = tClient; }

    static void ResetStatics() {
        sLocaleOverride.clear();
        sToast = nullptr;
        sNotifications = nullptr;
    }

private:
    static void Schedule(int64_t tDelayMs);
    static inline thread_local std::string sLocaleOverride;
    static inline thread_local std::function<void(const std::string&)> sToast;
    static inline thread_local NotificationClient* sNotifications = nullptr;
};
