#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "engine/core/FramePool.hpp"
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
    int mSteps = 0;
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
    EXPECT_FALSE(h) << "the engine ended it: the handle reads empty";
    parent->SetActive(true);
    Frames(2);
    EXPECT_EQ(a, 1) << "re-activation does not revive a stopped routine";

    h = runner->StartRoutine(runner->CountFrames(&a));
    scene.Destroy(parent);
    Frames(1);
    EXPECT_FALSE(h.IsRunning());
}

// Only an end by the engine (the object switched off or destroyed) empties the handles; a routine
// that finished or that code stopped leaves them set until the code clears them.
TEST_F(RoutineTest, AHandleReadsEmptyExactlyWhenTheEngineEndedItsRoutine) {
    enum Body { Waits, StopsItself, SwitchesItsObjectOff };
    struct Case {
        const char* how;
        Body body;
        void (*end)(eng::Scene&, Runner&, eng::RoutineHandle&);
        bool staysSet;
    };
    auto ticks = [](eng::Scene& s, Runner&, eng::RoutineHandle&) {
        for (int i = 0; i < 3; ++i) s.Tick(0.1f);
    };
    const Case cases[] = {
        {"finished", Waits, ticks, true},
        {"stopped by code", Waits, [](eng::Scene&, Runner& r, eng::RoutineHandle& h) { r.StopRoutine(h); },
         true},
        {"all stopped by code", Waits,
         [](eng::Scene&, Runner& r, eng::RoutineHandle&) { r.StopAllRoutines(); }, true},
        {"stopped from inside", StopsItself, ticks, true},
        {"object switched off", Waits,
         [](eng::Scene&, Runner& r, eng::RoutineHandle&) { r.sceneObject().SetActive(false); }, false},
        {"parent switched off", Waits,
         [](eng::Scene& s, Runner& r, eng::RoutineHandle&) {
             eng::SceneObject* p = s.CreateObject("Parent");
             r.sceneObject().SetParent(p);
             p->SetActive(false);
         },
         false},
        {"object destroyed", Waits,
         [](eng::Scene& s, Runner& r, eng::RoutineHandle&) {
             s.Destroy(&r.sceneObject());
             s.Tick(0.1f);
         },
         false},
        {"switched off from inside", SwitchesItsObjectOff, ticks, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        eng::Scene world;
        Runner* r = world.CreateObject("Runner")->AddComponent<Runner>();
        eng::Wait wait(0.15f);
        int fired = 0;
        eng::RoutineHandle h = c.body == Waits         ? r->StartRoutine(r->AfterWait(wait, &fired))
                               : c.body == StopsItself ? r->StartRoutine(r->StopsItself(&r->mSteps))
                                                       : r->StartRoutine(r->DeactivatesItsObject(&r->mSteps));
        r->mSelf = h;
        const eng::RoutineHandle copy = h;
        ASSERT_TRUE(h.IsRunning());
        c.end(world, *r, h);
        EXPECT_FALSE(h.IsRunning());
        EXPECT_EQ(static_cast<bool>(h), c.staysSet);
        EXPECT_EQ(static_cast<bool>(copy), c.staysSet) << "every copy of a handle reads the same";
        EXPECT_FALSE(copy.IsRunning());
        if (!c.staysSet) {
            EXPECT_EQ(fired, 0);
        }
    }
}

TEST_F(RoutineTest, AHandleThatOutlivesItsSceneReadsEmpty) {
    eng::RoutineHandle kept;
    {
        eng::Scene other;
        Runner* r = other.CreateObject("Runner")->AddComponent<Runner>();
        int a = 0;
        kept = r->StartRoutine(r->CountFrames(&a));
        EXPECT_TRUE(kept.IsRunning());
        EXPECT_FALSE(kept == runner->StartRoutine(runner->CountFrames(&a)))
            << "serials differ between scenes";
    }
    EXPECT_FALSE(kept);
    EXPECT_FALSE(kept.IsRunning());
    runner->StopRoutine(kept); // nothing to stop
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
    if (!eng::FramePool::kPooled) GTEST_SKIP() << "under AddressSanitizer frames come from the heap";
    int a = 0;
    for (int i = 0; i < 50; ++i) runner->StopRoutine(runner->StartRoutine(runner->CountFrames(&a)));
    size_t heap = eng::FramePool::HeapAllocations();
    for (int i = 0; i < 500; ++i) runner->StopRoutine(runner->StartRoutine(runner->CountFrames(&a)));
    EXPECT_EQ(eng::FramePool::HeapAllocations(), heap);
}

// Routines that wait frames or seconds, start others while they run and stop each other, at random:
// every frame, those resumed are resumed in the order they were started.
class Crowd : public eng::Component {
public:
    eng::Routine Member(int id, bool timed) {
        const eng::Wait wait(0.25f);
        for (int n = 0;; ++n) {
            if (n > 0) log.push_back(id); // the first run belongs to the start, not to the step
            const int roll = std::uniform_int_distribution<int>(0, 19)(rng);
            if (roll == 0) StartMember();
            if (roll == 1 && !handles.empty()) {
                const size_t k = std::uniform_int_distribution<size_t>(0, handles.size() - 1)(rng);
                StopRoutine(handles[k]);
            }
            if (timed && n % 3 == 2)
                co_await wait;
            else
                co_await eng::NextFrame{};
        }
    }
    void StartMember() {
        const int id = nextId++;
        handles.push_back(StartRoutine(Member(id, id % 4 == 0)));
    }
    std::mt19937 rng{7};
    std::vector<int> log;
    std::vector<eng::RoutineHandle> handles;
    int nextId = 0;
};

TEST_F(RoutineTest, DueRoutinesResumeInStartOrderWhileOthersStartAndStop) {
    auto* crowd = obj->AddComponent<Crowd>();
    for (int i = 0; i < 200; ++i) crowd->StartMember();
    size_t resumed = 0;
    for (int frame = 0; frame < 120; ++frame) {
        crowd->log.clear();
        if (frame % 10 == 5)
            for (int k = 0; k < 5; ++k) crowd->StartMember(); // between frames
        Frames(1, 0.05f);
        for (size_t k = 1; k < crowd->log.size(); ++k)
            ASSERT_LT(crowd->log[k - 1], crowd->log[k]) << "frame " << frame << " place " << k;
        resumed += crowd->log.size();
    }
    EXPECT_GT(resumed, 10000u);
}

} // namespace
