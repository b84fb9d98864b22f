// The free-coin countdown against the device clock: it runs on while the game is closed, and no
// clock change, zone change or damaged profile gives coins early or a countdown longer than one.
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <optional>

#include "engine/core/SceneObject.hpp"
#include "engine/ui/TextLabel.hpp"
#include "game/core/FreeCoinTimerManager.hpp"
#include "game/core/WallClock.hpp"
#include "game/support/GameFixture.hpp"
#include "game/support/ProfileFiles.hpp"

namespace {

// 2024-03-10 12:00:00 UTC.
constexpr std::time_t kNow = 1710072000;
constexpr float kCool = FreeCoinTimerManager::kDefaultCoolTime;

using namespace profile;

// Sets TZ for one test and puts the old value back.
class ZoneScope {
public:
    // Switches the zone for the life of the object. The old value is copied into a string first,
    // because setenv may invalidate the pointer that getenv returned. A null zone leaves TZ as it
    // is.
    explicit ZoneScope(const char* zone) {
        if (const char* old = std::getenv("TZ")) mOld = old;
        if (zone) setenv("TZ", zone, 1);
        // localtime_r need not look at TZ again by itself, so the change takes effect for sure
        // only after tzset.
        tzset();
    }
    // Scopes in one block unwind in reverse order, so an inner one puts back the zone of the outer
    // one, and the outer one puts back what the process had.
    ~ZoneScope() {
        // A TZ that was not set must be removed again, since an empty TZ is not the same as none.
        if (mOld)
            setenv("TZ", mOld->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

private:
    // Empty when TZ was not set at all.
    std::optional<std::string> mOld;
};

// Writes the time in the zone in force at the moment of the call, with no mark of which zone that
// was. The 19 characters and the terminator fit the buffer.
std::string LocalText(std::time_t t) {
    std::tm local{};
    localtime_r(&t, &local);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M:%S", &local);
    return buf;
}

// Each start builds a game over a store held in memory, with the device clock replaced by mNow. A
// test can so set what was saved and how long the game was closed, without waiting.
class FreeCoinTimerTest : public GameFixture {
protected:
    // Nothing is built here: a test gets its game from StartWith, which has to come before the
    // helpers that go through Timer().
    void SetUp() override {}

    // Starts the game at `now` over a profile that was saved while counting down.
    void StartWith(eng::PreferenceValue exitTime, eng::PreferenceValue left, std::time_t now = kNow,
                   eng::PreferenceValue ready = Int(0)) {
        // The clock reads mNow at every call, so a test moves the time just by changing the field.
        // It is installed before Build because start-up already works out the time away.
        WallClock::SetForTest([this] { return mNow; });
        mNow = now;
        eng::PreferenceMap stored;
        // Without this mark the profile would count as a first start, which has the coins ready.
        stored["First"] = Int(1);
        stored["User_ExitDataTime"] = std::move(exitTime);
        stored["User_FreeCoinTimer"] = std::move(left);
        stored["User_ReadyFreeCoin"] = std::move(ready);
        Build({}, std::make_unique<eng::MemoryPreferenceBackend>(std::move(stored)));
        Frames(1);
    }
    // The game killed without a save, and started again later over what the store holds.
    void KillAndStartAgainAfter(std::time_t seconds) {
        // This is a copy taken before the old game is replaced, so whatever its teardown writes
        // cannot reach the next start. Only what the game had already put in the store carries
        // over.
        eng::PreferenceMap stored = eng::PreferenceStore::Default().values();
        mNow += seconds;
        Build({}, std::make_unique<eng::MemoryPreferenceBackend>(std::move(stored)));
        Frames(1);
    }
    FreeCoinTimerManager& Timer() { return *FreeCoinTimerManager::instance(); }
    bool ButtonShown() { return Timer().mFreeCoinBtn_Object->activeSelf(); }
    bool CountdownShown() { return Timer().mFreeCoinTimer_Object->activeSelf(); }

    // Frames do not move this value; the device clock stands still until a test changes it.
    std::time_t mNow = kNow;
};

struct ClockCase {
    const char* what;
    // A function, so that the text is made when its case runs and not when the table is built.
    std::function<eng::PreferenceValue()> exitTime;
    eng::PreferenceValue left;
    bool ready;         // the coins are ready after the start
    // Compared only when ready is false; the 0 in the ready rows is a filler.
    float expectedLeft; // seconds left when still counting
};

// Every row is a new start. Time away is taken off the saved countdown: 600 - 240 leaves 360,
// while 600 - 1300 is below zero and makes the coins ready. A saved time that is unusable or lies
// in the future takes nothing off, so 600 stays. A countdown that is too long, negative or not a
// number is replaced by a whole one before the 240 s are taken off.
TEST_F(FreeCoinTimerTest, ClockCasesNeverPayEarlyNorCountLongerThanOneCountdown) {
    const ClockCase cases[] = {
        {"closed 4 minutes with 10 left", [] { return Text(WallClock::Text(kNow - 240)); }, Float(600), false,
         360},
        {"closed longer than the cool time", [] { return Text(WallClock::Text(kNow - 1300)); }, Float(600),
         true, 0},
        {"clock set back a day", [] { return Text(WallClock::Text(kNow + 86400)); }, Float(600), false, 600},
        {"clock forward ten days", [] { return Text(WallClock::Text(kNow - 864000)); }, Float(600), true, 0},
        {"saved time unreadable", [] { return Text("next tuesday"); }, Float(600), false, 600},
        {"impossible date", [] { return Text("2024-02-30T10:00:00Z"); }, Float(600), false, 600},
        {"zero date", [] { return Text("0001-01-01 00:00:00"); }, Float(600), false, 600},
        {"saved time of the wrong type", [] { return Int(5); }, Float(600), false, 600},
        {"earlier builds' local form", [] { return Text(LocalText(kNow - 240)); }, Float(600), false, 360},
        {"countdown longer than one", [] { return Text(WallClock::Text(kNow - 240)); }, Float(1e7f), false,
         kCool - 240},
        {"negative countdown", [] { return Text(WallClock::Text(kNow - 240)); }, Float(-50), false,
         kCool - 240},
        {"countdown of the wrong type", [] { return Text(WallClock::Text(kNow - 240)); }, Text("600"), false,
         kCool - 240},
    };
    for (const ClockCase& c : cases) {
        SCOPED_TRACE(c.what);
        StartWith(c.exitTime(), c.left);
        EXPECT_EQ(GameManager::mIsReadyFreeCoin, c.ready ? 1 : 0);
        EXPECT_EQ(ButtonShown(), c.ready);
        EXPECT_EQ(CountdownShown(), !c.ready);
        // Holds for the ready rows too, where the countdown is not compared otherwise.
        EXPECT_LE(GameManager::mFreeCoinTimer, kCool);
        if (!c.ready) {
            // The second of tolerance covers the frame that StartWith runs.
            EXPECT_NEAR(GameManager::mFreeCoinTimer, c.expectedLeft, 1.0f);
        }
    }
}

TEST_F(FreeCoinTimerTest, ATimeZoneOrDaylightSavingChangeDoesNotMoveTheCountdown) {
    {
        // Saved in Seoul, opened in New York four minutes later.
        ZoneScope seoul("KST-9");
        // The text is in UTC, so the 13 hours between the two zones on that day must not show: 600
        // - 240 is 360 in both.
        const std::string saved = WallClock::Text(kNow - 240);
        ZoneScope newYork("EST5EDT,M3.2.0,M11.1.0");
        StartWith(Text(saved), Float(600));
        EXPECT_NEAR(GameManager::mFreeCoinTimer, 360, 1.0f);
    }
    {
        // An earlier build's local time just before the clocks went forward in Berlin (02:00 CET
        // became 03:00 CEST on 2024-03-31): two minutes passed, not an hour and two.
        ZoneScope berlin("CET-1CEST,M3.5.0,M10.5.0/3");
        // 01:59 CET is 00:59 UTC and 03:01 CEST is 01:01 UTC, so 120 s passed and 480 are left.
        // Subtracting the clock faces would give 3720 s and pay the coins at once.
        const std::time_t afterChange = 1711846860; // 2024-03-31 03:01:00 CEST
        StartWith(Text("2024-03-31 01:59:00"), Float(600), afterChange);
        EXPECT_NEAR(GameManager::mFreeCoinTimer, 480, 1.0f);
    }
}

// The label drops the fraction, so 65.5 s reads 01:05. When the countdown runs out, the button
// takes its place and the timer goes back to a whole kCool, ready for the next round.
TEST_F(FreeCoinTimerTest, TheCountdownRunsWithTheFramesAndShowsMinutesAndSeconds) {
    StartWith(Text(WallClock::Text(kNow)), Float(65.5f));
    EXPECT_EQ(Timer().mFreeCoinTimer_Txt->text(), "01:05");
    Seconds(1.0f);
    EXPECT_NEAR(GameManager::mFreeCoinTimer, 64.5f, 0.05f);
    EXPECT_EQ(Timer().mFreeCoinTimer_Txt->text(), "01:04");
    // About 64.5 s are left, so this runs past the end.
    Seconds(65.0f);
    EXPECT_EQ(GameManager::mIsReadyFreeCoin, 1);
    EXPECT_TRUE(ButtonShown());
    EXPECT_FALSE(CountdownShown());
    EXPECT_FLOAT_EQ(GameManager::mFreeCoinTimer, kCool);

    // The fraction is cut, not rounded: 3599.5 must not become 60:00. Minutes go on past 59
    // because there is no hour field, and a negative time shows as zero.
    const std::pair<float, const char*> texts[] = {{3599.5f, "59:59"}, {59, "00:59"}, {247, "04:07"},
                                                   {5400, "90:00"},    {0, "00:00"},  {-3, "00:00"}};
    for (const auto& [seconds, text] : texts) {
        char out[16];
        FreeCoinTimerManager::FormatCountdown(seconds, out);
        EXPECT_STREQ(out, text) << seconds;
    }
}

TEST_F(FreeCoinTimerTest, APauseStopsTheCountdownAndTheResumeCatchesUpWithTheTimeAway) {
    StartWith(Text(WallClock::Text(kNow)), Float(600));
    GameManager::instance()->OnApplicationPause(true);
    EXPECT_FALSE(Timer().mIsRunTimer);
    // No frame runs between the pause and the resume, so the 300 s can only come off through the
    // device clock.
    mNow += 300;
    GameManager::instance()->OnApplicationPause(false);
    Frames(1);
    EXPECT_NEAR(GameManager::mFreeCoinTimer, 300, 1.0f);
    EXPECT_TRUE(Timer().mIsRunTimer);
}

TEST_F(FreeCoinTimerTest, AGameKilledWithoutASaveLosesNoneOfTheTimeItWasClosed) {
    // Closed four minutes, then killed seventy seconds after its start: the next start counts both.
    StartWith(Text(WallClock::Text(kNow - 240)), Float(600));
    // The first start has to store the shortened countdown and its new time together. With only
    // the countdown stored, the 240 s would be taken twice and 50 would be left; with only the
    // time stored, they would be lost and 530 left.
    KillAndStartAgainAfter(70);
    EXPECT_NEAR(GameManager::mFreeCoinTimer, 600 - 240 - 70, 1.0f);
}

TEST_F(FreeCoinTimerTest, CollectingStartsAWholeCountdownThatIsSavedAtOnce) {
    // 5000 s away is more than the 600 left, so the coins are ready.
    StartWith(Text(WallClock::Text(kNow - 5000)), Float(600));
    ASSERT_EQ(GameManager::mIsReadyFreeCoin, 1);
    // The restart has to reach the store by itself, because the kill that follows makes no save.
    Timer().RestartCountdown();
    EXPECT_FALSE(ButtonShown());
    EXPECT_TRUE(CountdownShown());
    // Killed right after collecting: the coins are not ready again on the next start.
    KillAndStartAgainAfter(10);
    EXPECT_EQ(GameManager::mIsReadyFreeCoin, 0);
    EXPECT_NEAR(GameManager::mFreeCoinTimer, kCool - 10, 1.0f);
}

// The form with T and Z is UTC and reads the same in any zone. The form with a space is local
// time, so its check needs a fixed zone.
TEST(WallClock, WritesUtcAndReadsBothForms) {
    EXPECT_EQ(WallClock::Text(kNow), "2024-03-10T12:00:00Z");
    EXPECT_EQ(WallClock::Parse("2024-03-10T12:00:00Z"), kNow);
    ZoneScope utc("UTC0");
    EXPECT_EQ(WallClock::Parse("2024-03-10 12:00:00"), kNow);
    // Each text breaks one rule, such as a T without its Z, month 13, hour 25, lower-case letters,
    // full-width digits, or 29 February in 2023, which is no leap year.
    for (const char* bad :
         {"", "2024-03-10", "2024-03-10T12:00:00", "2024-13-01T00:00:00Z", "2023-02-29 10:00:00",
          "2024-03-10T25:00:00Z", "2024-03-10t12:00:00z", "２０２４-03-10T12:00:00Z", "0001-01-01 00:00:00"})
        EXPECT_FALSE(WallClock::Parse(bad)) << bad;
    EXPECT_TRUE(WallClock::Parse("2024-02-29 10:00:00"));
    // Parse refuses the zero date, yet it is still told apart from other unreadable text, in both
    // forms.
    EXPECT_TRUE(WallClock::IsZeroDate("0001-01-01 00:00:00"));
    EXPECT_TRUE(WallClock::IsZeroDate("0001-01-01T00:00:00Z"));
}

} // namespace
