// Switches between the intro, the hangar and the battle screen behind the full-screen fade cover.
#pragma once

#include <functional>

#include "game/core/Singleton.hpp"

class GameSceneManager : public Singleton<GameSceneManager> {
public:
    enum SceneType : int32_t { None = -1, Intro = 0, Loading = 1, Main = 2, InGame = 3, Length = 4 };

    static inline thread_local int mCurrentSceneType = None;

    eng::SceneObject* mIntroSceneObject = nullptr;
    eng::SceneObject* mLoadingSceneObject = nullptr;
    eng::SceneObject* mMainSceneObject = nullptr;
    eng::SceneObject* mInGameSceneObject = nullptr;

    void Start() override { ResetObjectActive(); }

    // Covers the screen, switches, uncovers. `tWhileCovered` runs once the cover is whole, just
    // before the switch: what should vanish unseen (a window over the battle) goes then.
    static void ChangeScene(SceneType tSceneType, std::function<void()> tAfterFadeOutAction = {},
                            std::function<void()> tWhileCovered = {});
    void ResetObjectActive();

    static void ResetStatics() {
        mCurrentSceneType = None;
        Singleton<GameSceneManager>::ResetStatics();
    }

private:
    void SwitchStep(SceneType tSceneType);
};
