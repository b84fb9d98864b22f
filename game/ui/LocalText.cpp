/*
 * Sets the label's caption on each enable; an empty mKorean falls back to mEnglish.
 */
#include "game/ui/LocalText.hpp"

#include "engine/ui/TextLabel.hpp"
#include "game/core/GameManager.hpp"

void LocalText::OnEnable() {
    Apply();
}

void LocalText::Apply() {
    if (eng::TextLabel* label = CachedLookup(mLabel))
        label->SetText(GameManager::mIsKorean && !mKorean.empty() ? mKorean : mEnglish);
}
