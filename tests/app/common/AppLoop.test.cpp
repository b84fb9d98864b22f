/*
 * Runs AppLoop on a headless platform and checks the order of work inside a frame, pausing,
 * quitting, capture and frame pacing. A Probe component in the scene records the updates, input
 * and notices that reach it. Each test queues events or sets a quit or capture point, drives the
 * loop with Frame or Run, and compares the probe's counts with those of the loop, the renderer and
 * the clock.
 */
#include "app/common/AppLoop.hpp"

#include <gtest/gtest.h>

#include "engine/core/Scene.hpp"
#include "engine/core/Time.hpp"
#include "engine/input/Input.hpp"
#include "engine/platform/headless/HeadlessPlatform.hpp"

namespace {

using eng::Key;
using eng::PlatformEvent;

// Records what the scene told it, and what Input looked like when it updated.
class Probe : public eng::Component {
public:
    void Update() override {
        ++updates;
        touchesSeen = eng::Input::touchCount();
        if (eng::Input::GetKeyDown(Key::Space)) ++spaceDowns;
        // Quitting from inside an update lets a test see whether the rest of that frame still
        // runs. With quitAfter at 0 the probe never quits.
        if (quitAfter > 0 && updates == quitAfter) shell->Quit();
    }
    void OnApplicationPause(bool paused) override { pauses.push_back(paused); }
    void OnApplicationQuit() override { ++quits; }

    int updates = 0, touchesSeen = 0, spaceDowns = 0, quits = 0, quitAfter = 0;
    std::vector<bool> pauses;
    eng::Shell* shell = nullptr;
};

class AppLoopTest : public testing::Test {
protected:
    AppLoopTest() {
        // Time and Input are static and shared by all the tests, so whatever an earlier one left
        // is cleared before the scene is built.
        eng::Time::Reset();
        eng::Input::Reset();
        scene.BeginLoad();
        probe = scene.CreateObject("Probe")->AddComponent<Probe>();
        probe->shell = &hp.shell;
        scene.EndLoad();
    }
    PlatformEvent Event(PlatformEvent::Type t, float x = 0, float y = 0) {
        PlatformEvent e;
        e.type = t;
        e.x = x;
        e.y = y;
        return e;
    }

