// The windows around the hangar as a player meets them: each opened from where the game offers
// it, used with taps and closed with the back key; the options kept across a restart; and the
// clumsy hands: taps during a fade or on a closing window, the back key hammered, two windows
// asked for in one frame.
#include <algorithm>

#include "engine/audio/AudioListener.hpp"
#include "engine/platform/headless/HeadlessShell.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/TextLabel.hpp"
#include "game/art/ArtPalette.hpp"
#include "game/core/Settings.hpp"
#include "game/input/CameraShake.hpp"
#include "game/input/MiniMap.hpp"
#include "game/services/AnalyticsManager.hpp"
#include "game/services/AndroidBridge.hpp"
#include "game/services/PlatformShell.hpp"
#include "game/services/SoundManager.hpp"
#include "game/support/PlayerFixture.hpp"
#include "game/ui/UIWindowExit.hpp"
#include "game/ui/UIWindowFreeCoin.hpp"
#include "game/ui/UIWindowHelp.hpp"
#include "game/ui/UIWindowInGame.hpp"
#include "game/ui/UIWindowLoading.hpp"
#include "game/ui/UIWindowOption.hpp"
#include "game/ui/UIWindowResult.hpp"
#include "game/ui/UIWindowReview.hpp"
#include "game/ui/UIWindowTrialQuestion.hpp"

namespace {

class SideWindows : public PlayerFixture {
protected:
    void SetUp() override {
        PlayerFixture::SetUp();
        ToHangar();
        PlatformShell::Set(&shell);
    }
    void TearDown() override {
        PlatformShell::Set(nullptr);
        PlayerFixture::TearDown();
    }
    static UIWindowMain& Hangar() { return *UIWindowMain::instance(); }
    // Taps and lets the window's opening clip play out.
    void Press(eng::SceneObject& button) {
        Tap(button);
        Seconds(0.3f);
    }
    static int Sent(const char* category, const char* label) {
        const auto& ev = AnalyticsManager::mRecorded;
        return static_cast<int>(std::count_if(
            ev.begin(), ev.end(), [&](const auto& e) { return e.category == category && e.label == label; }));
    }
    static bool On(const eng::Image* mark) { return mark && mark->enabled(); }

