/*
 * Forwards link, share and quit requests to the connected shell, or logs them when there is none.
 * Connect prepares a system shell before Set makes it the one in use.
 */
#include "game/services/PlatformShell.hpp"

#include "engine/core/Log.hpp"
#include "engine/platform/SystemShell.hpp"
#include "game/core/GameManager.hpp"
#include "game/services/AndroidBridge.hpp"

void PlatformShell::Connect(eng::SystemShell& tShell) {
    tShell.SetToastHandler([](const std::string& text) { AndroidBridge::ToastMessage(text); });
    // Read once, here: the language must be settled before Connect, and a later change leaves the
    // shell's texts as they are.
    const bool ko = GameManager::mIsKorean;
    tShell.SetShareToastText(ko ? "클립보드에 복사했습니다" : "Copied to the clipboard");
    tShell.SetLinkFailedText(ko ? "링크를 열 수 없습니다:\n" : "Could not open the link:\n");
    Set(&tShell);
}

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
