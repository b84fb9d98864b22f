// The advert facade over the local network, in the whole game: reward videos delivered to the
// window of their kind once and only once, the fallbacks when nothing is ready, interstitials and
// the banner's renewal.
#include "game/services/AdvertiseManager.hpp"

#include <thread>

#include "engine/core/Scene.hpp"
#include "game/aircraft/Flight_User.hpp"
#include "game/core/FlightTypes.hpp"
#include "game/services/AnalyticsManager.hpp"
#include "game/services/AndroidBridge.hpp"
#include "game/services/GoogleAdManager.hpp"
#include "game/services/LocalAdNetwork.hpp"
#include "game/services/VideoAdManager.hpp"
#include "game/support/PlayerFixture.hpp"
#include "game/ui/UIWindowFreeCoin.hpp"
#include "game/ui/UIWindowResult.hpp"
#include "game/ui/UIWindowTrialQuestion.hpp"

namespace {

// Builds the whole game with a chosen advert fill and keeps the handles and counters the tests
// read. The using lines make the fixtures' helpers public, because the lambdas in kKinds are not
// members and reach them through an AdvertiseTest reference.
class AdvertiseTest : public PlayerFixture {
public:
    using GameFixture::Frames;
    using GameFixture::Seconds;
    using GameFixture::StartBattle;
    using GameFixture::ToHangar;
    using PlayerFixture::DieByAShot;
    using PlayerFixture::DismissAdvert;
    using PlayerFixture::Entered;
    using PlayerFixture::Shelter;
    using PlayerFixture::WaitFor;

protected:
    void SetUp() override { BuildWith(""); }
    // The fill goes into the options before Build, which is what creates the world from them.
    // SetUp is a thin call to this function, so a derived fixture can build the game once with
    // another fill instead of building it twice.
    void BuildWith(const std::string& fill) {
        GameOptions o;
        o.ads = fill;
        Build(o);
        AndroidBridge::SetToastHandler([this](const std::string& t) { toasts.push_back(t); });
        ad = AdvertiseManager::instance();
        ASSERT_TRUE(ad);
        net = LocalAdNetwork::Current();
        ASSERT_TRUE(net);
        // Taken after the build, so coins the player already owns at the start do not count as
        // winnings.
        startCoins = GameManager::mUser_Coin;
    }
    // Coins won: the kind-1 receiver adds 50 whether or not the result is open, a clean count of grants.
    int Coins() const { return GameManager::mUser_Coin - startCoins; }
    // The game goes to the background and the network reports the reward twice from its own thread.
    void ReportTwiceInTheBackground() {
        // The pause comes first, so both reports fall into the background. The thread is joined
        // before returning, which means the reports have been made but not yet handled: the caller
        // has to end the pause and run a frame to see their effect.
        world->scene().SendApplicationPause(true);
        std::thread([&] {
            ad->mGoogleAd->mRewardAd->onRewarded(1);
            ad->mGoogleAd->mRewardAd->onRewarded(1);
        }).join();
    }
    // Runs a full countdown plus 0.1 s, so the network's own report comes before the close. It may
    // follow a partly watched video too: the extra time is harmless, since the advert stays up
    // until it is closed.
    void WatchToTheEnd() {
        Seconds(net->mRewardSeconds + 0.1f);
        net->PressClose();
        Frames(2);
    }

