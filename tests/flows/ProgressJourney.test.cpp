// Progress through the real scene on a profile folder: coins picked up in battles fill the
// wallet, the hangar opens an aircraft with them, the aircraft flies, the game quits, and a new
// start on the same folder finds the aircraft open and the wallet as it was left; a second copy on a
// folder another copy holds plays without writing over it.
#include <filesystem>

#include "engine/physics/Collider2D.hpp"
#include "engine/storage/FilePreferenceBackend.hpp"
#include "engine/ui/TextLabel.hpp"
#include "game/field/CoinObjectControl.hpp"
#include "game/field/CoinObjectManager.hpp"
#include "game/support/PlayerFixture.hpp"
#include "game/support/ProfileFiles.hpp"
#include "game/ui/DeathMoment.hpp"
#include "game/ui/UIWindowContinueMsg.hpp"
#include "game/ui/UIWindowResult.hpp"

namespace {
namespace fs = std::filesystem;

class ProgressJourney : public PlayerFixture {
protected:
    void SetUp() override {}
    void StartOnFolder() { Build({}, std::make_unique<eng::FilePreferenceBackend>(folder.string())); }
    void QuitTheGame() {
        GameManager::instance()->OnApplicationQuit();
        world.reset();
    }
    void WaitFor(const std::function<bool()>& done, float seconds, const char* what) {
        for (int i = 0; i < static_cast<int>(seconds * 60) && !done(); ++i) Frames(1);
        ASSERT_TRUE(done()) << what;
    }
    eng::SceneObject& HangarButton(const char* path) {
        eng::SceneObject* o = UIWindowMain::instance()->sceneObject().Find(path);
        EXPECT_TRUE(o) << path;
        return *o;
    }
    eng::SceneObject& WindowButton(const eng::Component& w, const char* name) {
        eng::SceneObject* b = w.sceneObject().Find(std::string("Panel/") + name);
        if (!b) b = w.sceneObject().Find(name);
        EXPECT_TRUE(b) << name;
        return *b;
    }
    // The nearest coin lying in the arena, or null.
    const CoinObjectControl* NearestCoin() {
        const eng::Vec3 me = Player().BodyPosition();
        const CoinObjectControl* best = nullptr;
        float bestD = 1e9f;
        for (const CoinObjectControl* c : CoinObjectManager::instance()->mCoinList) {
            if (!c->mCollider->enabled()) continue;
            const float d = (c->transform().position() - me).Length();
            if (d < bestD) bestD = d, best = c;
        }
        return best;
    }
    // A battle with `type`: fly the joystick from coin to coin until `coins` are taken, then go
    // down, decline any continue, and leave the result for the hangar.
    void FlyForCoins(int coins) {
        Tap(HangarButton("Start"));
        WaitFor([] { return GameManager::mPlayerData && GameManager::mIsInGamePlaying; }, 5, "the battle");
        Seconds(1);
        Shelter();
        Down(0, kJoyCentre);
        for (int f = 0; f < 60 * 600 && Player().mGetTotalCoin < coins; ++f) {
            Player().mIsAntiDamage = true;
            const CoinObjectControl* c = NearestCoin();
            if (!c) {
                Frames(1);
                continue;
            }
            const eng::Vec3 d = c->transform().position() - Player().BodyPosition();
            const eng::Vec2 dir = eng::Vec2{d.x, d.y}.Normalized();
            Move(0, kJoyCentre + dir * 200.0f);
        }
        Up(0, kJoyCentre);
        ASSERT_GE(Player().mGetTotalCoin, coins);
        Player().mIsAntiDamage = false;
        Player().mIsShield = false;
        Player().HitDamage(100000, 9, Player(), {});
        WaitFor(
            [] {
                if (auto* c = UIWindowContinueMsg::instance(); c && c->IsOpen()) c->Btn_CancleContinue();
                return UIWindowResult::instance()->IsOpen();
            },
            8, "the result");
        Entered(*UIWindowResult::instance()); // the result makes its entrance after the death moment
        DismissAdvert();                      // the interstitial that follows the result
        Tap(WindowButton(*UIWindowResult::instance(), "Exit"));
        WaitFor([] { return GameSceneManager::mCurrentSceneType == GameSceneManager::Main; }, 5,
                "the hangar");
        Seconds(1);
    }

