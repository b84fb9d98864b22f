// The end of a life as a player meets it, with taps on the windows' buttons and the back key: the
// result below level 6, the continue offer from level 6 (bought, unaffordable, declined), the
// give-up question, and the ways back to the hangar.
#include <algorithm>
#include <functional>

#include "engine/ui/Button.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/TextLabel.hpp"
#include "game/core/CachedManager.hpp"
#include "game/core/FlightTypes.hpp"
#include "game/core/StatData.hpp"
#include "game/services/AnalyticsManager.hpp"
#include "game/support/PlayerFixture.hpp"
#include "game/ui/DeathMoment.hpp"
#include "game/ui/FadeUI.hpp"
#include "game/ui/UIWindowContinueMsg.hpp"
#include "game/ui/UIWindowGiveUp.hpp"
#include "game/ui/UIWindowInGame.hpp"
#include "game/ui/UIWindowIntro.hpp"
#include "game/ui/UIWindowResult.hpp"

namespace {

class BattleEnd : public PlayerFixture {
protected:
    void SetUp() override {
        PlayerFixture::SetUp();
        StartBattle(0);
        Shelter();
    }
    // Experience up to the level's threshold, through the same award a destroyed target gives.
    void RaiseTo(int level) {
        const int need = StatData::instance()->LevelUp_EXP[level - 1] - Player().mGetTotalExp;
        Player().GetScore(need, false, "");
        ASSERT_EQ(Player().mFlight_Level, level);
    }
    static UIWindowContinueMsg& Offer() { return *UIWindowContinueMsg::instance(); }
    static UIWindowResult& Result() { return *UIWindowResult::instance(); }
    static UIWindowGiveUp& GiveUp() { return *UIWindowGiveUp::instance(); }
    void BackInHangar() {
        WaitFor([] { return GameSceneManager::mCurrentSceneType == GameSceneManager::Main; }, 3,
                "the hangar");
        Seconds(0.6f);
        EXPECT_TRUE(UIWindowMain::instance()->IsOpen());
        EXPECT_FALSE(UIWindowInGame::instance()->IsOpen());
        EXPECT_FALSE(GameManager::mPlayerData);
        EXPECT_EQ(UIWindowManager::TopWindow(), UIWindowMain::instance());
    }
    std::string TextOf(eng::SceneObject& root, const char* name) {
        auto* label = ButtonOf(root, name).GetComponent<eng::TextLabel>();
        return label ? label->text() : "(no label " + std::string(name) + ")";
    }
    static int Sent(const char* category, const char* label) {
        const auto& ev = AnalyticsManager::mRecorded;
        return static_cast<int>(std::count_if(
            ev.begin(), ev.end(), [&](const auto& e) { return e.category == category && e.label == label; }));
    }
};

TEST_F(BattleEnd, BelowLevelSixTheResultComesAndItsExitLeadsHome) {
    RaiseTo(5);
    DieByAShot();
    WaitFor([] { return Result().IsOpen(); }, 2, "the result");
    EXPECT_FALSE(Offer().IsOpen());
    EXPECT_FALSE(GameManager::mUse_Joystick);
    Entered(Result()); // the window makes its entrance after the death moment
    DismissAdvert();
    Tap(ButtonOf(Result(), "Exit"));
    // Under the opaque cover the hangar takes over; the HUD is out of sight from then on, and
    // closes once the cover has lifted.
    WaitFor([] { return GameSceneManager::mCurrentSceneType == GameSceneManager::Main; }, 3, "the hangar");
    const FadeUI& cover = *CachedManager::instance()->AllCoveredFadeUI;
    ASSERT_TRUE(cover.sceneObject().activeSelf());
    UIWindowInGame& hud = *UIWindowInGame::instance();
    EXPECT_TRUE(hud.IsOpen());
    EXPECT_FALSE(hud.sceneObject().activeInHierarchy()) << "the HUD showing as the cover lifts";
    BackInHangar();
    EXPECT_FALSE(cover.sceneObject().activeSelf());

    // The next battle brings the HUD back into sight.
    Tap(ButtonOf(*UIWindowMain::instance(), "Start"));
    WaitFor([] { return GameManager::mPlayerData && GameManager::mIsInGamePlaying; }, 3, "the next battle");
    EXPECT_TRUE(hud.IsOpen());
    EXPECT_TRUE(hud.sceneObject().activeInHierarchy());
}

TEST_F(BattleEnd, TheBackKeyOnTheResultGoesHomeInsteadOfLeavingADeadBattle) {
    DieByAShot();
    WaitFor([] { return Result().IsOpen(); }, 2, "the result");
    Entered(Result());
    DismissAdvert();
    const int exits = Sent("game over", "exit");
    for (int i = 0; i < 4; ++i) Back(); // pressed again and again while the cover comes down
    EXPECT_EQ(Sent("game over", "exit"), exits + 1) << "one way home, taken once";
    BackInHangar();
    EXPECT_FALSE(GiveUp().IsOpen()) << "no give-up question left over the hangar";
}

TEST_F(BattleEnd, DyingWithTheGiveUpQuestionOpenStillEndsInTheResult) {
    Back();
    ASSERT_TRUE(GiveUp().IsOpen());
    DieByAShot();
    WaitFor([] { return Result().IsOpen(); }, 2, "the result");
    Entered(Result());
    DismissAdvert();
    EXPECT_FALSE(GiveUp().IsOpen());
    Back();
    BackInHangar();
}

TEST_F(BattleEnd, ABoughtContinueKeepsSeventyPercentAndIsPaidOnce) {
    GameManager::mUser_Coin = 500;
    RaiseTo(10);
    const int exp = Player().mGetTotalExp;
    DieByAShot();
    WaitFor([] { return Offer().IsOpen(); }, 2, "the continue offer");
    EXPECT_FALSE(Result().IsOpen());
    Entered(Offer());
    EXPECT_FALSE(ButtonOf(Offer(), "ShortOfCoins").activeSelf());
    Tap(ButtonOf(Offer(), "Continue"));
    EXPECT_EQ(GameManager::mUser_Coin, 450);
    EXPECT_EQ(Player().mGetTotalExp, exp * 70 / 100);
    EXPECT_FALSE(Player().mIsDestroy);
    EXPECT_EQ(GameManager::mContinueCount, 1);
    // Pressed again while the window's close clip still shows it: nothing more is paid or taken.
    Offer().Btn_DoContinue_Coin();
    Offer().Btn_CancleContinue();
    EXPECT_EQ(GameManager::mUser_Coin, 450);
    EXPECT_EQ(Player().mGetTotalExp, exp * 70 / 100);
    // The countdown stopped with the purchase: its end never comes to open the result.
    Seconds(8);
    EXPECT_FALSE(Result().IsOpen());
    EXPECT_FALSE(Offer().IsOpen());
    EXPECT_FALSE(GameManager::mIsActive_Continue);
    EXPECT_TRUE(GameManager::mUse_Joystick);
    EXPECT_EQ(Sent("retry", "retry_ok"), 1);
    EXPECT_EQ(Sent("retry", "retry_cancle"), 0);
    EXPECT_EQ(UIWindowManager::TopWindow(), UIWindowInGame::instance());

    // The second offer of the battle costs 100.
    DieByAShot();
    WaitFor([] { return Offer().IsOpen(); }, 2, "the second offer");
    EXPECT_EQ(UIWindowContinueMsg::ContinueCost(), 100);
}

TEST_F(BattleEnd, WithoutTheCoinsTheOfferRunsOutIntoTheResult) {
    GameManager::mUser_Coin = 49;
    RaiseTo(6);
    DieByAShot();
    WaitFor([] { return Offer().IsOpen(); }, 2, "the continue offer");
    Entered(Offer());
    // CONTINUE shows it cannot be pressed, and a line says why.
    EXPECT_FALSE(Offer().mContinue_Btn->IsInteractable());
    EXPECT_TRUE(ButtonOf(Offer(), "ShortOfCoins").activeInHierarchy());
    Tap(ButtonOf(Offer(), "Continue"));
    EXPECT_EQ(GameManager::mUser_Coin, 49);
    EXPECT_TRUE(Offer().IsOpen());
    EXPECT_TRUE(Offer().mIsContinueTime) << "the countdown goes on";
    Seconds(4);
    EXPECT_FALSE(Result().IsOpen());
    WaitFor([] { return Result().IsOpen(); }, 2.5f, "the result once the countdown ran out");
    EXPECT_EQ(Sent("retry", "retry_cancle"), 1);
    Entered(Result());
    DismissAdvert();
    Tap(ButtonOf(Result(), "Exit"));
    BackInHangar();
}

TEST_F(BattleEnd, TheBackKeyDeclinesTheOffer) {
    GameManager::mUser_Coin = 500;
    RaiseTo(6);
    DieByAShot();
    WaitFor([] { return Offer().IsOpen(); }, 2, "the continue offer");
    Back(); // while the offer is still held out of sight
    EXPECT_TRUE(Offer().IsOpen());
    Entered(Offer());
    Back();
    EXPECT_FALSE(Offer().IsOpen());
    EXPECT_TRUE(Result().IsOpen());
    EXPECT_EQ(GameManager::mUser_Coin, 500);
    // A tap where the closing offer's button still shows buys nothing: the result lies over it.
    Tap(ButtonOf(Offer(), "Continue"));
    EXPECT_EQ(GameManager::mUser_Coin, 500);
    EXPECT_EQ(GameManager::mContinueCount, 0);
}

// Taps go on where the buttons will be while the player steers and fires around the death: none
// may buy a continue or leave the summary before the window has made its entrance.
TEST_F(BattleEnd, TapsDuringAnEntranceSpendNothingAndEndNothing) {
    // Taps `button` all through the death moment's hold (when `held`) and every tap that ends
    // within the entrance that follows.
    auto tapThroughEntrance = [&](UIWindow& w, eng::SceneObject& button, bool held,
                                  const std::function<bool()>& answered) {
        const eng::CanvasGroup& group = *w.sceneObject().GetComponent<eng::CanvasGroup>();
        if (held) WaitFor([&group] { return !group.interactable; }, 0.1f, "the window held back");
        for (int i = 0; i < 200 && !group.interactable; ++i) {
            Tap(button);
            ASSERT_FALSE(answered()) << "answered while held out of sight";
        }
        ASSERT_TRUE(group.interactable);
        const int frames = static_cast<int>(UIWindow::kEntranceSeconds * 60) - 2;
        for (int f = 0; f + 2 <= frames; f += 2) {
            Tap(button);
            ASSERT_FALSE(answered()) << "answered " << f + 2 << " frames into the entrance";
        }
    };
    GameManager::mUser_Coin = 500;
    RaiseTo(10); // still level 6 or more after the continue takes its 30 %
    DieByAShot();
    WaitFor([] { return Offer().IsOpen(); }, 2, "the continue offer");
    tapThroughEntrance(Offer(), ButtonOf(Offer(), "Continue"), true,
                       [] { return GameManager::mUser_Coin != 500; });
    EXPECT_TRUE(Offer().IsOpen());
    Entered(Offer());
    Tap(ButtonOf(Offer(), "Continue"));
    EXPECT_EQ(GameManager::mUser_Coin, 450) << "paid once the offer has been seen";

    // Shot down again, the second offer declined: the result comes, and its exit waits too.
    Shelter();
    Seconds(0.5f);
    DieByAShot();
    WaitFor([] { return Offer().IsOpen(); }, 2, "the second offer");
    Entered(Offer());
    Tap(ButtonOf(Offer(), "Cancel"));
    ASSERT_TRUE(Result().IsOpen());
    tapThroughEntrance(Result(), ButtonOf(Result(), "Exit"), false, [] { return !Result().IsOpen(); });
    Entered(Result());
    DismissAdvert();
    Tap(ButtonOf(Result(), "Exit"));
    BackInHangar();
}

// On a Korean device every word of the way from the intro to the summary is Korean, the skill's
// name included, as the hangar shows it.
TEST_F(BattleEnd, OnAKoreanDeviceTheWindowsSpeakKorean) {
    GameOptions korean;
    korean.locale = "ko_KR";
    Build(korean);
    ASSERT_TRUE(GameManager::mIsKorean);
    UIWindowIntro* intro = world->scene().FindComponent<UIWindowIntro>();
    ASSERT_TRUE(intro);
    EXPECT_EQ(TextOf(intro->sceneObject(), "Sub"), "이륙 준비 완료");
    StartBattle(0);
    Shelter();
    GameManager::mUser_Coin = 10;
    RaiseTo(6);
    DieByAShot();
    WaitFor([] { return Offer().IsOpen(); }, 2, "the continue offer");
    Entered(Offer());
    EXPECT_EQ(TextOf(Offer().sceneObject(), "Question"), "현재 레벨의 70% 상태로\n게임을 이어하시겠습니까?");
    EXPECT_EQ(TextOf(Offer().sceneObject(), "ShortOfCoins"), "코인이 부족해요");
    EXPECT_EQ(TextOf(ButtonOf(Offer(), "Continue"), "Text"), "이어하기");
    Tap(ButtonOf(Offer(), "Cancel"));
    ASSERT_TRUE(Result().IsOpen());
    EXPECT_EQ(Result().mFlightSkill_Text->text(), kFlightTypes[0].skillNameKo);
    EXPECT_EQ(TextOf(Result().sceneObject(), "Title"), "결과");
    EXPECT_EQ(TextOf(Result().sceneObject(), "KilledByTitle"), "격추한 상대");
    EXPECT_EQ(TextOf(ButtonOf(Result(), "Exit"), "Text"), "나가기");
}

TEST_F(BattleEnd, GivingUpLeadsHomeAndTheNextGameTimesOnlyItself) {
    Seconds(3);
    Back();
    ASSERT_TRUE(GiveUp().IsOpen());
    Seconds(0.5f);
    Tap(ButtonOf(GiveUp(), "Yes"));
    BackInHangar();
    DismissAdvert();
    EXPECT_FALSE(GameManager::mUserGamePlayTimer) << "the clock stops with the aircraft";
    Seconds(3); // a while in the hangar

    Tap(ButtonOf(*UIWindowMain::instance(), "Start"));
    WaitFor([] { return GameManager::mPlayerData && GameManager::mIsInGamePlaying; }, 3, "the next battle");
    Shelter();
    AnalyticsManager::mRecorded.clear();
    Seconds(1);
    DieByAShot();
    WaitFor([] { return Result().IsOpen(); }, 2, "the result");
    const auto& ev = AnalyticsManager::mRecorded;
    auto it = std::find_if(ev.begin(), ev.end(),
                           [](auto& e) { return e.category == "game over" && e.label == "playtime"; });
    ASSERT_NE(it, ev.end());
    EXPECT_LE(it->value, 3) << "this game's seconds only, not the last one's nor the hangar's";
}

TEST_F(BattleEnd, TheBackKeyDeclinesGivingUpAndAsksAgainNextTime) {
    for (int round = 0; round < 3; ++round) {
        Back();
        EXPECT_TRUE(GiveUp().IsOpen());
        EXPECT_TRUE(GameManager::mIsActive_GiveUpPopUp);
        Back();
        EXPECT_FALSE(GiveUp().IsOpen());
    }
    Seconds(0.5f);
    EXPECT_FALSE(GameManager::mIsActive_GiveUpPopUp);
    EXPECT_TRUE(GameManager::mPlayerData);
    EXPECT_EQ(GameSceneManager::mCurrentSceneType, GameSceneManager::InGame);
}

TEST_F(BattleEnd, TheSteeringKeysAreDeafBehindAWindow) {
    auto keysSteer = [&] {
        Frame([] { eng::Input::KeyDown(eng::Key::A); });
        Frames(10);
        const bool steered = Joy().currentDirection().x < -0.5f;
        Frame([] { eng::Input::KeyUp(eng::Key::A); });
        Frames(10);
        return steered;
    };
    EXPECT_TRUE(keysSteer());
    Back();
    EXPECT_FALSE(keysSteer()) << "behind the give-up question";
    Back();
    Seconds(0.5f);
    EXPECT_TRUE(keysSteer());
    DieByAShot();
    WaitFor([] { return Result().IsOpen(); }, 2, "the result");
    EXPECT_FALSE(keysSteer()) << "behind the result";
}

} // namespace
