#include "game/services/PlatformShell.hpp"

#include "engine/core/Log.hpp"
#include "engine/platform/Shell.hpp"

void PlatformShell::OpenLink(const std::string& tUrl) {
    if (sShell)
        sShell->OpenLink(tUrl);
    else
        eng::Log::Info("PlatformShell: no shell in this run; a link was not opened: " + tUrl);
}

void PlatformShell::ShareText(const std::string& tText) {
    if (sShell)
        sShell->ShareText(tText);
    else
        eng::Log::Info("PlatformShell: no shell in this run; nothing was shared");
}

void PlatformShell::Quit() {
    if (sShell)
        sShell->Quit();
    else
        eng::Log::Info("PlatformShell: no shell in this run; quit ignored");
}