    profile::ScratchFolder scratch;
    const fs::path& folder = scratch.path();
};

TEST_F(ProgressJourney, CoinsEarnedInBattlesOpenAnAircraftThatStaysOpenAfterARestart) {
    // An earlier run left 985 coins in the profile.
    {
        eng::PreferenceStore earlier(std::make_unique<eng::FilePreferenceBackend>(folder.string()));
        earlier.SetInt("First", 1);
        earlier.SetInt("UserData_Coin", 985);
        earlier.Save();
    }
    StartOnFolder();
    EXPECT_EQ(GameManager::mUser_Coin, 985);
    ToHangar();
    Seconds(30); // coins settle over the arena behind the hangar

    // Two battles, eight coins each.
    FlyForCoins(8);
    FlyForCoins(8);
    const int earned = GameManager::mUser_Coin - 985;
    EXPECT_GE(earned, 16);
    EXPECT_EQ(eng::PreferenceStore::Default().GetInt("UserData_Coin"), GameManager::mUser_Coin);

    // The hangar opens the Support with them: two taps right, then the lock's button.
    Tap(HangarButton("Arrows/Next"));
    Tap(HangarButton("Arrows/Next"));
    ASSERT_EQ(GameManager::mMainFlightType, kFlightSupport);
    ASSERT_TRUE(CachedManager::instance()->mMainLockFlight->activeSelf());
    Tap(HangarButton("Card/Lock/Open"));
    ASSERT_TRUE(GameManager::mUser_FlightOpen[kFlightSupport]);
    const int wallet = GameManager::mUser_Coin;
    EXPECT_EQ(wallet, 985 + earned - 1000);
    EXPECT_FALSE(CachedManager::instance()->mMainLockFlight->activeSelf());

    // It flies.
    Tap(HangarButton("Start"));
    WaitFor([] { return GameManager::mPlayerData && GameManager::mIsInGamePlaying; }, 5,
            "the Support's battle");
    EXPECT_EQ(Player().mFlightType_Category, kFlightSupport);
    Seconds(2);
    const int afterFlight = GameManager::mUser_Coin;

    // Quit and start again on the same folder.
    QuitTheGame();
    StartOnFolder();
    EXPECT_TRUE(GameManager::mUser_FlightOpen[kFlightSupport]);
    EXPECT_EQ(GameManager::mUser_Coin, afterFlight);
    ToHangar();
    Tap(HangarButton("Arrows/Next"));
    Tap(HangarButton("Arrows/Next"));
    EXPECT_FALSE(CachedManager::instance()->mMainLockFlight->activeSelf());
    EXPECT_EQ(CachedManager::instance()->mUserCoin_Text[0]->text(), std::to_string(afterFlight));
}

// A second copy of the game started on the folder another copy holds: it reads the profile, says in
// the hangar that nothing is saved, plays a whole battle, and at its quit has written nothing over the
// other's profile; the next start finds what the owner saved last.
TEST_F(ProgressJourney, ASecondCopyPlaysWithoutTouchingTheOwnersProfile) {
    auto owner =
        std::make_unique<eng::PreferenceStore>(std::make_unique<eng::FilePreferenceBackend>(folder.string()));
    owner->SetInt("First", 1);
    owner->SetInt("UserData_Coin", 985);
    owner->Save();
    const std::string ownersFile = profile::ReadText(folder / "profile.json");

    StartOnFolder();
    EXPECT_EQ(GameManager::mUser_Coin, 985) << "it reads the owner's profile";
    ToHangar();
    EXPECT_TRUE(UIWindowMain::instance()->mNotSaved_Object->activeSelf());
    Seconds(30); // coins settle over the arena behind the hangar
    FlyForCoins(5);
    EXPECT_GE(GameManager::mUser_Coin, 990) << "its wallet fills for this window";
    QuitTheGame();
    EXPECT_EQ(profile::ReadText(folder / "profile.json"), ownersFile);

    owner->SetInt("UserData_Coin", 1234);
    owner->Save();
    owner.reset(); // the owner quits
    StartOnFolder();
    EXPECT_EQ(GameManager::mUser_Coin, 1234);
    ToHangar();
    EXPECT_FALSE(UIWindowMain::instance()->mNotSaved_Object->activeSelf()) << "this start owns the folder";
}

} // namespace
