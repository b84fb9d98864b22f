#include "engine/platform/sdl/SdlShell.hpp"

#include <SDL.h>

#include "engine/core/Log.hpp"

namespace eng {

bool SdlShell::IsOpenableLink(const std::string& url) {
    for (const char* scheme : {"https://", "http://", "mailto:"})
        if (url.rfind(scheme, 0) == 0 && url.size() > std::char_traits<char>::length(scheme)) return true;
    return false;
}

void SdlShell::OpenLink(const std::string& url) {
    if (!IsOpenableLink(url)) {
        Log::Warning("shell: not opening '" + url + "': only http, https and mailto links are opened");
        return;
    }
    if (SDL_OpenURL(url.c_str()) != 0) Log::Warning("shell: cannot open " + url + ": " + SDL_GetError());
}

void SdlShell::ShareText(const std::string& text) {
    if (SDL_SetClipboardText(text.c_str()) != 0)
        Log::Warning(std::string("shell: clipboard unavailable: ") + SDL_GetError());
    Toast(mShareToast);
}

void SdlShell::Toast(const std::string& text) {
    if (mToast)
        mToast(text);
    else
        Log::Info("toast: " + text);
}

} // namespace eng
