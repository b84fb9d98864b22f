// Every analytics event comes from the game action that causes it: a table of actions played
// through the real game, each with the events it must send in order. Beside it, the file the
// events are kept in on the desktop: one JSON line each, bounded by rotation.
#include "game/services/AnalyticsManager.hpp"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>

#include "engine/core/Scene.hpp"
#include "engine/ui/InputField.hpp"
#include "game/core/FlightTypes.hpp"
#include "game/core/StatData.hpp"
#include "game/field/ScoreObjectControl.hpp"
#include "game/field/ScoreObjectManager.hpp"
#include "game/services/AdvertiseManager.hpp"
#include "game/services/GoogleAdManager.hpp"
#include "game/services/GoogleManager.hpp"
#include "game/services/JsonLinesAnalytics.hpp"
#include "game/services/LocalAdNetwork.hpp"
#include "game/support/PlayerFixture.hpp"
#include "game/ui/DeathMoment.hpp"
#include "game/ui/UIWindowContinueMsg.hpp"
#include "game/ui/UIWindowExit.hpp"
#include "game/ui/UIWindowFreeCoin.hpp"
#include "game/ui/UIWindowMain.hpp"
#include "game/ui/UIWindowResult.hpp"
#include "game/ui/UIWindowReview.hpp"
#include "game/ui/UIWindowTrialQuestion.hpp"

namespace {

namespace fs = std::filesystem;

// An event to look for. The value may be left open, but the text is compared exactly, so an event
// that carries a text matches only an entry that names it.
struct Expected {
    const char* category;
    const char* label;
    std::optional<int> value; // none: any value
    const char* text = "";
};

// Declared ahead because Row's function pointers take the fixture, while the fixture takes Row as
// its parameter.
class AnalyticsTable;
// One line of the table. prepare may be null and its events are thrown away; act is required, and
// what it sends is checked against events and absent.
struct Row {
    const char* action;
    void (*prepare)(AnalyticsTable&);
    void (*act)(AnalyticsTable&);
    std::vector<Expected> events;
    std::vector<Expected> absent = {}; // events this action must not send, at any value
};

// Makes GoogleTest print the action in words, which matters because the test names carry just an
// index.
void PrintTo(const Row& row, std::ostream* os) {
    *os << row.action;
}

class AnalyticsTable : public PlayerFixture, public ::testing::WithParamInterface<Row> {
public:
    // The rows drive the game with the fixture's own hands.
    using GameFixture::Frames;
    using GameFixture::Seconds;
    using GameFixture::world;
    using PlayerFixture::Back;
    using PlayerFixture::ButtonOf;
    using PlayerFixture::DieByAShot;
    using PlayerFixture::Entered;
    using PlayerFixture::Tap;
    using PlayerFixture::WaitFor;

