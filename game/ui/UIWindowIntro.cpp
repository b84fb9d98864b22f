/*
 * Waits out a delay in a routine begun at Start, then changes to the hangar scene.
 */
#include "game/ui/UIWindowIntro.hpp"

#include "game/core/GameSceneManager.hpp"

void UIWindowIntro::Start() {
    StartRoutine(ToHangar());
}

eng::Routine UIWindowIntro::ToHangar() {
    co_await mDelay;
    GameSceneManager::ChangeScene(GameSceneManager::Main);
}
