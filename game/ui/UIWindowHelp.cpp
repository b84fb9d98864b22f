/*
 * Plays the menu pop sound once the help window has opened.
 */
#include "game/ui/UIWindowHelp.hpp"

#include "game/services/SoundManager.hpp"

void UIWindowHelp::OnAfterOpen() {
    SoundManager::Effect_MenuWindow_Pop();
}