    void Battle() {
        StartBattle(0);
        Shelter();
    }
    // The table holds total experience, so the grant is the total for the wanted level less what
    // the player already has: level 6 reads entry 5. Ask for a level above the present one, or the
    // difference is not a gain.
    void RaiseTo(int level) {
        Player().GetScore(StatData::instance()->LevelUp_EXP[level - 1] - Player().mGetTotalExp, false, "");
        ASSERT_EQ(Player().mFlight_Level, level);
    }
    // Level 6 is what leads to the continue offer; ToResult dies at the starting level and goes
    // straight to the result. The coins are set before the death so that a continue can be paid
    // for.
    void ToOffer() {
        Battle();
        RaiseTo(6);
        GameManager::mUser_Coin = 1000;
        DieByAShot();
        WaitFor([] { return UIWindowContinueMsg::instance()->IsOpen(); }, 2, "the continue offer");
        Entered(*UIWindowContinueMsg::instance()); // the offer makes its entrance after the death moment
    }
    void ToResult() {
        Battle();
        DieByAShot();
        WaitFor([] { return UIWindowResult::instance()->IsOpen(); }, 2, "the result");
        Entered(*UIWindowResult::instance());
        DismissAdvert();
    }
    // An interstitial that came with a window is watched and closed, as a player must.
    void DismissAdvert() {
        // Does nothing when no advert is up, so callers need not know whether the window brought
        // one. The full countdown is waited out first because an interstitial ignores an earlier
        // close.
        LocalAdNetwork* net = LocalAdNetwork::Current();
        if (!net->isShowing()) return;
        Seconds(net->mInterstitialSeconds);
        net->PressClose();
        Frames(2);
    }
    // A public way to the inherited ToHangar for the table's lambdas.
    void Hangar() { ToHangar(); }
    static UIWindowMain& Main() { return *UIWindowMain::instance(); }
    // A closed type shown in the hangar, coins enough to open it.
    void ShowClosed() {
        // The hangar comes first, since the page has to exist before the closed type is chosen and
        // its profile shown.
        ToHangar();
        GameManager::mUser_Coin = 5000;
        GameManager::mMainFlightType = GameManager::mActor_FlightType = kFlightSupport;
        Main().SetFlightProfile(kFlightSupport);
    }
    // A video button pressed once a video is ready, the video watched to its end and closed.
    void WatchVideo(void (*press)()) {
        // A press without a loaded video goes unanswered, so the wait comes before it. The time
        // after the press runs 0.2 s past the countdown, which puts the reward ahead of the close.
        WaitFor([] { return AdvertiseManager::instance()->mGoogleAd->GetRewardIsLoaded(); }, 3, "a video");
        press();
        LocalAdNetwork* net = LocalAdNetwork::Current();
        Seconds(net->mRewardSeconds + 0.2f);
        net->PressClose();
        Frames(2);
    }
    void FreeCoinOpen() {
        ToHangar();
        UIWindowFreeCoin::instance()->Open();
        Seconds(0.5f);
    }
    void ExitOpen() {
        ToHangar();
        // The exit question is reached as a player would reach it, with the back key in the
        // hangar.
        Back();
        ASSERT_TRUE(UIWindowExit::instance()->IsOpen());
    }
    void CrashIntoATarget() {
        Flight_User& p = Player();
        // Both protections are taken away and one hit point is left, so the single hit of 1000
        // below is sure to be a deadly one and the crash, not a shot, ends the battle.
        p.mIsAntiDamage = false;
        p.mIsShield = false;
        p.mCurrentHP = 1;
        ScoreObjectControl* target = nullptr;
        // Takes the first active target; the loops run on, but !target keeps later ones from
        // replacing it. Inactive entries are passed over, as they are not in play.
        for (const auto& list : ScoreObjectManager::instance()->ScoreObjectList)
            for (ScoreObjectControl* t : list)
                if (!target && t->sceneObject().activeInHierarchy()) target = t;
        ASSERT_TRUE(target);
        p.HitCrashDamage(1000, *target, {});
        Frames(1);
        ASSERT_TRUE(p.mIsDestroy);
    }
};

// Whether `events` holds `want` in this order, other events allowed in between.
::testing::AssertionResult SentInOrder(const std::vector<AnalyticsManager::Event>& events,
                                       const std::vector<Expected>& want) {
    // Index of the expected event still being looked for; it moves on at each match. With A, B
    // wanted, the events A, X, B take it from 0 to 1 and then 2, while B, A leave it at 1, a
    // failure.
    size_t at = 0;
    for (const auto& e : events) {
        // Needed before want[at] is read: once all are found, the index is one past the end. An
        // empty list ends here at once and counts as sent.
        if (at == want.size()) break;
        const Expected& w = want[at];
        if (e.category == w.category && e.label == w.label && (!w.value || e.value == *w.value) &&
            e.text == w.text)
            ++at;
    }
    if (at == want.size()) return ::testing::AssertionSuccess();
    std::string sent;
    for (const auto& e : events)
        sent += "\n  (" + e.category + ", " + e.label + ", " + std::to_string(e.value) +
                (e.text.empty() ? "" : ", ") + e.text + ")";
    // The index points at the first event not found, so adding 1 gives its place counted from one.
    return ::testing::AssertionFailure() << "missing (" << want[at].category << ", " << want[at].label
                                         << ") of the " << at + 1 << "th expected event; sent:" << sent;
}

TEST_P(AnalyticsTable, TheActionSendsItsEvents) {
    const Row& row = GetParam();
    if (row.prepare) row.prepare(*this);
    // Cleared between the two steps, so events sent while the game was being brought into position
    // can neither satisfy nor spoil the row.
    AnalyticsManager::mRecorded.clear();
    row.act(*this);
    EXPECT_TRUE(SentInOrder(AnalyticsManager::mRecorded, row.events)) << row.action;
    // Only category and label are compared here; a value or text given in an absent entry would
    // make no difference.
    for (const Expected& no : row.absent)
        for (const auto& e : AnalyticsManager::mRecorded)
            EXPECT_FALSE(e.category == no.category && e.label == no.label)
                << row.action << " sent (" << e.category << ", " << e.label << ", " << e.value << ")";
}

// Each row plays its action in a newly built game. A null prepare matters for the row on AppStart:
// that event goes out on the first frame, so a frame run in prepare would have it cleared away.
// Where two outcomes exclude each other, such as "start" and "ad_start", the row names one in
// events and the other in absent.
const Row kRows[] = {
    // The hangar.
    {"the hangar opens with no stored nickname",
     nullptr,
     [](AnalyticsTable& t) { t.Hangar(); },
     {{"menu", "nick_random", 0}},
     {{"menu", "nick_write"}}},
    {"the hangar opens again after a battle, with the nickname stored",
     [](AnalyticsTable& t) { t.ToResult(); },
     [](AnalyticsTable& t) {
         t.Tap(t.ButtonOf(*UIWindowResult::instance(), "Exit"));
         t.WaitFor([] { return AnalyticsTable::Main().IsOpen(); }, 3, "the hangar");
     },
     {{"game over", "exit", 0}},
     {{"menu", "nick_write"}, {"menu", "nick_random"}}},
    {"the dice is pressed",
     [](AnalyticsTable& t) { t.Hangar(); },
     [](AnalyticsTable& t) { t.Tap(t.ButtonOf(t.Main(), "Dice")); },
     {{"menu", "nick_random", 0}}},
    {"editing the nickname ends",
     [](AnalyticsTable& t) { t.Hangar(); },
     [](AnalyticsTable&) {
         // Sets the text and then reports the end of editing by hand; the event belongs to that
         // second call.
         AnalyticsTable::Main().mInputField->SetText("NewPilot");
         AnalyticsTable::Main().Set_NickName_End();
     },
     {{"menu", "nick_write", 0}}},
    {"more games",
     [](AnalyticsTable& t) { t.Hangar(); },
     [](AnalyticsTable&) { AnalyticsTable::Main().Btn_MoreGame(); },
     {{"menu", "moregame", 0}}},
    {"share",
     [](AnalyticsTable& t) { t.Hangar(); },
     [](AnalyticsTable&) { AnalyticsTable::Main().Btn_Share(); },
     {{"menu", "share", 0}}},
    {"the achievements while signed in",
     [](AnalyticsTable& t) { t.Hangar(); },
     [](AnalyticsTable&) { AnalyticsTable::Main().Btn_Achieve(); },
     {{"menu", "Achievements", 0}}},
    {"the achievements and the leaderboard while signed out",
     [](AnalyticsTable& t) {
         t.Hangar();
         t.Seconds(1);
         GoogleManager::Option_GoogleLogout(nullptr);
         // Still signed in, both buttons would send their events, as the neighbouring rows show,
         // so the state is made certain before the action.
         ASSERT_FALSE(GameManager::mIsGoogleLogin);
     },
     [](AnalyticsTable&) {
         // This row expects nothing, so its events list is empty and the whole check rests on the
         // absent list.
         AnalyticsTable::Main().Btn_Achieve();
         AnalyticsTable::Main().Btn_LeaderBoard();
     },
     {},
     {{"menu", "Achievements"}, {"menu", "leaderboard"}}},
    {"the leaderboard while signed in",
     [](AnalyticsTable& t) { t.Hangar(); },
     [](AnalyticsTable&) { AnalyticsTable::Main().Btn_LeaderBoard(); },
     {{"menu", "leaderboard", 0}}},
    {"a type is opened with coins",
     [](AnalyticsTable& t) { t.ShowClosed(); },
     [](AnalyticsTable&) { AnalyticsTable::Main().Btn_FlightOpen(); },
     {{"menu", "get_plane", kFlightSupport}}},
    {"a battle is started with an open type",
     [](AnalyticsTable& t) { t.Hangar(); },
     [](AnalyticsTable& t) { t.Tap(t.ButtonOf(t.Main(), "Start")); },
     {{"menu", "start", 0}}},
    {"a battle is started by the trial video",
     [](AnalyticsTable& t) { t.ShowClosed(); },
     [](AnalyticsTable& t) {
         AnalyticsTable::Main().Btn_GameStart(); // a closed type: the trial offer
         ASSERT_TRUE(UIWindowTrialQuestion::instance()->IsOpen());
         // The window is reached again through its instance, as WatchVideo takes a plain function
         // pointer and the lambda cannot capture.
         t.WatchVideo([] { UIWindowTrialQuestion::instance()->Btn_WatchAd(); });
         // Leaves time after the advert for the battle start to send its event.
         t.Seconds(1);
     },
     {{"menu", "ad_start", kFlightSupport}},
     {{"menu", "start"}}},
    // The side windows.
    {"free coins taken without the video",
     [](AnalyticsTable& t) { t.FreeCoinOpen(); },
     [](AnalyticsTable&) { UIWindowFreeCoin::instance()->Btn_GetCoin(); },
     {{"free_coin", "get", 0}},
     {{"free_coin", "ad_get"}}},
    {"free coins taken after the video",
     [](AnalyticsTable& t) { t.FreeCoinOpen(); },
     [](AnalyticsTable& t) {
         t.WatchVideo([] { UIWindowFreeCoin::instance()->Btn_PlayRewardAD(); });
         // The same button as in the row before; the video watched first is what turns "get" into
         // "ad_get".
         UIWindowFreeCoin::instance()->Btn_GetCoin();
     },
     {{"free_coin", "ad_get", 0}},
     {{"free_coin", "get"}}},
    {"the review is accepted",
     [](AnalyticsTable& t) { t.Hangar(); },
     [](AnalyticsTable&) {
         UIWindowReview::instance()->Open();
         UIWindowReview::instance()->Btn_GoToReview();
     },
     {{"review", "ok", 0}}},
    {"the review is declined",
     [](AnalyticsTable& t) { t.Hangar(); },
     [](AnalyticsTable&) {
         UIWindowReview::instance()->Open();
         UIWindowReview::instance()->Cancle_Review();
     },
     {{"review", "cancle", 0}}},
    {"quitting is confirmed",
     [](AnalyticsTable& t) { t.ExitOpen(); },
     [](AnalyticsTable&) { UIWindowExit::instance()->Btn_GameExit(); },
     {{"exit", "ok", 0}}},
    {"the exit question is closed",
     [](AnalyticsTable& t) { t.ExitOpen(); },
     [](AnalyticsTable&) { UIWindowExit::instance()->Btn_WindowClose(); },
     {{"exit", "cancle", 0}}},
    {"the exit question is closed with the back key",
     [](AnalyticsTable& t) { t.ExitOpen(); },
     [](AnalyticsTable& t) { t.Back(); },
     {{"exit", "cancle", 0}}},
    {"the exit question's more games",
     [](AnalyticsTable& t) { t.ExitOpen(); },
     [](AnalyticsTable&) { UIWindowExit::instance()->Btn_MoreGame(); },
     {{"exit", "moregame", 0}}},
    // The application and the battle.
    {"the analytics component starts",
     nullptr,
     [](AnalyticsTable& t) { t.Frames(1); },
     {{"progress", "EventName", 0, "AppStart"}}},
    {"the application quits",
     [](AnalyticsTable& t) { t.Frames(1); },
     [](AnalyticsTable& t) { t.world->scene().SendApplicationQuit(); },
     {{"progress", "EventName", 0, "AppExit"}}},
    {"an aircraft destroys the player",
     [](AnalyticsTable& t) { t.Battle(); },
     [](AnalyticsTable& t) { t.DieByAShot(); },
     {{"Ingame", "gameover_ai", 0}},
     {{"Ingame", "gameover_obj"}}},
    {"the player crashes into a target",
     [](AnalyticsTable& t) { t.Battle(); },
     [](AnalyticsTable& t) { t.CrashIntoATarget(); },
     {{"Ingame", "gameover_obj", 0}},
     {{"Ingame", "gameover_ai"}}},
    {"the continue offer opens",
     [](AnalyticsTable& t) {
         t.Battle();
         // The level is raised in the preparation, and the offer's event must then carry it as its
         // value, 6.
         t.RaiseTo(6);
     },
     [](AnalyticsTable& t) {
         t.DieByAShot();
         // The event belongs to the opening of the offer and not to the death, so the action lasts
         // until the window is open.
         t.WaitFor([] { return UIWindowContinueMsg::instance()->IsOpen(); }, 2, "the continue offer");
     },
     {{"retry", "level", 6}}},
    {"a continue is bought",
     [](AnalyticsTable& t) { t.ToOffer(); },
     [](AnalyticsTable& t) { t.Tap(t.ButtonOf(*UIWindowContinueMsg::instance(), "Continue")); },
     {{"retry", "retry_ok", 1}},
     {{"retry", "retry_cancle"}}},
    {"the continue offer is declined",
     [](AnalyticsTable& t) { t.ToOffer(); },
     [](AnalyticsTable& t) { t.Tap(t.ButtonOf(*UIWindowContinueMsg::instance(), "Cancel")); },
     {{"retry", "retry_cancle", 0}},
     {{"retry", "retry_ok"}}},
    {"the continue offer is closed with the back key",
     [](AnalyticsTable& t) { t.ToOffer(); },
     [](AnalyticsTable& t) { t.Back(); },
     {{"retry", "retry_cancle", 0}}},
    {"the result opens after a battle without pickups",
     [](AnalyticsTable& t) { t.Battle(); },
     [](AnalyticsTable& t) {
         t.DieByAShot();
         // The values follow from a battle cut short at once: nothing scored, killed or collected,
         // still level 1. The play time depends on how long the steps took, so any value is
         // accepted.
         t.WaitFor([] { return UIWindowResult::instance()->IsOpen(); }, 2, "the result");
     },
     {{"game over", "playtime", std::nullopt},
      {"game over", "score", 0},
      {"game over", "kill", 0},
      {"game over", "level", 1},
      {"game over", "coin", 0},
      {"game over", "special", 0}}},
    {"the bonus video is watched on the result",
     [](AnalyticsTable& t) { t.ToResult(); },
     [](AnalyticsTable& t) { t.WatchVideo([] { UIWindowResult::instance()->Btn_CoinBonusAd(); }); },
     {{"game over", "ad_bonus", 0}},
     {{"game over", "exit"}}},
    {"the result is left without the bonus",
     [](AnalyticsTable& t) { t.ToResult(); },
     [](AnalyticsTable& t) { t.Tap(t.ButtonOf(*UIWindowResult::instance(), "Exit")); },
     {{"game over", "exit", 0}},
     {{"game over", "ad_bonus"}}},
};

INSTANTIATE_TEST_SUITE_P(Events, AnalyticsTable, ::testing::ValuesIn(kRows),
                         [](const ::testing::TestParamInfo<Row>& p) {
                             // The action's words hold spaces and apostrophes, which a GoogleTest
                             // name may not, so the row's position is used. Inserting a row
                             // therefore renames the tests after it.
                             return "Row" + std::to_string(p.index);
                         });

// --- the file ---

class AnalyticsFile : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes that run side by side out of each other's folder.
        folder = fs::temp_directory_path() / ("vantor-analytics-" + std::to_string(::getpid()));
        // Clears what an interrupted run with the same id may have left, since old lines would
        // upset the counts below.
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }
    // Parses line by line, and parse throws on a line that is not complete JSON, so a broken or
    // blank line fails the test. A file that cannot be opened gives an empty list.
    std::vector<nlohmann::json> Lines(const fs::path& file) {
        std::vector<nlohmann::json> out;
        std::ifstream in(file);
        for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line));
        return out;
    }
    fs::path folder;
};

