/*
 * Vets links by scheme and carries messages to the player. A refused link leaves only a warning in
 * the log, while one the system failed to open also raises a toast through the handler.
 */
#include "engine/platform/SystemShell.hpp"

#include "engine/core/Log.hpp"

namespace eng {

bool SystemShell::IsOpenableLink(const std::string& url) {
    // rfind from position 0 can match only at the very start. The size test refuses a bare scheme:
    // "mailto:" alone gives 7 > 7.
    for (const char* scheme : {"https://", "http://", "mailto:"})
        if (url.rfind(scheme, 0) == 0 && url.size() > std::char_traits<char>::length(scheme)) return true;
    return false;
}

bool SystemShell::Refused(const std::string& url) {
    if (IsOpenableLink(url)) return false;
    Log::Warning("shell: not opening '" + url + "': only http, https and mailto links are opened");
    return true;
}

void SystemShell::LinkFailed(const std::string& url, const std::string& why) {
    Log::Warning("shell: could not open " + url + ": " + why);
    Toast(mLinkFailed + url);
}

void SystemShell::Toast(const std::string& text) {
    if (mToast)
        mToast(text);
    else
        Log::Info("toast: " + text);
}

} // namespace eng
