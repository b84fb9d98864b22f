// The games services over the local platform in the whole game: sign-in by setting, reports that
// count only when the platform confirms them, failed ones sent again at the next sign-in, the
// catch-up of what the profile already earns, and the platform's pages.
#include "game/services/GoogleManager.hpp"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/storage/PreferenceStore.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/TextLabel.hpp"
#include "game/core/FlightTypes.hpp"
#include "game/core/Settings.hpp"
#include "game/services/LocalGamesServices.hpp"
#include "game/support/PlayerFixture.hpp"
#include "game/ui/UIWindowGiveUp.hpp"

namespace {

class GoogleManagerTest : public PlayerFixture {
protected:
    // Starts with default options. A test that needs others calls BuildWith again, which replaces
    // this first game.
    void SetUp() override { BuildWith({}); }
    // The sink goes in after the first build, so that build's own start-up lines stay out of the
    // log. Nothing empties the log on a later build: a test that builds twice has to look for
    // texts the earlier game did not write.
    void BuildWith(GameOptions o) {
        Build(std::move(o));
        eng::Log::SetSink([this](eng::LogLevel, std::string_view line) { log.emplace_back(line); });
        // Fetched again after each build, because the pointer must lead to the services of the
        // game now running.
        games = LocalGamesServices::Current();
        // A fatal failure here in SetUp keeps the test body from running. In a call from a test
        // body it ends just this helper, and the test goes on.
        ASSERT_TRUE(games);
    }
    void TearDown() override {
        // The sink holds a pointer to this fixture, so it is removed before the fixture goes away.
        eng::Log::SetSink(nullptr);
        PlayerFixture::TearDown();
    }
    // The platform answers after some game time and not within the call. Half a second is enough
    // for the requests made so far, but not for those their answers set off.
    void Answered() { Seconds(0.5f); }
    // Needs two waits: the answer to the sign-in sends the catch-up reports, and these need
    // answers of their own.
    void SignIn() {
        GoogleManager::GoogleLogin();
        Answered();
        Answered(); // the catch-up reports it sends
    }
    // Finds the text anywhere within a line, among all lines since the sink was first set.
    bool Logged(std::string_view text) const {
        for (const std::string& l : log)
            if (l.find(text) != std::string::npos) return true;
        return false;
    }
    // The game names an entry "GS_ID_14" while the platform knows it by the identifier in the
    // settings. Tests report by the first and ask the platform by this one.
    std::string Id(int n) const { return Settings::instance()->GamesServiceId(n); }
    // The achievements still waiting to be sent, as the profile stores them; empty when none wait.
    std::string Pending() const {
        return eng::PreferenceStore::Default().GetString(GoogleManager::kPendingKey);
    }

