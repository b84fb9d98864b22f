// The phone plug-in's desktop form in the whole game: the reminder rescheduled at every start and
// kept in the profile folder, toasts shown in the game as they were given, and the host hand-over
// that does not exist here saying so once.
#include "game/services/AndroidBridge.hpp"

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Log.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/storage/FilePreferenceBackend.hpp"
#include "engine/storage/PreferenceStore.hpp"
#include "game/core/LanguageScript.hpp"
#include "game/services/LocalNotifications.hpp"
#include "game/services/LocalToast.hpp"
#include "game/services/PlatformNotice.hpp"
#include "game/support/GameFixture.hpp"
#include "support/WarningLines.hpp"

namespace {

namespace fs = std::filesystem;

class AndroidBridgeTest : public GameFixture {
protected:
    void SetUp() override {
        // The process id in the name keeps test programs that run at the same time out of each
        // other's folder. What an earlier process with the same id left behind is removed before
        // the game is built, or its saved reminder could be counted as one of this run.
        folder = fs::temp_directory_path() / ("vantor-bridge-" + std::to_string(::getpid()));
        fs::remove_all(folder);
        GameFixture::SetUp();
    }
    void TearDown() override {
        // The base goes down first, so that whatever it still writes on the way cannot bring the
        // folder back after the removal.
        GameFixture::TearDown();
        fs::remove_all(folder);
    }
    // May be called more than once in a test. Each build gets the same folder, so a second start
    // meets what the first one saved there.
    void Start(const char* locale = "en_US") {
        GameOptions o;
        o.profileFolder = folder.string();
        o.locale = locale;
        Build(o);
    }
    // Looked up in the current world at each call, so a test that starts twice asks the new scene
    // and not the old one. The result is dereferenced unchecked: the scene must hold the
    // component.
    LocalNotifications& Notifications() { return *world->scene().FindComponent<LocalNotifications>(); }
    LocalToast& Toast() { return *world->scene().FindComponent<LocalToast>(); }
    fs::path folder;
};

TEST_F(AndroidBridgeTest, EveryStartLeavesOneReminderForItsOwnTime) {
    Start();
    ASSERT_EQ(Notifications().PendingList().size(), 1u);
    // Held by value, since its times are compared again after the second start.
    const auto first = Notifications().PendingList().front();
    const LocalNotification& n = first.notification;
    EXPECT_EQ(n.id, 1);
    EXPECT_EQ(n.title, "Vantor.IO");
    EXPECT_EQ(n.text, LanguageScript::mDialog[6]);
    EXPECT_EQ(n.ticker, n.text);
    EXPECT_TRUE(n.sound && n.vibrate && n.lights);
    EXPECT_EQ(n.largeIcon, "app_icon");
    EXPECT_EQ(n.smallIcon, "notify_icon_small");
    EXPECT_EQ((std::array<int, 4>{n.red, n.green, n.blue, n.alpha}), (std::array<int, 4>{96, 126, 140, 255}));
    EXPECT_EQ(n.channel, "default");
    EXPECT_TRUE(n.actions.empty());
    // The two times count seconds and the delay milliseconds. The integer division drops the
    // remainder, so a delay of 1500 would count as 1.
    EXPECT_EQ(first.showsAt - first.scheduledAt, n.delayMs / 1000);
    EXPECT_TRUE(fs::exists(folder / "notifications.json"));

    // A second start in Korean replaces it: one reminder, in the language of the latest start.
    Start("ko_KR");
    const auto list = Notifications().PendingList();
    // Both starts share the folder, so a start that added its reminder to the saved one would list
    // two here.
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list.front().notification.text,
              "즐거운 전투가 당신을 기다리고 있습니다! 지금 바로 전투에 참가하세요!");
    // Not strictly greater: both starts can fall within the same second.
    EXPECT_GE(list.front().scheduledAt, first.scheduledAt);
}

TEST_F(AndroidBridgeTest, TheListingSaysWhenTheReminderShowsOrWasDue) {
    Start();
    const auto pending = Notifications().PendingList().front();
    // The moment to describe from is an argument, so the test can ask about any time without
    // waiting. Asked at the time of scheduling, the whole delay still lies ahead.
    const std::string soon = LocalNotifications::Describe(Notifications().store(), pending.scheduledAt);
    EXPECT_NE(soon.find("notification 1: \"Vantor.IO\""), std::string::npos) << soon;
    EXPECT_NE(soon.find("  shows "), std::string::npos) << soon;
    EXPECT_NE(soon.find(" d "), std::string::npos) << soon;
    // 90 seconds past the due time are told in whole minutes: one, with the other 30 seconds
    // dropped.
    const std::string later = LocalNotifications::Describe(Notifications().store(), pending.showsAt + 90);
    EXPECT_NE(later.find("was due"), std::string::npos) << later;
    EXPECT_NE(later.find("1 min ago"), std::string::npos) << later;
    eng::PreferenceStore empty;
    EXPECT_EQ(LocalNotifications::Describe(empty, 0), "no pending notifications\n");
}

