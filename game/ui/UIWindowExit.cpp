/*
 * Asks whether to leave the game, with an advert requested before the window opens and closed
 * again when the player stays. Quitting saves the profile, writes the store out and only then asks
 * the platform to quit; the window itself is not closed on that path.
 */
#include "game/ui/UIWindowExit.hpp"

#include "engine/storage/PreferenceStore.hpp"
#include "game/core/GameManager.hpp"
#include "game/core/Settings.hpp"
#include "game/services/AdvertiseManager.hpp"
#include "game/services/AnalyticsManager.hpp"
#include "game/services/PlatformShell.hpp"

void UIWindowExit::OnBeforeOpen() {
    if (AdvertiseManager* ad = AdvertiseManager::instance()) ad->Show_HalfAd();
}

void UIWindowExit::Close(bool tForce) {
    // Taken before the base call, so that closing a window that was not open neither touches the
    // advert nor logs a cancel.
    const bool wasOpen = IsOpen();
    UIWindow::Close(tForce);
    if (tForce || !wasOpen) return;
    if (AdvertiseManager* ad = AdvertiseManager::instance()) ad->Close_HalfAd();
    AnalyticsManager::CustomEvent("exit", "cancle", 0);
}

void UIWindowExit::Btn_WindowClose() {
    Close();
}

void UIWindowExit::Btn_GameExit() {
    if (!IsOpen()) return;
    AnalyticsManager::CustomEvent("exit", "ok", 0);
    GameManager::SaveData();
    // Written out now: the host may end the process as soon as it is asked to quit.
    eng::PreferenceStore::Default().Save();
    PlatformShell::Quit();
}

void UIWindowExit::Btn_MoreGame() {
    const Settings* s = Settings::instance();
    PlatformShell::OpenLink(s ? s->DeveloperStoreLink : std::string());
    AnalyticsManager::CustomEvent("exit", "moregame", 0);
}
