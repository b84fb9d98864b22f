// The screenshot director takes the game where --scene asks, as a player would get there: for the
// result through a battle and the advert that follows the summary, closed as a player closes it,
// so that the picture is the result's; a window the scene lacks fails the run at once.
#include "app/common/StartScreenDirector.hpp"

#include <functional>

#include "game/services/LocalAdNetwork.hpp"
#include "game/support/PlayerFixture.hpp"
#include "game/ui/UIWindowContinueMsg.hpp"
#include "game/ui/UIWindowManager.hpp"
#include "game/ui/UIWindowResult.hpp"
#include "game/ui/UIWindowReview.hpp"

namespace {

class StartScreenDirectorTest : public PlayerFixture {
protected:
    // Steps the director before every frame, as the app does, for at most `seconds` or until
    // `stop` holds; true once the director says its screen shows.
    bool Run(StartScreenDirector& director, float seconds, const std::function<bool()>& stop = {}) {
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            if (director.Step()) return true;
            if (!director.failure().empty() || (stop && stop())) return false;
            Frames(1);
        }
        return false;
    }
    static bool Flying() { return GameManager::mPlayerData && GameManager::mIsInGamePlaying; }
};

TEST_F(StartScreenDirectorTest, TheResultAndTheReviewShowWithTheAdvertClosed) {
    for (const char* screen : {"result", "review"}) {
        SCOPED_TRACE(screen);
        Build({});
        StartScreenDirector director(screen);
        ASSERT_FALSE(Run(director, 10, Flying));
        ASSERT_TRUE(Flying()) << "the director pressed START";
        // The director brings the battle to its end itself, in seconds.
        ASSERT_TRUE(Run(director, 15));
        LocalAdNetwork* net = LocalAdNetwork::Current();
        ASSERT_TRUE(net);
        EXPECT_TRUE(UIWindowResult::instance()->IsOpen());
        EXPECT_FALSE(net->isShowing());
        // The screenshot is taken a few seconds on: nothing comes over the screen meanwhile.
        Seconds(3);
        EXPECT_FALSE(net->isShowing());
        UIWindow* top = UIWindowManager::TopWindow();
        if (std::string(screen) == "result")
            EXPECT_EQ(top, UIWindowResult::instance());
        else
            EXPECT_EQ(top, UIWindowReview::instance());
    }
}

TEST_F(StartScreenDirectorTest, TheContinueOfferComesWithinSecondsAtLevelSix) {
    StartScreenDirector director("continue");
    ASSERT_TRUE(Run(director, 20));
    EXPECT_TRUE(UIWindowContinueMsg::instance()->IsOpen());
    EXPECT_GE(Player().mFlight_Level, 6);
}

TEST_F(StartScreenDirectorTest, AWindowTheSceneLacksFailsTheRunAtOnce) {
    UIWindowManager::m_CachedTotalUIWindowDictionary.erase("UIWindowHelp");
    StartScreenDirector director("help");
    EXPECT_FALSE(Run(director, 30));
    EXPECT_EQ(director.failure(), "this scene has no window UIWindowHelp");
    EXPECT_EQ(GameSceneManager::mCurrentSceneType, GameSceneManager::Main)
        << "known as soon as the hangar shows";
}

} // namespace
