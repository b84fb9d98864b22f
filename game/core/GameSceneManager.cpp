#include "game/core/GameSceneManager.hpp"

#include "game/core/CachedManager.hpp"
#include "game/core/GameManager.hpp"
#include "game/services/SoundManager.hpp"
#include "game/ui/FadeUI.hpp"
#include "game/ui/UIWindowInGame.hpp"
#include "game/ui/UIWindowMain.hpp"
#include "game/ui/UIWindowManager.hpp"

void GameSceneManager::ResetObjectActive() {
    for (eng::SceneObject* root :
         {mIntroSceneObject, mLoadingSceneObject, mMainSceneObject, mInGameSceneObject})
        if (root) root->SetActive(false);
    if (mIntroSceneObject) mIntroSceneObject->SetActive(true);
    if (mInGameSceneObject) mInGameSceneObject->SetActive(true);
    GameManager::StartGame();
}

void GameSceneManager::ChangeScene(SceneType tSceneType, std::function<void()> tAfterFadeOutAction,
                                   std::function<void()> tWhileCovered) {
    CachedManager* cm = CachedManager::instance();
    FadeUI* cover = cm ? cm->AllCoveredFadeUI : nullptr;
    auto afterOut = [action = std::move(tAfterFadeOutAction)] {
        if (action) action();
    };
    auto switchStep = [tSceneType, cover, afterOut, covered = std::move(tWhileCovered)] {
        if (covered) covered();
        if (GameSceneManager* gsm = instance()) gsm->SwitchStep(tSceneType);
        // The cover always fades out again, even when the screen did not change, or the screen
        // would stay black with input blocked.
        if (cover)
            cover->FadeOut(afterOut, 2.0f);
        else
            afterOut();
    };
    if (cover)
        cover->FadeIn(switchStep, 2.0f); // a new request restarts the fade and replaces the pending one
    else
        switchStep();
}

void GameSceneManager::SwitchStep(SceneType tSceneType) {
    if (tSceneType == mCurrentSceneType) return;
    mCurrentSceneType = tSceneType;
    auto set = [](eng::SceneObject* o, bool on) {
        if (o) o->SetActive(on);
    };
    switch (tSceneType) {
    case InGame:
        set(mIntroSceneObject, false);
        set(mLoadingSceneObject, false);
        set(mMainSceneObject, false);
        set(mInGameSceneObject, true);
        if (GameManager* gm = GameManager::instance()) gm->InitInGame();
        GameManager::mIsInGamePlaying = true;
        if (UIWindow* w = UIWindowInGame::instance()) {
            w->Open();
            w->sceneObject().SetActive(true); // also a HUD left open, out of sight, by the last battle
        }
        if (UIWindow* w = UIWindowMain::instance()) w->Close();
        UIWindowManager::CloseOpenWindowsExcept({UIWindowInGame::instance()});
        SoundManager::BGM_Game();
        break;
    case Main:
        set(mIntroSceneObject, false);
        set(mLoadingSceneObject, false);
        set(mMainSceneObject, true);
        set(mInGameSceneObject, true);
        GameManager::mIsInGamePlaying = false;
        // The HUD closes once the cover has faded out again (the caller's action); until then it
        // stays open but out of sight, or it would show over the hangar as the cover lifts.
        if (UIWindowInGame* hud = UIWindowInGame::instance(); hud && hud->IsOpen())
            hud->sceneObject().SetActive(false);
        UIWindowManager::CloseOpenWindowsExcept({UIWindowInGame::instance(), UIWindowMain::instance()});
        if (UIWindow* w = UIWindowMain::instance()) w->Open();
        SoundManager::BGM_Title();
        break;
    case Intro:
        set(mIntroSceneObject, true);
        break;
    default:
        break;
    }
}
