// The skill-up panel shows what each button has bought and keeps the progress in sight.
#include "game/ui/SkillUpPanel.hpp"

#include "engine/ui/Image.hpp"
#include "engine/ui/TextLabel.hpp"
#include "game/core/StatData.hpp"
#include "game/support/PlayerFixture.hpp"

namespace {

class SkillUpPanelTest : public PlayerFixture {};

TEST_F(SkillUpPanelTest, EachButtonShowsItsLevelAndThePanelCarriesTheExperience) {
    StartBattle(0);
    Shelter();
    CachedManager& cm = *CachedManager::instance();
    // Points for a full stat and then some, and half way to the next level.
    const auto& exp = StatData::instance()->LevelUp_EXP;
    Player().GetScore(exp[kTopSkillLevel + 4] + (exp[kTopSkillLevel + 5] - exp[kTopSkillLevel + 4]) / 2,
                      false, "");
    ASSERT_TRUE(cm.mSkillUP_Menu->activeInHierarchy());
    auto* panel = cm.mSkillUP_Menu->GetComponent<SkillUpPanel>();
    ASSERT_TRUE(panel);
    GameManager& gm = *GameManager::instance();
    gm.SkillUP(kStatMoveSpeed);
    gm.SkillUP(kStatMoveSpeed);
    for (int i = 0; i < kTopSkillLevel; ++i) gm.SkillUP(kStatCritical);
    Frames(1);
    EXPECT_EQ(panel->mLevelText[kStatMoveSpeed]->text(), "2/7");
    EXPECT_EQ(panel->mLevelText[kStatCritical]->text(), "MAX");
    EXPECT_EQ(panel->mLevelText[kStatMissileDamage]->text(), "0/7");
    EXPECT_NE(panel->mButtonImage[kStatCritical]->color, panel->mButtonImage[kStatMoveSpeed]->color)
        << "a full stat looks spent";
    // The HUD's own bar is hidden while the panel is offered; the panel's copy follows it.
    EXPECT_FALSE(cm.mExpFrame->activeInHierarchy());
    EXPECT_GT(cm.mUserExp_Gauge->fillAmount, 0.3f);
    EXPECT_FLOAT_EQ(panel->mExpGauge->fillAmount, cm.mUserExp_Gauge->fillAmount);
    EXPECT_EQ(panel->mLevelLabel->text(), cm.mUserLevel_Text->text());
}

} // namespace
