#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Wait.hpp"

namespace {

class Runner : public eng::Component {
public:
    eng::Routine CountFrames(int* counter) {
        for (;;) {
            ++*counter;
            co_await eng::NextFrame{};
        }
    }
    eng::Routine AfterWait(const eng::Wait& wait, int* fired) {
        co_await wait;
        ++*fired;
    }
    eng::Routine StopsItself(int* steps) {
        co_await eng::NextFrame{}; // mSelf is set once the start returns
        ++*steps;
        StopRoutine(mSelf);
        co_await eng::NextFrame{};
        ++*steps; // never reached
    }
    eng::Routine DeactivatesItsObject(int* steps) {
        co_await eng::NextFrame{};
        ++*steps;
        sceneObject().SetActive(false);
        co_await eng::NextFrame{};
        ++*steps; // never reached
    }
    eng::RoutineHandle mSelf;
};

class RoutineTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Time::Reset();
        obj = scene.CreateObject("Runner");
        runner = obj->AddComponent<Runner>();
    }
    void Frames(int n, float dt = 0.1f) {
        for (int i = 0; i < n; ++i) scene.Tick(dt);
    }
    eng::Scene scene;
    eng::SceneObject* obj = nullptr;
    Runner* runner = nullptr;
};

TEST_F(RoutineTest, BodyRunsAtOnceUpToItsFirstWaitThenOncePerFrame) {
    int count = 0;
    runner->StartRoutine(runner->CountFrames(&count));
    EXPECT_EQ(count, 1);
    Frames(3);
    EXPECT_EQ(count, 4);
}

TEST_F(RoutineTest, WaitEndsOnTheEngineClockAndOneWaitServesManyStarts) {
    eng::Wait wait(0.5f);
    int fired = 0;
    runner->StartRoutine(runner->AfterWait(wait, &fired));
    Frames(4); // 0.4 s
    EXPECT_EQ(fired, 0);
    Frames(1); // 0.5 s
    EXPECT_EQ(fired, 1);
    // The same wait, reused by two routines at once, times each from its own start.
    runner->StartRoutine(runner->AfterWait(wait, &fired));
    Frames(2);
    runner->StartRoutine(runner->AfterWait(wait, &fired));
    Frames(3);
    EXPECT_EQ(fired, 2);
    Frames(2);
    EXPECT_EQ(fired, 3);
}

TEST_F(RoutineTest, WaitFollowsTimeScaleButUnscaledWaitDoesNot) {
    eng::Wait scaled(1.0f), unscaled(1.0f, true);
    int a = 0, b = 0;
    runner->StartRoutine(runner->AfterWait(scaled, &a));
    runner->StartRoutine(runner->AfterWait(unscaled, &b));
    eng::Time::timeScale = 0.5f;
    Frames(11);
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 1);
    Frames(10);
    EXPECT_EQ(a, 1);
}

TEST_F(RoutineTest, HandleStaysNonEmptyAfterTheRoutineEndsUntilCleared) {
    eng::Wait wait(0.1f);
    int fired = 0;
    eng::RoutineHandle h = runner->StartRoutine(runner->AfterWait(wait, &fired));
    EXPECT_TRUE(h);
    EXPECT_TRUE(h.IsRunning());
    Frames(2);
    EXPECT_EQ(fired, 1);
    EXPECT_TRUE(h) << "a handle reads non-empty until the code clears it";
    EXPECT_FALSE(h.IsRunning());
    runner->StopRoutine(h); // a finished handle: nothing happens
    h.Clear();
    EXPECT_FALSE(h);
    runner->StopRoutine(h); // an empty handle: nothing happens
}

TEST_F(RoutineTest, StopEndsTheRoutineAndAStaleHandleCannotStopItsSlotsNextOwner) {
    int a = 0, b = 0;
    eng::RoutineHandle ha = runner->StartRoutine(runner->CountFrames(&a));
    runner->StopRoutine(ha);
    Frames(2);
    EXPECT_EQ(a, 1);
    eng::RoutineHandle hb = runner->StartRoutine(runner->CountFrames(&b));
    runner->StopRoutine(ha); // same slot, old generation
    Frames(2);
    EXPECT_EQ(b, 3);
    EXPECT_TRUE(hb.IsRunning());
}

TEST_F(RoutineTest, RoutinesStopWhenTheirObjectIsDeactivatedOrDestroyed) {
    int a = 0;
    auto* parent = scene.CreateObject("Parent");
    obj->SetParent(parent);
    eng::RoutineHandle h = runner->StartRoutine(runner->CountFrames(&a));
    parent->SetActive(false); // inactive in the hierarchy through the parent
    EXPECT_FALSE(h.IsRunning());
    parent->SetActive(true);
    Frames(2);
    EXPECT_EQ(a, 1) << "re-activation does not revive a stopped routine";

    h = runner->StartRoutine(runner->CountFrames(&a));
    scene.Destroy(parent);
    Frames(1);
    EXPECT_FALSE(h.IsRunning());
}

TEST_F(RoutineTest, ARoutineMayStopItselfOrSwitchItsObjectOff) {
    int steps = 0;
    runner->mSelf = runner->StartRoutine(runner->StopsItself(&steps));
    Frames(2);
    EXPECT_EQ(steps, 1);
    EXPECT_FALSE(runner->mSelf.IsRunning());

    steps = 0;
    runner->StartRoutine(runner->DeactivatesItsObject(&steps));
    obj->SetActive(true);
    Frames(2);
    EXPECT_EQ(steps, 1);
}

TEST_F(RoutineTest, StartingOnAnInactiveObjectIsRefusedWithOneLogLine) {
    std::vector<std::string> lines;
    eng::Log::SetSink([&](eng::LogLevel, std::string_view m) { lines.emplace_back(m); });
    obj->SetActive(false);
    int a = 0;
    eng::RoutineHandle h = runner->StartRoutine(runner->CountFrames(&a));
    eng::Log::SetSink(nullptr);
    EXPECT_FALSE(h);
    EXPECT_EQ(a, 0);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("Runner"), std::string::npos);
}

TEST_F(RoutineTest, FramesAreReusedFromThePool) {
    int a = 0;
    for (int i = 0; i < 50; ++i) runner->StopRoutine(runner->StartRoutine(runner->CountFrames(&a)));
    size_t heap = eng::FramePool::HeapAllocations();
    for (int i = 0; i < 500; ++i) runner->StopRoutine(runner->StartRoutine(runner->CountFrames(&a)));
    EXPECT_EQ(eng::FramePool::HeapAllocations(), heap);
}

} // namespace
