/*
 * Mirrors the player's skill levels onto the stat buttons and copies the HUD's level text and
 * experience bar. Refresh does both, forced on enable and then once per frame, with mShown holding
 * the levels last drawn. Enabling also hides one corner object, which mAside remembers until
 * OnDisable.
 */
#include "game/ui/SkillUpPanel.hpp"

#include "engine/core/SceneObject.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/TextLabel.hpp"
#include "game/aircraft/Flight_User.hpp"
#include "game/core/CachedManager.hpp"
#include "game/core/GameManager.hpp"

namespace {
constexpr std::array<const char*, kSkillLevelCount> kLevelTexts = {"0/7", "1/7", "2/7", "3/7",
                                                                   "4/7", "5/7", "6/7", "MAX"};
static_assert(kTopSkillLevel == 7, "the level texts count to the top level");
} // namespace

// Out-of-range levels are clamped to the table: -1 reads "0/7" and 9 reads "MAX".
const char* SkillUpPanel::LevelText(int level) {
    if (level < 0) level = 0;
    if (level > kTopSkillLevel) level = kTopSkillLevel;
    return kLevelTexts[static_cast<size_t>(level)];
}

void SkillUpPanel::OnEnable() {
    // Forced because mShown starts at zeros: a stat at level 0 would otherwise count as drawn and
    // never get its text or colours.
    Refresh(true);
    eng::SceneObject* corner = GameManager::mIsControl_Right ? mMiniMap : mBoard;
    // A corner object that is already inactive isn't remembered, so OnDisable won't switch on
    // something this panel did not hide.
    mAside = corner && corner->activeSelf() ? corner : nullptr;
    if (mAside) mAside->SetActive(false);
}

void SkillUpPanel::OnDisable() {
    if (mAside) mAside->SetActive(true);
    mAside = nullptr;
}

void SkillUpPanel::LateUpdate() {
    Refresh(false);
}

void SkillUpPanel::Refresh(bool force) {
    const Flight_User* player = GameManager::mPlayerData.Get();
    for (int k = 0; k < kStatCount; ++k) {
        const int level = player ? player->mSkillLevel[static_cast<size_t>(k)] : 0;
        if (!force && mShown[static_cast<size_t>(k)] == level) continue;
        mShown[static_cast<size_t>(k)] = level;
        const bool full = level >= kTopSkillLevel;
        if (eng::TextLabel* t = mLevelText[static_cast<size_t>(k)]) {
            t->SetText(LevelText(level));
            t->color = full ? eng::Color::Rgba8(255, 205, 70) : eng::Color::Rgba8(170, 195, 225);
        }
        if (eng::Image* b = mButtonImage[static_cast<size_t>(k)])
            b->color = full ? eng::Color::Rgba8(60, 70, 90) : eng::Color::Rgba8(40, 92, 160);
    }
    const CachedManager* cm = CachedManager::instance();
    if (!cm) return;
    if (mExpGauge && cm->mUserExp_Gauge) mExpGauge->fillAmount = cm->mUserExp_Gauge->fillAmount;
    if (mLevelLabel && cm->mUserLevel_Text && mLevelLabel->text() != cm->mUserLevel_Text->text())
        mLevelLabel->SetText(cm->mUserLevel_Text->text());
}