    // The tests build their loop as a local variable, so it is destroyed before the platform and
    // scene it works on.
    eng::HeadlessPlatform hp{800, 600};
    eng::Scene scene;
    Probe* probe = nullptr;
};

TEST_F(AppLoopTest, EventsReachInputBeforeTheSceneUpdates) {
    AppLoop loop(hp.platform(), scene);
    EXPECT_EQ(eng::Input::screenWidth(), 800); // taken from the device at start
    // Starting at -1 makes the test fail if the hook never runs, since the counts expected below
    // are 0 and 1.
    int touchesBeforeTick = -1, updatesBeforeTick = -1;
    loop.SetFrameStartHook([&] {
        touchesBeforeTick = eng::Input::touchCount();
        updatesBeforeTick = probe->updates;
    });
    hp.events.PushTouchDown(0, 10, 10);
    hp.events.PushKey(Key::Space, true);
    hp.events.Push(Event(PlatformEvent::Type::Resize, 1024, 768));
    ASSERT_TRUE(loop.Frame(1 / 60.0f));
    EXPECT_EQ(probe->updates, 1);
    EXPECT_EQ(probe->touchesSeen, 1);
    EXPECT_EQ(touchesBeforeTick, 1);
    // One touch but no update yet places the hook between the reading of events and the scene's
    // update.
    EXPECT_EQ(updatesBeforeTick, 0);
    EXPECT_EQ(probe->spaceDowns, 1);
    EXPECT_EQ(eng::Input::screenWidth(), 1024);
    EXPECT_EQ(eng::Input::screenHeight(), 768);
    // No release was queued, so Space is still down in this second frame.
    ASSERT_TRUE(loop.Frame(1 / 60.0f));
    EXPECT_EQ(probe->spaceDowns, 1); // a held key is not pressed again
    EXPECT_EQ(hp.render.presentedFrames(), 2);
}

TEST_F(AppLoopTest, PauseStopsTheSceneAndResumeStartsItAgain) {
    AppLoop loop(hp.platform(), scene);
    std::vector<bool> hooked;
    loop.SetPauseHook([&](bool p) { hooked.push_back(p); });
    loop.Frame(0.016f);
    hp.events.Push(Event(PlatformEvent::Type::Pause));
    hp.events.Push(Event(PlatformEvent::Type::Pause)); // told twice: heard once
    loop.Frame(0.016f);
    loop.Frame(0.016f);
    EXPECT_TRUE(loop.paused());
    // Only the frame before the pause counts: the two paused ones neither update the scene nor
    // present a picture.
    EXPECT_EQ(probe->updates, 1);
    EXPECT_EQ(hp.render.presentedFrames(), 1);
    hp.events.Push(Event(PlatformEvent::Type::Resume));
    loop.Frame(0.016f);
    EXPECT_EQ(probe->updates, 2);
    EXPECT_EQ(probe->pauses, (std::vector<bool>{true, false}));
    EXPECT_EQ(hooked, (std::vector<bool>{true, false}));
}

TEST_F(AppLoopTest, QuitEventEndsTheLoopAfterTellingTheSceneOnce) {
    AppLoop loop(hp.platform(), scene);
    hp.events.Push(Event(PlatformEvent::Type::Quit));
    hp.events.PushKey(Key::Space, true); // after the quit: never applied
    EXPECT_FALSE(loop.Frame(0.016f));
    // A further call after the end must return false again without sending the scene a second quit
    // notice, hence the single quit below.
    EXPECT_FALSE(loop.Frame(0.016f));
    EXPECT_EQ(probe->quits, 1);
    EXPECT_EQ(probe->updates, 0);
    EXPECT_EQ(loop.exitCode(), 0);
}

// The probe quits during update 5. Five presented frames and five end hooks show that this frame
// is completed before Run returns.
TEST_F(AppLoopTest, ShellQuitEndsTheRunAfterThatFrameIsPresented) {
    probe->quitAfter = 5;
    AppLoopDef def;
    def.fixedStep = true;
    AppLoop loop(hp.platform(), scene, def);
    int frameEnds = 0;
    loop.SetFrameEndHook([&] { ++frameEnds; });
    EXPECT_EQ(loop.Run(), 0);
    EXPECT_EQ(probe->updates, 5);
    EXPECT_EQ(hp.render.presentedFrames(), 5);
    EXPECT_EQ(frameEnds, 5);
    EXPECT_EQ(probe->quits, 1);
}

TEST_F(AppLoopTest, F11TogglesFullscreenThroughTheHook) {
    AppLoop loop(hp.platform(), scene);
    int toggles = 0;
    loop.SetFullscreenHook([&] { ++toggles; });
    // Two presses with a release between them arrive in one frame. Both must count, which a single
    // look at the key's state per frame would miss.
    hp.events.PushKey(Key::F11, true);
    hp.events.PushKey(Key::F11, false);
    hp.events.PushKey(Key::F11, true);
    loop.Frame(0.016f);
    EXPECT_EQ(toggles, 2);
}

TEST_F(AppLoopTest, CaptureRunsOnTheDrawnFrameBeforePresentAndGivesTheExitCode) {
    AppLoopDef def;
    def.fps = 60;
    def.fixedStep = true;
    AppLoop loop(hp.platform(), scene, def);
    long long capturedAt = -1;
    int presentedBefore = -1;
    // At 60 frames a second, 0.5 s falls on frame 30. Only 29 frames are presented by then, so the
    // callback sees a frame that is drawn but not yet shown. Its return value, 3, becomes the
    // result of Run.
    loop.CaptureAt(0.5, [&] {
        capturedAt = loop.frames();
        presentedBefore = hp.render.presentedFrames();
        return 3;
    });
    EXPECT_EQ(loop.Run(), 3);
    EXPECT_EQ(capturedAt, 30); // fixed frames of 1/60 s: the same frame every run
    EXPECT_EQ(presentedBefore, 29);
    EXPECT_EQ(probe->quits, 1);
}

TEST_F(AppLoopTest, WithoutVsyncTheLoopSleepsToTheFrameRate) {
    AppLoopDef def;
    def.fps = 30;
    AppLoop loop(hp.platform(), scene, def);
    loop.CaptureAt(1.0, [] { return 0; });
    loop.Run();
    // The headless clock moves only by sleeping: one second of sleeps for one second of game.
    EXPECT_NEAR(hp.clock.Now(), 1.0, 1.0 / 30);
    // One second at 30 frames a second, give or take the frame on which the capture falls: 30 to
    // 32 pass.
    EXPECT_NEAR(static_cast<double>(loop.frames()), 31, 1);
    EXPECT_NEAR(eng::Time::unscaledDeltaTime, 1.0f / 30, 1e-4f);
}

TEST_F(AppLoopTest, WithVsyncPresentingSetsThePaceAndTheLoopNeverSleeps) {
    probe->quitAfter = 10;
    AppLoopDef def;
    def.vsync = true;
    AppLoop loop(hp.platform(), scene, def);
    loop.Run();
    // This clock advances only through sleeping, so a reading of exactly zero after ten frames
    // proves that the loop never slept.
    EXPECT_EQ(hp.clock.Now(), 0.0);
    EXPECT_TRUE(eng::Time::vSync);
}

} // namespace
