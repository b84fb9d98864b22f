// The player's death plays out before the end-of-life window: windows over the battle close, the
// camera turns to the killer, the killer is named, the window (opened by the rule at once) is held
// back for the moment and then enters over a dimmed HUD; a continue brings everything back.
#include "game/ui/DeathMoment.hpp"

#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/TextLabel.hpp"
#include "game/core/StatData.hpp"
#include "game/input/CameraFollowObject.hpp"
#include "game/support/PlayerFixture.hpp"
#include "game/ui/UIWindowContinueMsg.hpp"
#include "game/ui/UIWindowGiveUp.hpp"
#include "game/ui/UIWindowInGame.hpp"
#include "game/ui/UIWindowResult.hpp"

namespace {

class DeathMomentTest : public PlayerFixture {
protected:
    void SetUp() override {
        PlayerFixture::SetUp();
        StartBattle(0);
        Shelter();
        moment = world->scene().FindComponent<DeathMoment>();
        ASSERT_TRUE(moment);
    }
    static eng::CanvasGroup& GroupOf(const eng::Component& c) {
        return *c.sceneObject().GetComponent<eng::CanvasGroup>();
    }
    CameraFollowObject& Follow() { return *world->scene().FindComponent<CameraFollowObject>(); }
    DeathMoment* moment = nullptr;
};

TEST_F(DeathMomentTest, TheExplosionIsHeldBeforeTheResultEntersOverADimmedHud) {
    UIWindowGiveUp::instance()->Open();
    ASSERT_TRUE(UIWindowGiveUp::instance()->IsOpen());
    Flight_AI& killer = *Enemies().front();
    killer.sceneObject().SetActive(true); // a shot from an aircraft in the battle names it
    DieByAShot();
    Frames(1); // shots land after the frame's late step: the moment begins with the next frame
    EXPECT_TRUE(moment->holding());
    EXPECT_FALSE(UIWindowGiveUp::instance()->IsOpen()) << "windows over the battle close first";
    EXPECT_TRUE(moment->mBanner->activeInHierarchy());
    EXPECT_EQ(moment->mKillerName->text(), killer.mObject_NickName);
    EXPECT_EQ(Follow().mTargetTransform, &killer.transform()) << "the camera turns to the killer";
    EXPECT_FALSE(moment->mHud->interactable);

    Seconds(0.4f);
    UIWindowResult& result = *UIWindowResult::instance();
    ASSERT_TRUE(result.IsOpen()) << "the death opens the window at once, as it always did";
    EXPECT_EQ(GroupOf(result).alpha, 0.0f) << "but it is held out of sight";
    EXPECT_FALSE(GroupOf(result).blocksRaycasts);
    EXPECT_LT(moment->mHud->alpha, 1.0f);

    Seconds(DeathMoment::kHold - 0.4f + 0.3f);
    EXPECT_FALSE(moment->holding());
    EXPECT_FALSE(moment->mBanner->activeInHierarchy());
    EXPECT_EQ(GroupOf(result).alpha, 1.0f) << "the window has made its entrance";
    EXPECT_TRUE(GroupOf(result).blocksRaycasts);
    EXPECT_FLOAT_EQ(moment->mHud->alpha, DeathMoment::kDimmed);
    DismissAdvert(); // the interstitial that follows the result's entrance
    Tap(ButtonOf(result, "Exit"));
    EXPECT_FALSE(GameManager::mPlayerData) << "the window takes touches once it shows";
}

TEST_F(DeathMomentTest, AContinueBringsTheHudAndTheCameraBack) {
    GameManager::mUser_Coin = 500;
    Player().GetScore(StatData::instance()->LevelUp_EXP[5], false, "");
    DieByAShot();
    UIWindowContinueMsg& offer = *UIWindowContinueMsg::instance();
    Entered(offer);
    Tap(ButtonOf(offer, "Continue"));
    ASSERT_FALSE(Player().mIsDestroy);
    Frames(1);
    EXPECT_FLOAT_EQ(moment->mHud->alpha, 1.0f);
    EXPECT_TRUE(moment->mHud->interactable);
    EXPECT_EQ(Follow().mTargetTransform, Player().mCameraFollowObject);
}

} // namespace
