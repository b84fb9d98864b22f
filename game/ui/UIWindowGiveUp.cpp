/*
 * Holds a GameManager flag up while the give-up question is on screen. On yes it removes the
 * player from the battle, closes, requests an interstitial and changes to the hangar scene.
 */
#include "game/ui/UIWindowGiveUp.hpp"

#include "game/core/GameManager.hpp"
#include "game/core/GameSceneManager.hpp"
#include "game/services/AdvertiseManager.hpp"
#include "game/services/SoundManager.hpp"
#include "game/ui/UIWindowInGame.hpp"

void UIWindowGiveUp::OnBeforeOpen() {
    GameManager::mIsActive_GiveUpPopUp = true;
}
void UIWindowGiveUp::OnAfterOpen() {
    SoundManager::Effect_MenuWindow_Pop();
}
void UIWindowGiveUp::OnAfterClose() {
    GameManager::mIsActive_GiveUpPopUp = false;
}

void UIWindowGiveUp::DoGiveUp_Btn() {
    if (GameManager* gm = GameManager::instance()) gm->DeleteUser_InGame();
    Close();
    if (AdvertiseManager* ad = AdvertiseManager::instance()) ad->Show_InterstitialAd(false);
    GameSceneManager::ChangeScene(GameSceneManager::Main, [] {
        // Looked up when the callback runs, so a window gone by then is skipped.
        if (UIWindowInGame* w = UIWindowInGame::instance()) w->Close();
    });
}