TEST_F(AndroidBridgeTest, ToastsShowTheirTextUnchangedOneAfterAnother) {
    // Both messages come before a frame has run, so the second has to wait its turn and must not
    // replace the first.
    AndroidBridge::ToastMessage("- 로그아웃 -");
    AndroidBridge::ToastMessage("second");
    Frames(1);
    ASSERT_TRUE(Toast().showing());
    EXPECT_EQ(Toast().current(), "- 로그아웃 -");
    EXPECT_TRUE(Toast().mPill->activeSelf());
    // A toast lasts its show time plus one fade at each end. The extra 0.05 s steps past the
    // boundary, so the next toast, or none, is up when the check runs.
    Seconds(LocalToast::kShowSeconds + 2 * LocalToast::kFadeSeconds + 0.05f);
    EXPECT_EQ(Toast().current(), "second");
    Seconds(LocalToast::kShowSeconds + 2 * LocalToast::kFadeSeconds + 0.05f);
    EXPECT_FALSE(Toast().showing());
    EXPECT_FALSE(Toast().mPill->activeSelf());
}

TEST_F(AndroidBridgeTest, AMissingPlatformOperationSaysSoOnceByName) {
    std::vector<std::string> lines;
    // The sink writes into a local vector by reference, so it has to be taken out again before the
    // test returns.
    eng::Log::SetSink([&](eng::LogLevel, std::string_view l) { lines.emplace_back(l); });
    AndroidBridge::Call_SetHostActivity();
    AndroidBridge::Call_SetHostActivity();
    eng::Log::SetSink(nullptr);
    // The game's own start made the first call already: nothing more is said.
    EXPECT_TRUE(PlatformNotice::Reported("AndroidBridge.Call_SetHostActivity"));
    EXPECT_TRUE(lines.empty());
    // Forgets which names were reported. The same two calls as above now give one line instead of
    // none: the first speaks, the second stays silent.
    PlatformNotice::ResetStatics();
    eng::Log::SetSink([&](eng::LogLevel, std::string_view l) { lines.emplace_back(l); });
    AndroidBridge::Call_SetHostActivity();
    AndroidBridge::Call_SetHostActivity();
    eng::Log::SetSink(nullptr);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "AndroidBridge.Call_SetHostActivity: not available on this platform");
}

// A --locale the game has no texts for falls back to English with one line saying so.
class LocaleTest : public GameFixture, protected WarningLines {};

TEST_F(LocaleTest, AnUnknownLocaleGivesEnglishWithOneLine) {
    const struct {
        const char* locale;
        // The two flags are separate because English can be the right answer or the fallback.
        // "en_GB.UTF-8" gives English silently, so region and encoding do not count against it,
        // while "xx" gives the same texts with one line.
        bool korean, said;
    } cases[] = {
        {"ko_KR", true, false},  {"ko", true, false},
        {"en_US", false, false}, {"en_GB.UTF-8", false, false},
        {"xx", false, true},     {"fr_FR", false, true},
        {"C", false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.locale);
        // Lines pile up over the loop, so they are dropped before each build to count this
        // locale's alone.
        lines.clear();
        GameOptions options;
        options.locale = c.locale;
        Build(options);
        ASSERT_FALSE(LanguageScript::mDialog.empty());
        // The comparison itself is the value tested: for "ko_KR" it must be false, for "xx" true.
        EXPECT_EQ(LanguageScript::mDialog[0] == "Exit the game?", !c.korean);
        EXPECT_EQ(lines.size(), c.said ? 1u : 0u);
        // EXPECT_EQ lets the test go on after a failure, so the first line is read only if there
        // is one.
        if (c.said && !lines.empty()) {
            EXPECT_NE(lines[0].find(std::string("'") + c.locale + "'"), std::string::npos) << lines[0];
            EXPECT_NE(lines[0].find("English"), std::string::npos) << lines[0];
        }
    }
}

} // namespace