    LocalGamesServices* games = nullptr;
    std::vector<std::string> log;
};

TEST_F(GoogleManagerTest, SignInSucceedsOrFailsBySettingAndRunsTheMatchingAction) {
    struct Case {
        const char* signIn;
        bool ok;
    };
    // Success comes first, so the second pass also shows that a new build clears the static login
    // flag: it is expected false again before the answer.
    for (Case c : {Case{"ok", true}, Case{"fail", false}}) {
        GameOptions o;
        o.signIn = c.signIn;
        BuildWith(o);
        int success = 0, failure = 0;
        GoogleManager::Option_GoogleLogin([&] { ++success; }, [&] { ++failure; });
        EXPECT_FALSE(GameManager::mIsGoogleLogin) << "the answer comes later";
        Answered();
        EXPECT_EQ(GameManager::mIsGoogleLogin, c.ok) << c.signIn;
        EXPECT_EQ(GoogleManager::instance()->bLogin, c.ok);
        EXPECT_EQ(success, c.ok ? 1 : 0);
        EXPECT_EQ(failure, c.ok ? 0 : 1);
        EXPECT_TRUE(Logged(c.ok ? "Success Login == Local Player" : "Fail Login")) << c.signIn;
    }
}

TEST_F(GoogleManagerTest, AlreadySignedInSetsTheFlagsAndRunsNeitherAction) {
    SignIn();
    // Makes the game forget the sign-in while the platform still holds it. The next login finds
    // the player there already and sets the flag within the call, with no answer to wait for.
    GameManager::mIsGoogleLogin = GoogleManager::instance()->bLogin = false;
    int actions = 0;
    GoogleManager::Option_GoogleLogin([&] { ++actions; }, [&] { ++actions; });
    EXPECT_TRUE(GameManager::mIsGoogleLogin);
    // Waits all the same, so that an action run late would still be counted.
    Answered();
    EXPECT_EQ(actions, 0);
}

TEST_F(GoogleManagerTest, SignOutOnlyWhenSignedIn) {
    int actions = 0;
    GoogleManager::Option_GoogleLogout([&] { ++actions; });
    EXPECT_EQ(actions, 0);
    SignIn();
    GoogleManager::Option_GoogleLogout([&] { ++actions; });
    // No wait before this check: sign-out runs its action within the call.
    EXPECT_EQ(actions, 1);
    EXPECT_FALSE(GameManager::mIsGoogleLogin);
    EXPECT_FALSE(games->IsAuthenticated());
}

TEST_F(GoogleManagerTest, AnAchievementUnlocksOnceAndTheLeaderboardKeepsTheBest) {
    SignIn();
    // Two reports of the same achievement leave before either is answered.
    GoogleManager::Active_Achievements("GS_ID_14");
    GoogleManager::Active_Achievements("GS_ID_14");
    Answered();
    EXPECT_TRUE(games->IsUnlocked(Id(14)));
    games->ShowAchievementsUI();
    // The summary text is kept and compared as a whole, so a repeated report that changed the
    // count would show.
    const std::string once = games->mPages.summary->text();
    GoogleManager::Active_Achievements("GS_ID_14");
    Answered();
    games->ShowAchievementsUI();
    EXPECT_EQ(games->mPages.summary->text(), once) << "reported again, counted once";
    games->ClosePage();

    // The best score stands neither first nor last: keeping the first would give 500, the latest
    // 700, the best 800.
    for (int64_t score : {500, 300, 800, 700}) GoogleManager::Input_LeaderboardData("GS_ID_33", score);
    Answered();
    EXPECT_EQ(games->Best(Id(33)), 800);
    EXPECT_EQ(GoogleManager::LeaderboardBest("GS_ID_33"), 800);
}

// Reports log by their result; one that fails waits in the profile for the next sign-in.
TEST_F(GoogleManagerTest, AFailedReportIsLoggedAsSuchAndSentAgainAtTheNextSignIn) {
    SignIn();
    // Set after the sign-in, so the sign-in passes and the reports alone fail.
    games->mOffline = true;
    GoogleManager::Unlock("GS_ID_20");
    GoogleManager::SubmitScore("GS_ID_33", 4321);
    Answered();
    EXPECT_FALSE(games->IsUnlocked(Id(20)));
    EXPECT_TRUE(Logged("Active_Achievements failed : GS_ID_20"));
    EXPECT_FALSE(Logged("Active_Achievements success : GS_ID_20"));
    EXPECT_TRUE(Logged("Input_LeaderboardData failed : 4321"));
    EXPECT_EQ(Pending(), "GS_ID_20");
    // The score waits under a key of its own, as a number, apart from the waiting achievement
    // names.
    EXPECT_EQ(eng::PreferenceStore::Default().GetInt(GoogleManager::kPendingScoreKey), 4321);

    games->mOffline = false;
    // Without signing out first, the next login would find the player present and take the short
    // way, which runs no actions. A null action is accepted here.
    GoogleManager::Option_GoogleLogout(nullptr);
    SignIn();
    EXPECT_TRUE(games->IsUnlocked(Id(20)));
    EXPECT_EQ(games->Best(Id(33)), 4321);
    // Confirmed reports leave the waiting list, and the score's key is removed and not just set to
    // zero.
    EXPECT_EQ(Pending(), "");
    EXPECT_FALSE(eng::PreferenceStore::Default().HasKey(GoogleManager::kPendingScoreKey));
}

// Kills earned before the first sign-in, or over a threshold crossed while signed out, are
// reported once signed in: the catch-up runs after every successful sign-in.
TEST_F(GoogleManagerTest, EverySignInCatchesUpWithWhatTheProfileEarns) {
    // 60 kills are enough for achievements 1 to 3 but not for 4, which 100 kills reach below.
    // Number 6 goes with the open flight 1, and 7 and 8 with flights 2 and 3, closed here whatever
    // the profile starts with.
    GameManager::mUser_TotalKill = 60;
    GameManager::mUser_FlightOpen[1] = true;
    GameManager::mUser_FlightOpen[2] = GameManager::mUser_FlightOpen[3] = false;
    SignIn();
    for (int n : {1, 2, 3, 6}) EXPECT_TRUE(games->IsUnlocked(Id(n))) << n;
    for (int n : {4, 7, 8}) EXPECT_FALSE(games->IsUnlocked(Id(n))) << n;
    GameManager::mUser_TotalKill = 100;
    GoogleManager::Option_GoogleLogout(nullptr);
    SignIn();
    EXPECT_TRUE(games->IsUnlocked(Id(4)));
}

TEST_F(GoogleManagerTest, TheScreensNeedTheGameSignedInAndTheWrapperToo) {
    GoogleManager::Show_Achievements();
    EXPECT_EQ(games->page(), LocalGamesServices::Page::None) << "not signed in: nothing";
    SignIn();
    // Signed out on the platform's side while the game still believes it is signed in.
    games->SignOut();
    // Clears bLogin but leaves the game's own flag set. The next press therefore passes the first
    // check, fails the second and asks for a login instead of opening the page, so it takes
    // another press to see it.
    GoogleManager::instance()->LoginCallBack(false);
    GoogleManager::Show_Achievements();
    Answered();
    EXPECT_EQ(games->page(), LocalGamesServices::Page::None)
        << "the press that found bLogin clear opens nothing";
    EXPECT_TRUE(GoogleManager::instance()->bLogin) << "the callback set it";
    GoogleManager::Show_Achievements();
    EXPECT_EQ(games->page(), LocalGamesServices::Page::Achievements);
    games->ClosePage();
    GoogleManager::Show_Leaderboard_ID("GS_ID_33");
    EXPECT_EQ(games->page(), LocalGamesServices::Page::Leaderboard);
}

TEST_F(GoogleManagerTest, ThePagesListEveryAchievementAndTheBestAndGiveBackTheBackKey) {
    // The pages are opened over a running battle, because the battle has its own use for the back
    // key.
    StartBattle();
    Shelter();
    SignIn();
    GoogleManager::Show_Achievements();
    ASSERT_TRUE(games->mPages.cover->activeSelf());
    std::vector<std::string> titles;
    for (int page = 0; page < 4; ++page) {
        for (const auto& row : games->mPages.rows)
            if (row.root->activeSelf()) titles.push_back(row.title->text());
        // The first three taps turn from page 0 to page 3. The fourth finds the button hidden and
        // must turn nothing, which the page index below confirms.
        Tap(*games->mPages.next);
    }
    EXPECT_EQ(titles.size(), 32u);
    EXPECT_EQ(titles.front(), "1 kill");
    // A page reads a row at a time, left to right, as the list goes.
    const auto at = [&](int i) {
        return games->mPages.rows[static_cast<size_t>(i)]
            .root->GetComponent<eng::RectTransform>()
            ->anchoredPosition;
    };
    for (int i = 1; i < LocalGamesServices::kRowsPerPage; ++i) {
        const eng::Vec2 before = at(i - 1), here = at(i);
        // y grows upwards, so a later entry sits lower with a smaller y, or at the same height
        // further right.
        EXPECT_TRUE(here.y < before.y || (here.y == before.y && here.x > before.x)) << "row " << i;
    }
    EXPECT_EQ(games->pageIndex(), 3);
    EXPECT_FALSE(games->mPages.next->activeSelf()) << "no page after the last";

    Frame([] { eng::Input::KeyDown(eng::Key::Escape); });
    Frame([] { eng::Input::KeyUp(eng::Key::Escape); });
    EXPECT_EQ(games->page(), LocalGamesServices::Page::None);
    EXPECT_FALSE(UIWindowGiveUp::instance()->IsOpen()) << "the battle must not hear that back key";

    GoogleManager::Input_LeaderboardData("GS_ID_33", 12345);
    Answered();
    GoogleManager::Show_Leaderboard_ID("GS_ID_33");
    // The score is shown with a comma between the thousands, so a search for the plain digits
    // would fail.
    EXPECT_NE(games->mPages.board.title->text().find("12,345"), std::string::npos);
    EXPECT_FALSE(games->mPages.rows[0].root->activeSelf());
}

// A build with no games platform: each operation says so once, by name, and what was earned is
// kept for a platform to come.
TEST_F(GoogleManagerTest, WithoutAPlatformEachOperationSaysSoOnceByNameAndKeepsTheReports) {
    // Taking the client away stands for a build without a platform. Three rounds then show that
    // each operation reports its absence once and not at each call.
    GoogleManager::instance()->mClient = nullptr;
    for (int i = 0; i < 3; ++i) {
        GoogleManager::GoogleLogin();
        GoogleManager::Active_Achievements("GS_ID_01");
    }
    const auto count = [&](std::string_view text) {
        return std::count_if(log.begin(), log.end(),
                             [&](const std::string& l) { return l.find(text) != std::string::npos; });
    };
    EXPECT_EQ(count("GoogleManager.GoogleLogin: not available on this platform"), 1);
    EXPECT_EQ(count("GoogleManager.Active_Achievements: not available on this platform"), 1);
    EXPECT_FALSE(GameManager::mIsGoogleLogin);
    // The player never signed in, yet the achievement is waiting in the profile for a later
    // sign-in.
    EXPECT_NE(Pending().find("GS_ID_01"), std::string::npos);
}

// On a Korean device the platform's pages are Korean throughout, their close button too.
TEST_F(GoogleManagerTest, ThePagesSpeakTheDevicesLanguage) {
    GameOptions o;
    o.locale = "ko_KR";
    BuildWith(o);
    SignIn();
    std::vector<const eng::TextLabel*> shown;
    const auto collect = [&] {
        const auto& p = games->mPages;
        shown.insert(shown.end(), {p.heading, p.summary, p.closeText});
        for (const auto& row : p.rows)
            if (row.root->activeSelf()) shown.insert(shown.end(), {row.title, row.detail});
        if (p.board.root->activeSelf()) shown.insert(shown.end(), {p.board.title, p.board.detail});
    };
    GoogleManager::Show_Achievements();
    for (int page = 0; page < 4; ++page) {
        collect();
        games->TurnPage(1);
    }
    GoogleManager::Show_Leaderboard_ID("GS_ID_33");
    collect();
    for (const eng::TextLabel* label : shown) {
        ASSERT_TRUE(label);
        // The aircraft keep the names the hangar gives them.
        std::string t = label->text();
        // Each aircraft name is erased as often as it occurs, so that Latin letters in it do not
        // count against the text. The names must not be empty: find would succeed on an empty one
        // without end.
        for (int type = 0; type < kFlightTypeCount; ++type)
            for (size_t at; (at = t.find(FlightSuffix(type))) != std::string::npos;)
                t.erase(at, std::string_view(FlightSuffix(type)).size());
        // Korean letters are UTF-8 bytes above 127, which can be negative as plain char. isalpha
        // is undefined for such values, hence the cast.
        EXPECT_TRUE(std::none_of(t.begin(), t.end(), [](char c) {
            return std::isalpha(static_cast<unsigned char>(c));
        })) << t;
    }
}

// The platform's records outlive the run, in a file of the profile folder.
TEST_F(GoogleManagerTest, ThePlatformKeepsItsRecordsInTheProfileFolder) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("vantor-games-services-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    GameOptions o;
    o.profileFolder = folder.string();
    BuildWith(o);
    SignIn();
    GoogleManager::Active_Achievements("GS_ID_05");
    GoogleManager::Input_LeaderboardData("GS_ID_33", 999);
    Answered();
    // Read while the game is still running: the records must reach the file when they change and
    // not wait for the exit.
    std::ifstream in(folder / "games_services.json");
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_NE(text.str().find(Id(5)), std::string::npos);

    // A second build on the same folder plays the next run. The records are there before anyone
    // signs in.
    BuildWith(o);
    EXPECT_TRUE(games->IsUnlocked(Id(5)));
    EXPECT_EQ(games->Best(Id(33)), 999);
    std::filesystem::remove_all(folder);
}

} // namespace