    eng::HeadlessShell shell;
};

TEST_F(SideWindows, OptionsChangedStayChangedAfterARestart) {
    Press(ButtonOf(Hangar(), "Option"));
    UIWindowOption& options = *UIWindowOption::instance();
    ASSERT_TRUE(options.IsOpen());
    // A new profile: sound on, joystick on the left and fixed, minimap on, full shake, usual colours.
    EXPECT_TRUE(On(options.mSound_CheckImg));
    EXPECT_TRUE(On(options.mControl_LeftCheckImg));
    EXPECT_FALSE(On(options.mControl_RightCheckImg));
    EXPECT_TRUE(On(options.mJoystickFixed_CheckImg));
    EXPECT_TRUE(On(options.mMiniMap_CheckImg));
    EXPECT_FALSE(On(options.mShake_CheckImg));
    EXPECT_FALSE(On(options.mColorBlind_CheckImg));

    Press(ButtonOf(options, "Sound"));
    EXPECT_FALSE(On(options.mSound_CheckImg));
    EXPECT_FALSE(CachedManager::instance()->Camera_AudioListener->enabled()) << "silence at once";
    Press(ButtonOf(options, "ControlSecond"));
    Press(ButtonOf(options, "ControlSecond")); // a choice made stays made
    EXPECT_TRUE(On(options.mControl_RightCheckImg));
    EXPECT_FALSE(On(options.mControl_LeftCheckImg));
    Press(ButtonOf(options, "JoystickSecond"));
    Press(ButtonOf(options, "MiniMap"));
    Press(ButtonOf(options, "Shake"));
    Press(ButtonOf(options, "ColorBlind"));
    EXPECT_TRUE(options.mPaletteHint->activeSelf()) << "the pictures change at the next start";
    for (int i = 0; i < 12; ++i) Tap(ButtonOf(options, "MusicDown")); // past the bottom
    for (int i = 0; i < 3; ++i) Tap(ButtonOf(options, "EffectsDown"));
    EXPECT_FLOAT_EQ(SoundManager::BGMVolume(), 0);
    EXPECT_NEAR(SoundManager::EffectVolume(), 0.7f, 1e-5f);
    EXPECT_FLOAT_EQ(options.mMusicVolume_Gauge->fillAmount, 0);
    EXPECT_EQ(options.mMusicVolume_Text->text(), "0%");
    EXPECT_EQ(options.mEffectVolume_Text->text(), "70%");
    Back();
    Seconds(0.3f);
    EXPECT_FALSE(options.IsOpen());
    EXPECT_EQ(UIWindowManager::TopWindow(), &Hangar());

    Restart();
    ToHangar();
    EXPECT_FALSE(GameManager::mIsSound_On);
    EXPECT_FALSE(CachedManager::instance()->Camera_AudioListener->enabled());
    EXPECT_TRUE(GameManager::mIsControl_Right);
    EXPECT_TRUE(GameManager::mIsJoystick_Floating);
    EXPECT_FALSE(GameManager::mIsMiniMap_On);
    EXPECT_TRUE(GameManager::mIsShake_Reduced);
    EXPECT_TRUE(GameManager::mIsColorBlind);
    EXPECT_TRUE(ArtPalette::Current().colorBlindSafe) << "the game painted and tinted in it";
    EXPECT_FLOAT_EQ(SoundManager::BGMVolume(), 0);
    EXPECT_NEAR(SoundManager::EffectVolume(), 0.7f, 1e-5f);
    // ... and the battle flies by them.
    Tap(ButtonOf(*UIWindowMain::instance(), "Start"));
    WaitFor([] { return GameManager::mPlayerData && GameManager::mIsInGamePlaying; }, 3, "the battle");
    EXPECT_TRUE(JoystickController::mIsFloating);
    EXPECT_LT(CameraShake::mShakeScale, 1.0f);
    EXPECT_FALSE(CachedManager::instance()->mpMiniMap->sceneObject().activeSelf());
    const auto* joy =
        CachedManager::instance()->mJoystickController->sceneObject().GetComponent<eng::RectTransform>();
    EXPECT_EQ(joy->anchorMin.x, 1.0f) << "the joystick on the right";
}

TEST_F(SideWindows, TheGamesServiceSignsOutAndInAgainFromTheOptions) {
    std::vector<std::string> toasts;
    AndroidBridge::SetToastHandler([&toasts](const std::string& t) { toasts.push_back(t); });
    ASSERT_TRUE(GameManager::mIsGoogleLogin) << "signed in at the hangar's first opening";
    Press(ButtonOf(Hangar(), "Option"));
    UIWindowOption& options = *UIWindowOption::instance();
    EXPECT_FALSE(On(options.mGoogleLogin_Img)) << "the button reads SIGN OUT";
    Press(ButtonOf(options, "GoogleLogin"));
    Seconds(1); // the service answers in its own time
    EXPECT_FALSE(GameManager::mIsGoogleLogin);
    EXPECT_TRUE(On(options.mGoogleLogin_Img)) << "now it reads SIGN IN";
    EXPECT_EQ(toasts, (std::vector<std::string>{"- Logout -"}));
    Press(ButtonOf(options, "GoogleLogin"));
    Seconds(1);
    EXPECT_TRUE(GameManager::mIsGoogleLogin);
    EXPECT_FALSE(On(options.mGoogleLogin_Img));
    EXPECT_EQ(toasts.size(), 1u) << "signing in says nothing";
    Back();
    EXPECT_FALSE(options.IsOpen());
    AndroidBridge::SetToastHandler(nullptr);
}

TEST_F(SideWindows, FreeCoinsPayFiftyOrAHundredAfterAVideo) {
    ASSERT_EQ(GameManager::mIsReadyFreeCoin, 1);
    const int coins = GameManager::mUser_Coin;
    Press(ButtonOf(Hangar(), "FreeCoin"));
    UIWindowFreeCoin& free = *UIWindowFreeCoin::instance();
    ASSERT_TRUE(free.IsOpen());
    // Closed with the back key: the same fifty as its button, and the countdown starts again.
    Back();
    EXPECT_EQ(GameManager::mUser_Coin, coins + 50);
    EXPECT_EQ(GameManager::mIsReadyFreeCoin, 0);
    EXPECT_EQ(Sent("free_coin", "get"), 1);
    // The interstitial that comes with them covers the hangar: the wallet shows its old amount
    // under it, and the coins fly, the wallet counting up, once it is closed.
    const eng::TextLabel& wallet = *Hangar().mUserCoin_Text;
    eng::SceneObject& flying = *Hangar().mCoinGetEffect;
    Seconds(0.5f);
    LocalAdNetwork* ads = LocalAdNetwork::Current();
    ASSERT_TRUE(ads && ads->isShowing());
    EXPECT_EQ(wallet.text(), std::to_string(coins));
    EXPECT_FALSE(flying.activeSelf());
    DismissAdvert();
    Frames(2);
    EXPECT_TRUE(flying.activeSelf());
    Seconds(0.7f);
    EXPECT_GT(std::stoi(wallet.text()), coins) << "counting up";
    EXPECT_LT(std::stoi(wallet.text()), coins + 50) << "counting up";
    Seconds(1.2f);
    EXPECT_EQ(wallet.text(), std::to_string(coins + 50));
    EXPECT_FALSE(flying.activeSelf());

    // With a video: a hundred, and no interstitial on top.
    GameManager::mIsReadyFreeCoin = 1;
    free.Open();
    Seconds(0.3f);
    Press(ButtonOf(free, "PlayRewardAD"));
    LocalAdNetwork* net = LocalAdNetwork::Current();
    ASSERT_TRUE(net && net->isShowing());
    WaitFor([&] { return free.mIsGetReward; }, 15, "the video's reward");
    DismissAdvert();
    EXPECT_TRUE(free.mFreeCoinWindow[1]->activeSelf());
    EXPECT_FALSE(free.mFreeCoinWindow[0]->activeSelf());
    Press(ButtonOf(*free.mFreeCoinWindow[1], "GetCoin"));
    EXPECT_FALSE(free.IsOpen());
    EXPECT_EQ(GameManager::mUser_Coin, coins + 150);
    EXPECT_TRUE(flying.activeSelf()) << "no advert after a video: the coins fly at once";
    EXPECT_EQ(Sent("free_coin", "ad_get"), 1);
    Seconds(0.5f);
    EXPECT_FALSE(net->isShowing());
}

TEST_F(SideWindows, TheBackKeyInTheHangarAsksBeforeQuitting) {
    Back();
    UIWindowExit& exit = *UIWindowExit::instance();
    ASSERT_TRUE(exit.IsOpen());
    Back();
    EXPECT_FALSE(exit.IsOpen());
    EXPECT_EQ(Sent("exit", "cancle"), 1);
    // Hammered: it opens and closes in turn, never twice over, never leaving the hangar.
    for (int i = 0; i < 6; ++i) Back();
    EXPECT_FALSE(exit.IsOpen());
    EXPECT_TRUE(Hangar().IsOpen());
    EXPECT_EQ(Sent("exit", "cancle"), 4);

    Back();
    Seconds(0.3f);
    Press(ButtonOf(exit, "MoreGame"));
    EXPECT_EQ(shell.openedLinks, (std::vector<std::string>{Settings::instance()->DeveloperStoreLink}));
    Press(ButtonOf(exit, "No"));
    EXPECT_EQ(Sent("exit", "cancle"), 5);
    Back();
    Seconds(0.3f);
    GameManager::mUser_Coin = 1234;
    Press(ButtonOf(exit, "Yes"));
    EXPECT_TRUE(shell.quitRequested());
    EXPECT_EQ(Sent("exit", "ok"), 1);
    EXPECT_EQ(Sent("exit", "cancle"), 5) << "quitting is no cancel";
    EXPECT_EQ(eng::PreferenceStore::Default().GetInt("UserData_Coin", 0), 1234) << "saved before quitting";
}

TEST_F(SideWindows, HelpAndLoadingCloseWithTheBackKey) {
    Press(ButtonOf(Hangar(), "Help"));
    ASSERT_TRUE(UIWindowHelp::instance()->IsOpen());
    Back();
    EXPECT_FALSE(UIWindowHelp::instance()->IsOpen());
    UIWindowLoading::instance()->Open();
    Seconds(0.3f);
    Back();
    EXPECT_FALSE(UIWindowLoading::instance()->IsOpen());
    EXPECT_EQ(UIWindowManager::TopWindow(), &Hangar());
}

TEST_F(SideWindows, AClosedAircraftIsOfferedForOneBattleAfterAVideo) {
    ASSERT_FALSE(GameManager::mUser_FlightOpen[1]);
    Press(ButtonOf(Hangar(), "Next"));
    ASSERT_EQ(GameManager::mActor_FlightType, 1);
    Press(ButtonOf(Hangar(), "Start"));
    UIWindowTrialQuestion& trial = *UIWindowTrialQuestion::instance();
    ASSERT_TRUE(trial.IsOpen());
    EXPECT_EQ(GameSceneManager::mCurrentSceneType, GameSceneManager::Main) << "no battle without the video";
    Back();
    EXPECT_FALSE(trial.IsOpen());
    Press(ButtonOf(Hangar(), "Start"));
    Press(ButtonOf(trial, "Yes"));
    LocalAdNetwork* net = LocalAdNetwork::Current();
    ASSERT_TRUE(net && net->isShowing());
    // Watched to its end (a skipped video earns nothing): the reward starts the battle.
    WaitFor([&] { return !trial.IsOpen(); }, 15, "the video's reward");
    DismissAdvert();
    WaitFor([] { return GameManager::mPlayerData && GameManager::mIsInGamePlaying; }, 3, "the battle");
    EXPECT_EQ(GameManager::mPlayerData->mFlightType_Category, 1);
    EXPECT_FALSE(GameManager::mUser_FlightOpen[1]) << "one battle only";
    EXPECT_FALSE(trial.IsOpen());
}

TEST_F(SideWindows, TheReviewRequestComesOnceOverTheResult) {
    GameManager::mUser_TotalKill = UIWindowReview::kKillsBeforeAsking;
    auto dieToResult = [&] {
        Tap(ButtonOf(Hangar(), "Start"));
        WaitFor([] { return GameManager::mPlayerData && GameManager::mIsInGamePlaying; }, 3, "the battle");
        Seconds(0.6f);
        Shelter();
        DieByAShot();
        WaitFor([] { return UIWindowResult::instance()->IsOpen(); }, 2, "the result");
        Entered(*UIWindowResult::instance());
        DismissAdvert();
    };
    dieToResult();
    UIWindowReview& review = *UIWindowReview::instance();
    ASSERT_TRUE(review.IsOpen());
    EXPECT_EQ(UIWindowManager::TopWindow(), &review);
    Back(); // declines the request, and only that
    EXPECT_FALSE(review.IsOpen());
    EXPECT_TRUE(UIWindowResult::instance()->IsOpen());
    Back();
    WaitFor([] { return GameSceneManager::mCurrentSceneType == GameSceneManager::Main; }, 3, "the hangar");
    Seconds(0.6f);

    dieToResult();
    EXPECT_FALSE(review.IsOpen()) << "once per launch";

    // Next launch: asked again; this time the player goes to the store and comes back.
    Restart();
    ToHangar();
    PlatformShell::Set(&shell);
    dieToResult();
    UIWindowReview& again = *UIWindowReview::instance();
    ASSERT_TRUE(again.IsOpen());
    Press(ButtonOf(again, "Yes"));
    EXPECT_EQ(shell.openedLinks.back(), Settings::instance()->GameStoreLink);
    EXPECT_EQ(eng::PreferenceStore::Default().GetInt("User_Review", 0), 1);
    EXPECT_TRUE(again.mReview_Window_0->activeSelf()) << "the thanks wait for the player's return";
    world->scene().SendApplicationPause(true);
    world->scene().SendApplicationPause(false);
    EXPECT_TRUE(again.mReview_Window_1->activeSelf());
    EXPECT_FALSE(again.mReview_Window_0->activeSelf());
    Press(ButtonOf(*again.mReview_Window_1, "Ok"));
    EXPECT_FALSE(again.IsOpen());
}

TEST_F(SideWindows, TapsDuringAFadeOrOnAClosingWindowReachNothing) {
    // A tap on a window already closing: its clip still shows it, but the option stays as it was.
    Press(ButtonOf(Hangar(), "Option"));
    UIWindowOption& options = *UIWindowOption::instance();
    Tap(ButtonOf(options, "Close"));
    ASSERT_FALSE(options.IsOpen());
    ASSERT_TRUE(options.sceneObject().activeSelf()) << "still fading out";
    Tap(ButtonOf(options, "Sound"));
    EXPECT_TRUE(GameManager::mIsSound_On);
    Seconds(0.5f);
    DismissAdvert();

    // START, then the options button while the cover comes down: no window over the battle.
    Tap(ButtonOf(Hangar(), "Start"));
    Tap(ButtonOf(Hangar(), "Option"));
    WaitFor([] { return GameSceneManager::mCurrentSceneType == GameSceneManager::InGame; }, 3, "the battle");
    Seconds(0.6f);
    EXPECT_FALSE(UIWindowOption::instance()->IsOpen());
    EXPECT_EQ(UIWindowManager::TopWindow(), UIWindowInGame::instance());
}

TEST_F(SideWindows, TwoWindowsAskedForInOneFrameBothOpenAndCloseInTurn) {
    // Two fingers released in one frame would not do: the first window to open takes the second
    // finger's release, as a modal window must. So both are asked for from within one frame.
    Frame([] {
        Hangar().Btn_Option();
        Hangar().Btn_Help();
    });
    Seconds(0.3f);
    UIWindow* first = UIWindowOption::instance();
    UIWindow* second = UIWindowHelp::instance();
    ASSERT_TRUE(first->IsOpen());
    ASSERT_TRUE(second->IsOpen());
    const auto& open = UIWindowManager::mTotalOpenWindowList;
    EXPECT_EQ(std::count(open.begin(), open.end(), first), 1);
    EXPECT_EQ(std::count(open.begin(), open.end(), second), 1);
    UIWindow* top = UIWindowManager::TopWindow();
    Back();
    EXPECT_FALSE(top->IsOpen());
    Back();
    EXPECT_FALSE(first->IsOpen());
    EXPECT_FALSE(second->IsOpen());
    EXPECT_EQ(UIWindowManager::TopWindow(), &Hangar());
    Seconds(0.5f);
    EXPECT_FALSE(first->sceneObject().activeSelf());
    EXPECT_FALSE(second->sceneObject().activeSelf());
}

} // namespace