TEST_F(AnalyticsFile, EveryEventIsOneJsonLine) {
    JsonLinesAnalytics sink(folder.string());
    // Replaces the clock, so the whole first line can be compared, time included.
    sink.mNow = [] { return std::string("2024-05-04T09:00:00Z"); };
    sink.CustomEvent("game over", {{"score", 1234}});
    // Quotes and a line break inside the text: written unescaped, the break would split the event
    // over two lines and the parse would fail.
    sink.TextEvent("progress", "EventName", "AppStart \"quoted\"\nnext");
    const auto lines = Lines(folder / "analytics.jsonl");
    ASSERT_EQ(lines.size(), 2u);
    // Compares parsed values and not text, so neither the order of the keys nor the spacing
    // matters.
    EXPECT_EQ(lines[0], nlohmann::json::parse(R"({"time":"2024-05-04T09:00:00Z","service":"events",
        "event":"game over","params":{"score":1234}})"));
    EXPECT_EQ(lines[1]["service"], "progress");
    EXPECT_EQ(lines[1]["params"]["EventName"], "AppStart \"quoted\"\nnext");
}

TEST_F(AnalyticsFile, TheFileIsBoundedByRotation) {
    // In bytes, and small on purpose: at even 20 bytes a line, 100 events come to 2000, more than
    // two files of 600 can hold, so the file has to rotate more than once.
    const size_t bound = 600;
    JsonLinesAnalytics sink(folder.string(), bound);
    for (int i = 0; i < 100; ++i) sink.CustomEvent("menu", {{"start", i}});
    const fs::path current = folder / "analytics.jsonl", older = folder / "analytics.jsonl.1";
    EXPECT_LE(fs::file_size(current), bound);
    // file_size throws when the file does not exist, so this also proves that a rotation took
    // place.
    EXPECT_LE(fs::file_size(older), bound);
    const auto newest = Lines(current), previous = Lines(older);
    ASSERT_FALSE(newest.empty());
    EXPECT_EQ(newest.back()["params"]["start"], 99) << "the newest event is in the current file";
    // The two files must join without a gap or a repeat: if the older one ends with 93, the
    // current one has to begin with 94. Events before the older file may be gone.
    EXPECT_EQ(previous.back()["params"]["start"].get<int>() + 1, newest.front()["params"]["start"].get<int>())
        << "nothing lost between the two files";
}

TEST_F(AnalyticsFile, AGameWithAProfileFolderKeepsItsEventsThere) {
    GameOptions o;
    o.profileFolder = folder.string();
    // Installed before the world is created, so the game starts from empty preferences held in
    // memory and the test leaves no stored settings behind.
    eng::PreferenceStore::SetDefault(std::make_unique<eng::MemoryPreferenceBackend>());
    std::string error;
    auto world = GameWorld::Create(o, error);
    ASSERT_TRUE(world) << error;
    // One frame is enough for the analytics component to start and send AppStart, the first of the
    // two lines.
    world->Tick(1.0f / 60);
    // No value is given, and the file must show 0 for it.
    AnalyticsManager::CustomEvent("menu", "share");
    // The world is destroyed before the file is read, so nothing can still be writing to it. Doing
    // so adds no event of its own: the count below stays at two.
    world.reset();
    const auto lines = Lines(folder / "analytics.jsonl");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["params"]["EventName"], "AppStart");
    EXPECT_EQ(lines[1]["event"], "menu");
    EXPECT_EQ(lines[1]["params"]["share"], 0);
}

} // namespace
