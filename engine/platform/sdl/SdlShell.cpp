#include "engine/platform/sdl/SdlShell.hpp"

#include <SDL.h>

#include "engine/core/Log.hpp"

namespace eng {

void SdlShell::OpenLink(const std::string& url) {
    if (Refused(url)) return;
    if (SDL_OpenURL(url.c_str()) != 0) Log::Warning("shell: cannot open " + url + ": " + SDL_GetError());
}

void SdlShell::ShareText(const std::string& text) {
    if (SDL_SetClipboardText(text.c_str()) != 0)
        Log::Warning(std::string("shell: clipboard unavailable: ") + SDL_GetError());
    Toast(shareToastText());
}

} // namespace eng