    // Both pointers are borrowed from the running game; the fixture never deletes them.
    AdvertiseManager* ad = nullptr;
    LocalAdNetwork* net = nullptr;
    std::vector<std::string> toasts;
    int startCoins = 0;
};

TEST_F(AdvertiseTest, AWatchedVideoRewardsItsKindOnceAndTheNextOneLoads) {
    Seconds(1.5f);
    ASSERT_TRUE(ad->mGoogleAd->GetRewardIsLoaded());
    ad->Show_RewardAd(AdvertiseManager::kRewardResultCoin);
    EXPECT_TRUE(net->isShowing());
    EXPECT_TRUE(net->canClose()) << "a reward video may be given up at any time";
    // Stops half a second short of the countdown's end; the next 0.6 s crosses it by 0.1 s, which
    // pins the grant to the end of the countdown and not to the start or the close.
    Seconds(net->mRewardSeconds - 0.5f);
    EXPECT_EQ(Coins(), 0) << "no reward before the countdown ends";
    Seconds(0.6f);
    EXPECT_EQ(Coins(), 50);
    EXPECT_TRUE(net->isShowing()) << "the player closes the advert";
    // Leaves the finished video open for a while, so a reward repeated on later frames would show
    // as more than 50 coins.
    Seconds(3);
    EXPECT_EQ(Coins(), 50);
    net->PressClose();
    Frames(2);
    EXPECT_FALSE(net->isShowing());
    EXPECT_EQ(Coins(), 50);
    // Checked straight after the close, before a successor can have loaded: a shown video is used
    // up.
    EXPECT_FALSE(ad->mGoogleAd->GetRewardIsLoaded());
    Seconds(1.2f);
    EXPECT_TRUE(ad->mGoogleAd->GetRewardIsLoaded()) << "the next video is requested after a close";
}

TEST_F(AdvertiseTest, AVideoClosedBeforeItsRewardGivesNothing) {
    Seconds(1.5f);
    ad->Show_RewardAd(AdvertiseManager::kRewardResultCoin);
    Seconds(2);
    net->PressClose();
    // Waits longer than a whole countdown after the close, so a timer that went on running behind
    // the closed video would still be caught. The two seconds watched before must stay shorter
    // than mRewardSeconds.
    Seconds(net->mRewardSeconds + 1);
    EXPECT_EQ(Coins(), 0);
    EXPECT_FALSE(net->isShowing());
}

TEST_F(AdvertiseTest, AnUnknownKindGetsNothing) {
    Seconds(1.5f);
    // 7 stands for a kind that has no receiver; the video is watched to its end all the same, so
    // the reward has every chance to be misdirected to the coins.
    ad->Show_RewardAd(7);
    WatchToTheEnd();
    EXPECT_EQ(Coins(), 0);
}

// A network that repeats itself, or answers from its own thread while the game is paused, still
// grants one reward for one video.
TEST_F(AdvertiseTest, ARewardIsNeverGrantedTwice) {
    Seconds(1.5f);
    ad->Show_RewardAd(AdvertiseManager::kRewardResultCoin);
    Seconds(2);
    ReportTwiceInTheBackground();
    EXPECT_EQ(Coins(), 0) << "answers wait for the main loop";
    world->scene().SendApplicationPause(false);
    Frames(1);
    // Two reports were waiting, yet one frame after the pause the total is 50 and not 100.
    EXPECT_EQ(Coins(), 50);
    WatchToTheEnd(); // the network's own report at the end of the countdown
    EXPECT_EQ(Coins(), 50);

    // The next video earns again.
    Seconds(1.2f);
    ad->Show_RewardAd(AdvertiseManager::kRewardResultCoin);
    WatchToTheEnd();
    // 50 from each video: the guard against repeats must be lifted when a new video is shown, or
    // the total would stay at 50.
    EXPECT_EQ(Coins(), 100);
}

// The trial video's reward starts one battle with the closed type, however often it is reported.
TEST_F(AdvertiseTest, TheTrialVideoStartsOneBattleWithTheClosedType) {
    ToHangar();
    GameManager::mMainFlightType = GameManager::mActor_FlightType = kFlightSupport;
    // With the type already open there would be no trial to test, and the last check of the test
    // would mean nothing.
    ASSERT_FALSE(GameManager::mUser_FlightOpen[kFlightSupport]);
    ad->Show_RewardAd(AdvertiseManager::kRewardTrial);
    Seconds(net->mRewardSeconds + 0.1f);
    ad->mGoogleAd->mRewardAd->onRewarded(1);
    net->PressClose();
    // Waits for the battle's player to exist, for at most 300 frames, so a battle that fails to
    // start ends in the assertion below and not in an endless loop.
    for (int i = 0; i < 300 && !GameManager::mPlayerData; ++i) Frames(1);
    ASSERT_TRUE(GameManager::mPlayerData);
    EXPECT_EQ(GameManager::mPlayerData->mFlightType_Category, kFlightSupport);
    // Leaves time for a second battle start, set off by the repeated report, to reach the recorded
    // events before they are counted.
    Seconds(2);
    int adStarts = 0, starts = 0;
    for (const auto& e : AnalyticsManager::mRecorded) {
        // Each comparison adds 0 or 1. The trial is recorded as "ad_start" and an ordinary start
        // as "start", so one battle by video must give 1 and 0.
        adStarts += e.category == "menu" && e.label == "ad_start";
        starts += e.category == "menu" && e.label == "start";
    }
    EXPECT_EQ(adStarts, 1);
    EXPECT_EQ(starts, 0);
    EXPECT_FALSE(GameManager::mUser_FlightOpen[kFlightSupport]) << "the trial lasts one battle";
}

// The free-coin video: its reward raises the window's reward panel once, and the window pays 100 once.
TEST_F(AdvertiseTest, TheFreeCoinVideoRaisesTheRewardPanelAndPaysOnce) {
    ToHangar();
    UIWindowFreeCoin& w = *UIWindowFreeCoin::instance();
    w.Open();
    Seconds(1);
    // A second baseline on top of startCoins, taken after the window has opened; the difference at
    // the end is then this window's payment alone.
    const int before = Coins();
    w.Btn_PlayRewardAD();
    ASSERT_TRUE(net->isShowing());
    Seconds(net->mRewardSeconds + 0.1f);
    ad->mGoogleAd->mRewardAd->onRewarded(1); // reported again
    net->PressClose();
    Frames(2);
    EXPECT_TRUE(w.mIsGetReward);
    EXPECT_FALSE(w.mFreeCoinWindow[0]->activeSelf());
    EXPECT_TRUE(w.mFreeCoinWindow[1]->activeSelf());
    // The reward merely switches from panel 0 to panel 1; the coins are paid by this press.
    w.Btn_GetCoin();
    Frames(2);
    EXPECT_EQ(Coins() - before, UIWindowFreeCoin::kVideoCoins);
    EXPECT_FALSE(net->isShowing()) << "no interstitial after a watched video";
}

// Each kind through the window that asks for it: a watched video pays once however the network
// reports it (twice, from its own thread, while the game is in the background), and a video
// closed before its reward pays nothing and leaves the window as it was.
struct RewardKind {
    // Doubles as the test's name suffix, so it must be unique and hold letters and digits only.
    const char* name;
    // Plain function pointers, so the lambdas in the table cannot capture; whatever they need
    // comes through the fixture reference or the windows' instances.
    void (*reach)(AdvertiseTest&); // to the window that offers the video
    void (*press)();               // its video button
    // Returns how many times the video paid. It may press buttons and let time pass to find out,
    // so a test calls it once, at its end.
    int (*granted)(AdvertiseTest&, int coinsBefore);
};

// GoogleTest finds this overload by argument type and prints the name; otherwise it would dump the
// struct's bytes.
void PrintTo(const RewardKind& k, std::ostream* os) {
    *os << k.name;
}

// Counts since mRecorded was last cleared, which Reach does just before the video button is
// pressed.
int Count(const char* category, const char* label) {
    int n = 0;
    for (const auto& e : AnalyticsManager::mRecorded) n += e.category == category && e.label == label;
    return n;
}

const RewardKind kKinds[] = {
    {"FreeCoins",
     [](AdvertiseTest& t) {
         t.ToHangar();
         UIWindowFreeCoin::instance()->Open();
         t.Seconds(1.5f);
     },
     [] { UIWindowFreeCoin::instance()->Btn_PlayRewardAD(); },
     [](AdvertiseTest& t, int before) {
         // The reward raises the window's reward panel; taking the coins then pays the video's amount.
         UIWindowFreeCoin& w = *UIWindowFreeCoin::instance();
         if (!w.mFreeCoinWindow[1]->activeSelf()) return 0;
         w.Btn_GetCoin();
         t.Frames(2);
         // Turns coins into payments: with 100 coins a video, a gain of 100 gives 1 and a double
         // payment of 200 gives 2.
         return (GameManager::mUser_Coin - before) / UIWindowFreeCoin::kVideoCoins;
     }},
    {"ResultBonus",
     [](AdvertiseTest& t) {
         t.StartBattle(0);
         t.Shelter();
         t.DieByAShot();
         t.WaitFor([] { return UIWindowResult::instance()->IsOpen(); }, 2, "the result");
         t.Entered(*UIWindowResult::instance());
         // An interstitial may have come with the result; it has to be gone before the bonus
         // button is pressed, or Reach would take it for the reward video.
         t.DismissAdvert();
     },
     [] { UIWindowResult::instance()->Btn_CoinBonusAd(); },
     [](AdvertiseTest&, int before) {
         // Ties the recorded events to the money: one bonus event must go with 50 coins, none with
         // 0.
         EXPECT_EQ(Count("game over", "ad_bonus") * 50, GameManager::mUser_Coin - before);
         return Count("game over", "ad_bonus");
     }},
    {"Trial",
     [](AdvertiseTest& t) {
         t.ToHangar();
         t.Seconds(1.5f);
         GameManager::mMainFlightType = GameManager::mActor_FlightType = kFlightSupport;
         // The chosen type is closed, so this press raises the trial offer and not a battle.
         UIWindowMain::instance()->Btn_GameStart();
         ASSERT_TRUE(UIWindowTrialQuestion::instance()->IsOpen());
     },
     [] { UIWindowTrialQuestion::instance()->Btn_WatchAd(); },
     [](AdvertiseTest& t, int) {
         t.Seconds(2);
         const bool flying =
             GameManager::mPlayerData && GameManager::mPlayerData->mFlightType_Category == kFlightSupport;
         // The event, the scene and the player's aircraft must agree in both outcomes: after a
         // paid video all three say battle, after an early close none does.
         EXPECT_EQ(flying, Count("menu", "ad_start") > 0);
         EXPECT_EQ(GameSceneManager::mCurrentSceneType == GameSceneManager::InGame, flying);
         return Count("menu", "ad_start");
     }},
};

class RewardKinds : public AdvertiseTest, public ::testing::WithParamInterface<RewardKind> {
protected:
    void Reach() {
        GetParam().reach(*this);
        // An ASSERT inside a reach lambda leaves that lambda alone, so its failure has to be
        // looked up here to stop Reach as well.
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_TRUE(ad->mGoogleAd->GetRewardIsLoaded());
        // Records and coin baseline are reset after the way to the window and before the press, so
        // events and coins gathered on the way do not count.
        AnalyticsManager::mRecorded.clear();
        before = GameManager::mUser_Coin;
        GetParam().press();
        Frames(1);
        ASSERT_TRUE(net->isShowing());
    }
    int before = 0;
};

TEST_P(RewardKinds, AWatchedVideoPaysOnceThroughAPauseAndARepeatedReport) {
    Reach();
    Seconds(2);
    ReportTwiceInTheBackground();
    world->scene().SendApplicationPause(false);
    Frames(1);
    WatchToTheEnd(); // and the network's own report at the end of the countdown
    EXPECT_EQ(GetParam().granted(*this, before), 1);
}

TEST_P(RewardKinds, AVideoClosedBeforeItsRewardPaysNothing) {
    Reach();
    Seconds(net->mRewardSeconds * 0.5f);
    net->PressClose();
    // Together with the half countdown before the close this makes one and a half, enough for a
    // surviving timer to run out and betray itself.
    Seconds(net->mRewardSeconds);
    EXPECT_FALSE(net->isShowing());
    EXPECT_EQ(GetParam().granted(*this, before), 0);
}

INSTANTIATE_TEST_SUITE_P(Kinds, RewardKinds, ::testing::ValuesIn(kKinds),
                         [](const ::testing::TestParamInfo<RewardKind>& p) {
                             return std::string(p.param.name);
                         });

class AdvertiseFallback : public AdvertiseTest, public ::testing::WithParamInterface<std::string> {
protected:
    void SetUp() override { BuildWith(GetParam()); }
};

TEST_P(AdvertiseFallback, NoVideoMeansNothingThenTheToastFromTheFifthPress) {
    Seconds(2);
    for (int press = 1; press <= 4; ++press) {
        ad->Show_RewardAd(AdvertiseManager::kRewardResultCoin);
        EXPECT_TRUE(toasts.empty()) << "press " << press;
    }
    ad->Show_RewardAd(AdvertiseManager::kRewardResultCoin);
    // A sixth press for another kind brings the second toast, so the count is shared between kinds
    // and does not start again after the first toast.
    ad->Show_RewardAd(AdvertiseManager::kRewardTrial);
    ASSERT_EQ(toasts.size(), 2u);
    EXPECT_EQ(toasts[0], AdvertiseManager::kNoAdsToastEn);
    EXPECT_FALSE(net->isShowing());
    Seconds(3);
    EXPECT_EQ(Coins(), 0);
    EXPECT_FALSE(ad->mGoogleAd->GetRewardIsLoaded());

    ad->Show_InterstitialAd(false);
    ad->Show_HalfAd();
    Seconds(2);
    EXPECT_FALSE(net->isShowing()) << "the game never waits for an interstitial";
    EXPECT_FALSE(net->bannerVisible());
}
// The windows that asked for a video stay as they were: the free-coin offer, the trial offer, the
// result's bonus button.
TEST_P(AdvertiseFallback, TheWindowsThatAskedStayAsTheyWere) {
    ToHangar();
    Seconds(1.5f);
    UIWindowFreeCoin& coins = *UIWindowFreeCoin::instance();
    coins.Open();
    Seconds(0.5f);
    // The window's own button feeds the same count: four presses stay silent and the fifth gives
    // the single toast.
    for (int i = 0; i < 5; ++i) coins.Btn_PlayRewardAD();
    EXPECT_EQ(toasts.size(), 1u);
    EXPECT_TRUE(coins.mFreeCoinWindow[0]->activeSelf());
    EXPECT_FALSE(coins.mIsGetReward);
    const int before = Coins();
    // The offer must still work without a video, paying the smaller path's kCoins and not
    // kVideoCoins.
    coins.Btn_GetCoin();
    Seconds(1);
    EXPECT_EQ(Coins() - before, UIWindowFreeCoin::kCoins);
    EXPECT_FALSE(net->isShowing()) << "no interstitial to show: the game goes on";

    GameManager::mMainFlightType = GameManager::mActor_FlightType = kFlightSupport;
    UIWindowMain::instance()->Btn_GameStart();
    ASSERT_TRUE(UIWindowTrialQuestion::instance()->IsOpen());
    UIWindowTrialQuestion::instance()->Btn_WatchAd();
    Seconds(2);
    EXPECT_TRUE(UIWindowTrialQuestion::instance()->IsOpen());
    EXPECT_EQ(GameSceneManager::mCurrentSceneType, GameSceneManager::Main);
    // The refused offer is still open at this point and has to be closed before the ordinary
    // battle below.
    UIWindowTrialQuestion::instance()->Close();
    Seconds(0.5f);

    StartBattle(0);
    Shelter();
    DieByAShot();
    WaitFor([] { return UIWindowResult::instance()->IsOpen(); }, 2, "the result");
    Seconds(1);
    EXPECT_FALSE(net->isShowing());
    UIWindowResult::instance()->Btn_CoinBonusAd();
    Seconds(2);
    EXPECT_TRUE(UIWindowResult::instance()->mCoinAd_Btn->activeSelf()) << "the bonus button stays";
}

INSTANTIATE_TEST_SUITE_P(Fill, AdvertiseFallback, ::testing::Values("nofill", "fail"),
                         [](const ::testing::TestParamInfo<std::string>& p) { return p.param; });

TEST_F(AdvertiseTest, AShownVideoStartsTheCountOfUnansweredPressesAgain) {
    ad->Show_RewardAd(1); // nothing loaded yet: unanswered
    ad->Show_RewardAd(1);
    ad->Show_RewardAd(1);
    Seconds(1.5f);
    ad->Show_RewardAd(1);
    EXPECT_EQ(ad->mCount, 0);
    WatchToTheEnd();
    // Three unanswered presses came before the video. Had they been kept, the second press here
    // would make five and raise a toast; with the count back at 0, the fifth one does.
    for (int i = 0; i < 4; ++i) ad->Show_RewardAd(1);
    EXPECT_TRUE(toasts.empty());
    ad->Show_RewardAd(1);
    EXPECT_EQ(toasts.size(), 1u);
}

TEST_F(AdvertiseTest, KoreanPlayersGetTheToastInKorean) {
    // Changed after the game is built, so the language has to be read when the toast is raised. No
    // time passes before the presses, hence no video is ready.
    GameManager::mIsKorean = true;
    for (int i = 0; i < 5; ++i) ad->Show_RewardAd(0);
    ASSERT_EQ(toasts.size(), 1u);
    EXPECT_EQ(toasts[0], AdvertiseManager::kNoAdsToastKo);
}

TEST_F(AdvertiseTest, InterstitialsShowWhenLoadedAndAreReplacedAfterClosing) {
    Seconds(1.5f);
    ad->Show_InterstitialAd(true);
    Frames(6);
    EXPECT_FALSE(net->isShowing()) << "shown 0.2 s later";
    // At sixty frames a second the first 6 frames make 0.1 s, short of the 0.2 s delay, and these
    // 12 bring it to 0.3 s.
    Frames(12);
    ASSERT_TRUE(net->isShowing());
    EXPECT_FALSE(net->canClose()) << "not closable during its countdown";
    // Pressed too early on purpose: the advert has to ignore it and stay.
    net->PressClose();
    EXPECT_TRUE(net->isShowing());
    Seconds(net->mInterstitialSeconds);
    EXPECT_TRUE(net->canClose());
    net->PressClose();
    Frames(2);
    EXPECT_FALSE(net->isShowing());
    ad->Show_InterstitialAd(false);
    EXPECT_FALSE(net->isShowing()) << "its successor is still loading";
    Seconds(1.2f);
    // Passing false shows the advert within the call: no frame runs before the next check, unlike
    // the delayed one above.
    ad->Show_InterstitialAd(false);
    EXPECT_TRUE(net->isShowing());
    EXPECT_EQ(Coins(), 0);
}

TEST_F(AdvertiseTest, TheBannerIsRenewedAtEverySecondClosing) {
    Seconds(1.5f);
    EXPECT_FALSE(net->bannerVisible()) << "the game starts with a hidden, loaded banner";
    // Kept to compare identity only; the banner belongs to mHalfBannerView, so this pointer must
    // not be followed once the banner has been renewed.
    const AdBanner* first = ad->mGoogleAd->mHalfBannerView.get();
    ad->Show_HalfAd();
    EXPECT_TRUE(net->bannerVisible());
    ad->Close_HalfAd();
    EXPECT_FALSE(net->bannerVisible());
    EXPECT_EQ(ad->mGoogleAd->mHalfBannerView.get(), first);
    ad->Show_HalfAd();
    EXPECT_TRUE(net->bannerVisible()) << "the same banner, still loaded";
    ad->Close_HalfAd();
    EXPECT_EQ(ad->mGoogleAd->mHalfShowCount, 0);
    // The request comes while the new banner is loading. It must be remembered, since the banner
    // appears later without a second call.
    ad->Show_HalfAd();
    EXPECT_FALSE(net->bannerVisible()) << "the new banner is still loading";
    Seconds(1.2f);
    EXPECT_TRUE(net->bannerVisible()) << "a shown banner appears once loaded";
}

// The second network: a finished video rewards, a skipped one does not, and an unready placement
// reports failure.
TEST_F(AdvertiseTest, TheVideoNetworkRewardsOnlyAFinishedVideo) {
    VideoAdManager* video = ad->mVideoAd;
    EXPECT_FALSE(video->IsReadyRewardAD_Video());
    video->Show_RewardAD(1);
    Frames(2);
    EXPECT_FALSE(net->isShowing());
    Seconds(1.5f);
    ASSERT_TRUE(video->IsReadyRewardAD_Video());
    video->Show_RewardAD(1);
    Seconds(1);
    net->PressClose();
    Frames(2);
    EXPECT_EQ(Coins(), 0);
    Seconds(1.2f);
    video->Show_RewardAD(1);
    WatchToTheEnd();
    EXPECT_EQ(Coins(), 50);
    // A finished result reported with no video running must not pay again, so the coins stay at
    // 50.
    video->HandleShowResult(VideoAdContent::ShowResult::Finished);
    EXPECT_EQ(Coins(), 50);

    video->Show_FullAD_Video();
    EXPECT_TRUE(net->isShowing());
    Seconds(net->mInterstitialSeconds);
    net->PressClose();
    Frames(2);
    EXPECT_EQ(Coins(), 50);
}

} // namespace
