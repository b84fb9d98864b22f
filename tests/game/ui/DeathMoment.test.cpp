// The player's death plays out before the end-of-life window: windows over the battle close, the
// camera turns to the killer, the killer is named, the window (opened by the rule at once) is held
// back for the moment and then enters over a dimmed HUD; a continue brings everything back.
#include "game/ui/DeathMoment.hpp"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "engine/platform/headless/HeadlessRenderDevice.hpp"
#include "engine/render/Renderer.hpp"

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

TEST_F(DeathMomentTest, AfterTheResultsExitTheNextBattlesHudIsLitAgain) {
    GameManager::mUser_Coin = 0; // no continue: the result
    DieByAShot();
    UIWindowResult& result = *UIWindowResult::instance();
    Entered(result);
    result.Btn_Exit();
    result.Btn_Exit(); // a second tap while the cover comes changes nothing
    Frames(120);       // covered, switched to the hangar, uncovered
    EXPECT_FALSE(result.IsOpen());
    EXPECT_FLOAT_EQ(moment->mHud->alpha, DeathMoment::kDimmed) << "kept dim until a new game";
    StartBattle(0);
    Frames(1);
    EXPECT_FLOAT_EQ(moment->mHud->alpha, 1.0f);
    EXPECT_TRUE(moment->mHud->interactable);
}

// Drawn: the window hides the HUD only where it covers it; around it the HUD stays in sight,
// dimmed, however the frame saves pixels under the window.
class DrawnDeathMomentTest : public PlayerFixture {
protected:
    void SetUp() override {
        GameOptions options;
        options.device = &device;
        options.ads = "nofill";
        Build(options);
        StartBattle(0);
        Shelter();
    }
    std::vector<uint8_t> Draw() {
        device.SetRasterize(true);
        world->renderer()->Render();
        std::vector<uint8_t> px;
        EXPECT_TRUE(device.ReadPixels(px));
        device.SetRasterize(false);
        return px;
    }
    // Sum of the red, green and blue levels over a box of the 1920×1080 frame.
    static long Brightness(const std::vector<uint8_t>& px, int x0, int y0, int x1, int y1) {
        long sum = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                for (int k = 0; k < 3; ++k) sum += px[(static_cast<size_t>(y) * 1920 + x) * 4 + k];
        return sum;
    }
    static int Differing(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b, int x0, int y0, int x1,
                         int y1) {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                const size_t i = (static_cast<size_t>(y) * 1920 + x) * 4;
                n +=
                    std::abs(a[i] - b[i]) + std::abs(a[i + 1] - b[i + 1]) + std::abs(a[i + 2] - b[i + 2]) > 6;
            }
        return n;
    }
    eng::HeadlessRenderDevice device{1920, 1080};
};

TEST_F(DrawnDeathMomentTest, TheHudStaysInSightDimmedAroundTheResult) {
    const auto live = Draw();
    DieByAShot();
    ASSERT_TRUE(UIWindowResult::instance());
    Entered(*UIWindowResult::instance());
    DeathMoment& moment = *world->scene().FindComponent<DeathMoment>();
    const auto dimmed = Draw();
    moment.mHud->sceneObject().SetActive(false);
    const auto bare = Draw();
    // The minimap's corner (top left) lies outside the window.
    EXPECT_GT(Differing(dimmed, bare, 0, 0, 420, 420), 420 * 420 / 20)
        << "the HUD is gone from around the window";
    EXPECT_LT(Brightness(dimmed, 0, 0, 420, 420), Brightness(live, 0, 0, 420, 420) * 3 / 4) << "and dimmed";
    // The window's middle shows the window, whatever lies under it.
    EXPECT_EQ(Differing(dimmed, bare, 860, 440, 1060, 640), 0);
}

TEST_F(DrawnDeathMomentTest, LeavingTheResultNeverShowsTheHudBrighterThanUnderIt) {
    DieByAShot();
    ASSERT_TRUE(UIWindowResult::instance());
    Entered(*UIWindowResult::instance());
    const long dimmed = Brightness(Draw(), 0, 0, 420, 420);
    UIWindowResult::instance()->Btn_Exit();
    // From EXIT until the cover has all but hidden the battle, the HUD must not come back brighter
    // than it was under the result: the result's shade lifting before the cover darkens the screen
    // flashes the whole HUD, its score already 0.
    long brightest = 0;
    bool covered = false;
    for (int f = 0; f < 90 && !covered; ++f) {
        Frame(nullptr);
        const long b = Brightness(Draw(), 0, 0, 420, 420);
        covered = b < dimmed / 2;
        if (!covered) brightest = std::max(brightest, b);
    }
    ASSERT_TRUE(covered) << "the cover never came";
    EXPECT_LE(brightest, dimmed * 11 / 10);
}

} // namespace
