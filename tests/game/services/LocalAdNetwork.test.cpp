// The local advert network as a player meets it: the advert covers the screen and takes every
// touch and the back key, and its close button works through the real UI.
#include "game/services/LocalAdNetwork.hpp"

#include "engine/core/Scene.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/ui/TextLabel.hpp"
#include "game/services/AdvertiseManager.hpp"
#include "game/services/GoogleAdManager.hpp"
#include "game/support/PlayerFixture.hpp"
#include "game/ui/UIWindowGiveUp.hpp"

namespace {

class LocalAdNetworkTest : public PlayerFixture {
protected:
    void SetUp() override {
        PlayerFixture::SetUp();
        net = LocalAdNetwork::Current();
        ASSERT_TRUE(net);
        ASSERT_TRUE(net->mPanel.cover && net->mPanel.close && net->mPanel.banner);
    }
    void ShowVideo() {
        ASSERT_TRUE(AdvertiseManager::instance()->mGoogleAd->GetRewardIsLoaded());
        AdvertiseManager::instance()->Show_RewardAd(AdvertiseManager::kRewardResultCoin);
        Frames(1);
        ASSERT_TRUE(net->isShowing());
    }
    void Back() {
        Frame([] { eng::Input::KeyDown(eng::Key::Escape); });
        Frame([] { eng::Input::KeyUp(eng::Key::Escape); });
    }
    LocalAdNetwork* net = nullptr;
};

TEST_F(LocalAdNetworkTest, TheCoverTakesTouchesAndTheBackKeyFromTheGameUnderIt) {
    StartBattle();
    Shelter();
    ShowVideo();
    EXPECT_TRUE(net->mPanel.cover->activeInHierarchy());
    const int coins = GameManager::mUser_Coin;
    Back();
    EXPECT_FALSE(net->isShowing()) << "a reward video may be left with the back key";
    EXPECT_FALSE(net->mPanel.cover->activeInHierarchy());
    EXPECT_FALSE(UIWindowGiveUp::instance()->IsOpen()) << "the battle must not hear the back key";
    Seconds(6);
    EXPECT_EQ(GameManager::mUser_Coin, coins);

    Back(); // with no advert the battle hears it again
    EXPECT_TRUE(UIWindowGiveUp::instance()->IsOpen());
}

TEST_F(LocalAdNetworkTest, TheCloseButtonEndsTheAdvertThroughTheRealUi) {
    ToHangar();
    Seconds(1);
    const int coins = GameManager::mUser_Coin;
    ShowVideo();
    Seconds(net->mRewardSeconds + 0.2f);
    EXPECT_EQ(GameManager::mUser_Coin, coins + 50);
    EXPECT_TRUE(net->mPanel.countdown->text().find("earned") != std::string::npos);
    // The hangar's start button lies under the cover: a tap there reaches nothing.
    Tap(*UIWindowMain::instance()->sceneObject().Find("Start"));
    Seconds(1);
    EXPECT_EQ(GameSceneManager::mCurrentSceneType, GameSceneManager::Main);
    ASSERT_TRUE(net->isShowing());
    Tap(*net->mPanel.close);
    EXPECT_FALSE(net->isShowing());
}

TEST_F(LocalAdNetworkTest, AnInterstitialKeepsItsCloseButtonHiddenDuringItsCountdown) {
    ToHangar();
    Seconds(1);
    AdvertiseManager::instance()->Show_InterstitialAd(false);
    Frames(1);
    ASSERT_TRUE(net->isShowing());
    EXPECT_FALSE(net->mPanel.close->activeSelf());
    Back();
    EXPECT_TRUE(net->isShowing()) << "not before its countdown ends";
    Seconds(net->mInterstitialSeconds);
    EXPECT_TRUE(net->mPanel.close->activeSelf());
    Back();
    EXPECT_FALSE(net->isShowing());
}

// On a Korean device every word the network itself shows is Korean; its brand and the "Ad" mark stay.
TEST_F(LocalAdNetworkTest, TheAdvertSpeaksTheDevicesLanguage) {
    GameManager::mIsKorean = true;
    ToHangar();
    Seconds(1);
    const auto english = [](const eng::TextLabel* label) {
        for (char c : label->text())
            if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) return true;
        return false;
    };
    ShowVideo();
    for (const eng::TextLabel* label :
         {net->mPanel.title, net->mPanel.line, net->mPanel.countdown, net->mPanel.closeText}) {
        ASSERT_TRUE(label);
        EXPECT_FALSE(label->text().empty() || english(label)) << label->text();
    }
    Back();
    AdvertiseManager::instance()->Show_HalfAd();
    Frames(1);
    ASSERT_TRUE(net->bannerVisible());
    EXPECT_NE(net->mPanel.bannerLine->text().find("배너"), std::string::npos)
        << net->mPanel.bannerLine->text();
}

} // namespace
