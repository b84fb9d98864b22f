#include "game/services/AndroidBridge.hpp"

#include <cstdlib>

#include "engine/core/Log.hpp"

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
    if (loc.size() >= 5 && loc[2] == '_') return loc.substr(3, 2);
    return loc.empty() ? "US" : loc;
}

void AndroidBridge::ToastMessage(const std::string& text) {
    if (sToast)
        sToast(text);
    else
        eng::Log::Info("toast: " + text);
}
