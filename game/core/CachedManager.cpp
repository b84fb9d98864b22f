/*
 * Writes the opening level and skill-point texts to the HUD, skipping labels that are null.
 */
#include "game/core/CachedManager.hpp"

#include "engine/ui/TextLabel.hpp"

void CachedManager::Start() {
    if (mUserLevel_Text) mUserLevel_Text->SetText("Lv. 1");
    if (mUserLevel_ShadowText) mUserLevel_ShadowText->SetText("Lv. 1");
    if (mUserSkillPoint_Text) mUserSkillPoint_Text->SetText("SKILL POINT : 1");
}
