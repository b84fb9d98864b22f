// The host platform's bridge: the device locale, toasts, the host hand-over and the reminder.
// On the desktop the locale comes from --locale, else LC_ALL / LANG ("ko_KR..." answers "KR").
#pragma once

#include <functional>
#include <string>

class AndroidBridge {
public:
    static void Call_SetHostActivity() {}
    static std::string GetLocale();
    static void SetLocaleOverride(std::string locale) { sLocaleOverride = std::move(locale); }
    static void ToastMessage(const std::string& text);
    static void SetToastHandler(std::function<void(const std::string&)> h) { sToast = std::move(h); }
    static void SetNotification() {}
    static void ResetStatics() {
        sLocaleOverride.clear();
        sToast = nullptr;
    }

private:
    static inline thread_local std::string sLocaleOverride;
    static inline thread_local std::function<void(const std::string&)> sToast;
};
