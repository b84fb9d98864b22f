/*
 * Drives routines, which are coroutines owned by a component and resumed by Scene::Tick, and
 * checks when they run, when they end and what their handles then read. Small components supply
 * the bodies, and the fixture supplies a scene with one runner and a reset clock. The later tests
 * play seeded random scripts and compare the result with a rule or with a second scene, so a wrong
 * order shows up as a difference in a log. A start runs the body at once up to its first wait,
 * which many of the expected counts depend on.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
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
    // The coroutine keeps a reference to the wait, not a copy, so the caller's object has to live
    // until the routine is done with it.
    eng::Routine AfterWait(const eng::Wait& wait, int* fired) {
        co_await wait;
        ++*fired;
    }
    eng::Routine StopsItself(int* steps) {
        co_await eng::NextFrame{}; // mSelf is set once the start returns
        ++*steps;
        // Stopping does not cut the body short here: it runs on as usual to its next co_await and
        // is not resumed from there.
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
    // The test fills this in after StartRoutine returns, so a body may read it only after its
    // first wait.
    eng::RoutineHandle mSelf;
    int mSteps = 0;
};

class RoutineTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The clock is static and outlives a test, so it is set back before the scene is used.
        eng::Time::Reset();
        obj = scene.CreateObject("Runner");
        runner = obj->AddComponent<Runner>();
    }
    // Ticks of 0.1 s by default, so n frames are n tenths of a second while the time scale is 1.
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
    // One run at the start and one for each of three frames make 4.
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
    // The first routine has now waited 0.2 + 0.3 = 0.5 s and ends, while the second has waited
    // only 0.3 s. If they shared one start time, both would end here.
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
    // Eleven frames are 1.1 s of unscaled time but only 0.55 s at half speed; ten more bring the
    // scaled clock to 1.05 s. Going one frame past the exact second keeps rounding out of the
    // result.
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
    // The second routine took over the place freed by the first, so the old handle must be told
    // apart by more than its place.
    runner->StopRoutine(ha); // same slot, old generation
    Frames(2);
    // One run at the start and two frames make 3, which shows that the old handle stopped nothing.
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
    // The tick gives the scene the chance to carry out the destruction before the handle is read.
    Frames(1);
    EXPECT_FALSE(h.IsRunning());
}

// Only an end by the engine (the object switched off or destroyed) empties the handles; a routine
// that finished or that code stopped leaves them set until the code clears them.
TEST_F(RoutineTest, AHandleReadsEmptyExactlyWhenTheEngineEndedItsRoutine) {
    enum Body { Waits, StopsItself, SwitchesItsObjectOff };
    // One way for a routine to end: the body to start, the action that ends it, and whether the
    // handle should still read non-empty afterwards.
    struct Case {
        const char* how;
        Body body;
        void (*end)(eng::Scene&, Runner&, eng::RoutineHandle&);
        bool staysSet;
    };
    // Three ticks make 0.3 s, enough for the 0.15 s wait to run out and for the bodies that act
    // after one frame.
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
        // The self-stopping body reads mSelf when it is resumed, so this must be set before the
        // case's action ticks the scene.
        r->mSelf = h;
        // Taken while the routine still runs, so it shows whether an end reaches handles that were
        // copied earlier.
        const eng::RoutineHandle copy = h;
        ASSERT_TRUE(h.IsRunning());
        c.end(world, *r, h);
        EXPECT_FALSE(h.IsRunning());
        EXPECT_EQ(static_cast<bool>(h), c.staysSet);
        EXPECT_EQ(static_cast<bool>(copy), c.staysSet) << "every copy of a handle reads the same";
        EXPECT_FALSE(copy.IsRunning());
        if (!c.staysSet) {
            // A routine ended by the engine must not run the rest of its body, not even once on
            // the way out.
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
        // Both are the first routines of their scenes and could well share a place number, so
        // equality has to rest on something more.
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
    // The sink refers to the local lines, so it is removed before they go out of scope, and before
    // a failing check can leave the test.
    eng::Log::SetSink(nullptr);
    EXPECT_FALSE(h);
    // The body did not even run up to its first wait.
    EXPECT_EQ(a, 0);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("Runner"), std::string::npos);
}

TEST_F(RoutineTest, FramesAreReusedFromThePool) {
    if (!eng::FramePool::kPooled) GTEST_SKIP() << "under AddressSanitizer frames come from the heap";
    int a = 0;
    // The first rounds fill the pool. After that, 500 more starts and stops must be served from
    // frames given back, so the heap count stands still.
    for (int i = 0; i < 50; ++i) runner->StopRoutine(runner->StartRoutine(runner->CountFrames(&a)));
    size_t heap = eng::FramePool::HeapAllocations();
    for (int i = 0; i < 500; ++i) runner->StopRoutine(runner->StartRoutine(runner->CountFrames(&a)));
    EXPECT_EQ(eng::FramePool::HeapAllocations(), heap);
}

// Routines that wait frames or seconds, start others while they run and stop each other, at random:
// every frame, those resumed are resumed in the order they were started.
class Crowd : public eng::Component {
public:
    // On each round a member has a 1 in 20 chance of starting another and the same chance of
    // stopping one at random, possibly itself. Timed members wait 0.25 s on every third round and
    // one frame otherwise, so routines keep moving between the two kinds of waiting.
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
    // Ids are handed out before the start, so rising ids mean start order. The first run may start
    // a further member, whose handle is then stored first; a place in handles is therefore not an
    // id.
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
    // Guards against a run in which nearly everything was stopped early and the order check had
    // nothing to compare.
    EXPECT_GT(resumed, 10000u);
}

} // namespace

// The same random script played twice: once with every member a looping routine, once with the
// untimed members' loops as per-frame ticks. Starts from inside and between frames, stops by code
// from anywhere (itself included), members destroyed and the whole object switched off and on:
// the order of the calls, every frame, and what each handle reads must not tell the two apart.
class Script;
// Takes part in the script in one of three ways: a looping routine, a timed routine, or Step
// called as a per-frame tick. All three go through Step, so the log cannot tell them apart except
// by order.
class Member : public eng::Component {
public:
    eng::Routine Loop() {
        for (;;) {
            Step();
            co_await eng::NextFrame{};
        }
    }
    // Members with an id divisible by 5 use this in both scenes, so ticks are also tested among
    // routines that wait for time.
    eng::Routine TimedLoop() {
        const eng::Wait wait(0.15f);
        for (;;) {
            Step();
            co_await wait;
        }
    }
    void Step();
    Script* script = nullptr;
    int id = 0;
};

// Holds one scene's side of the comparison. Both sides draw from generators with the same seed,
// and each step draws a number, so a single call out of order changes the later draws and the logs
// drift apart.
class Script {
public:
    Script(eng::Scene& scene, bool ticks) : mScene(scene), mTicks(ticks) {
        mObject = scene.CreateObject("Members");
    }
    void Start() {
        eng::SceneObject* o = mScene.CreateObject("Member");
        o->SetParent(mObject);
        auto* m = o->AddComponent<Member>();
        m->script = this;
        m->id = static_cast<int>(members.size());
        members.push_back(m);
        // The place must exist before the start, because the start runs Step at once and that may
        // already look up this member's handle or pick one at random.
        handles.emplace_back();
        const bool timed = m->id % 5 == 0;
        handles.back() = timed    ? m->StartRoutine(m->TimedLoop())
                         : mTicks ? m->StartEveryFrame<&Member::Step>()
                                  : m->StartRoutine(m->Loop());
    }
    void Roll(Member& m) {
        log.push_back(m.id);
        const int roll = std::uniform_int_distribution<int>(0, 79)(rng);
        // The limit of 400 holds only for starts from inside a step; those between frames go on
        // regardless.
        if (roll == 0 && members.size() < 400) Start();
        if (roll == 1) m.StopRoutine(handles[Pick()]);
        // During the member's very first step its stored handle is still empty, so this stops
        // nothing then.
        if (roll == 2) m.StopRoutine(handles[static_cast<size_t>(m.id)]); // itself
    }
    void BetweenFrames(int frame) {
        const int roll = std::uniform_int_distribution<int>(0, 9)(rng);
        if (roll < 3) Start();
        if (roll == 3) {
            const size_t k = Pick();
            if (members[k]) mScene.Destroy(&members[k]->sceneObject());
            // The pointer is cleared so that later picks skip the destroyed member, while its
            // handle stays for the comparison at the end.
            members[k] = nullptr;
        }
        if (roll == 4)
            if (Member* m = members[Pick()]) m->StopAllRoutines();
        // Switching the shared parent off ends the routines of the members under it, and switching
        // it on does not revive them, so twenty new ones keep the script going.
        if (frame % 40 == 39) {
            mObject->SetActive(false);
            mObject->SetActive(true);
            for (int k = 0; k < 20; ++k) Start();
        }
    }
    // Needs at least one handle, since size() - 1 would wrap round on an empty list. Start adds
    // its place before a step can run, so this holds from the first call.
    size_t Pick() { return std::uniform_int_distribution<size_t>(0, handles.size() - 1)(rng); }

    std::vector<int> log;
    std::vector<Member*> members;
    std::vector<eng::RoutineHandle> handles;
    std::mt19937 rng{11};

private:
    eng::Scene& mScene;
    bool mTicks;
    eng::SceneObject* mObject;
};

// Defined down here because it calls into Script, which is only declared where Member is.
void Member::Step() {
    script->Roll(*this);
}

TEST(EveryFrameTest, ATickRunsExactlyWhereALoopingRoutineInItsPlaceWould) {
    eng::Time::Reset();
    eng::Scene loops, ticks;
    Script a(loops, false), b(ticks, true);
    for (int k = 0; k < 100; ++k) {
        a.Start();
        b.Start();
    }
    size_t calls = 0;
    for (int frame = 0; frame < 200; ++frame) {
        a.BetweenFrames(frame);
        b.BetweenFrames(frame);
        loops.Tick(0.05f);
        ticks.Tick(0.05f);
        // The log also holds the first steps of members started between frames, so those are
        // compared along with the tick.
        ASSERT_EQ(a.log, b.log) << "frame " << frame;
        calls += a.log.size();
        a.log.clear();
        b.log.clear();
    }
    EXPECT_GT(calls, 5000u);
    ASSERT_EQ(a.handles.size(), b.handles.size());
    size_t running = 0;
    for (size_t k = 0; k < a.handles.size(); ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(static_cast<bool>(a.handles[k]), static_cast<bool>(b.handles[k]));
        EXPECT_EQ(a.handles[k].IsRunning(), b.handles[k].IsRunning());
        running += a.handles[k].IsRunning();
    }
    // Equal handles would prove little if nearly all routines had ended, so some must still be
    // running.
    EXPECT_GT(running, 10u) << running;
    EXPECT_EQ(loops.routines().RunningCount(), ticks.routines().RunningCount());
}

// Routines waiting lengths of all kinds (more kinds than the scheduler keeps lanes for; scaled and
// unscaled, NaN, 0) while frame times and time scale change at random, some stopped and others
// started between frames, and the scaled clock once set back. After every frame: exactly the
// routines whose time had come, and that did not begin waiting in that frame, have woken, in start
// order.
class Sleeper : public eng::Component {
public:
    // What a routine notes down just before it waits. The test works out from this alone when the
    // routine should wake, without asking the scheduler.
    struct Nap {
        bool running = false;
        int64_t beganFrame = 0;
        double beganAt = 0;
        float seconds = 0;
        bool unscaled = false;
    };
    eng::Routine Naps(int id) {
        for (;;) {
            // Fetched again on each round and not used after the wait, because starting more
            // routines can move the elements of naps in memory.
            Nap& n = naps[static_cast<size_t>(id)];
            static constexpr float kLengths[] = {0.0f, 1.0f / 60, 0.05f, 0.1f, 0.25f, 0.3f,
                                                 0.5f, 0.7f,      1.0f,  1.4f, 2.0f};
            n.seconds =
                id % 50 == 7
                    ? NAN // never ends
                    : kLengths[std::uniform_int_distribution<size_t>(0, std::size(kLengths) - 1)(rng)];
            n.unscaled = std::uniform_int_distribution<int>(0, 3)(rng) == 0;
            n.beganFrame = eng::Time::frameCount;
            // Begin and end must be measured on the same clock, since the two drift apart as the
            // time scale changes.
            n.beganAt = n.unscaled ? eng::Time::unscaledTime : eng::Time::time;
            const eng::Wait wait(n.seconds, n.unscaled);
            co_await wait;
            woke.push_back(id);
        }
    }
    void Start() {
        // The entry has to be there first: the start runs the body at once, and the body writes to
        // it. New entries go at the end, so ids follow start order.
        naps.emplace_back().running = true;
        handles.push_back(StartRoutine(Naps(static_cast<int>(naps.size() - 1))));
    }
    std::vector<Nap> naps;
    std::vector<eng::RoutineHandle> handles;
    std::vector<int> woke;
    std::mt19937 rng{5};
};

TEST_F(RoutineTest, TimedRoutinesWakeInTheFirstFrameTheirTimeHasComeAndInStartOrder) {
    auto* s = obj->AddComponent<Sleeper>();
    for (int k = 0; k < 300; ++k) s->Start();
    std::mt19937 rng{9};
    static constexpr float kFrames[] = {1.0f / 60, 1.0f / 30, 0.05f, 0.013f};
    static constexpr float kScales[] = {1, 1, 0.5f, 2, 0};
    size_t woken = 0;
    for (int frame = 0; frame < 600; ++frame) {
        // Up to three routines a frame are replaced, which keeps the number running steady. A
        // victim may have been stopped before; stopping it again changes nothing.
        for (int k = std::uniform_int_distribution<int>(0, 3)(rng); k > 0; --k) {
            const size_t victim = std::uniform_int_distribution<size_t>(0, s->naps.size() - 1)(rng);
            s->StopRoutine(s->handles[victim]);
            s->naps[victim].running = false;
            s->Start();
        }
        eng::Time::timeScale = kScales[std::uniform_int_distribution<size_t>(0, std::size(kScales) - 1)(rng)];
        if (frame == 300) eng::Time::time -= 3.0; // set back: waits begun from now on wake earlier
        // Copied before the tick, because a routine that wakes notes its next wait over the old
        // one straight away.
        const std::vector<Sleeper::Nap> before = s->naps;
        s->woke.clear();
        Frames(1, kFrames[std::uniform_int_distribution<size_t>(0, std::size(kFrames) - 1)(rng)]);
        ASSERT_TRUE(std::is_sorted(s->woke.begin(), s->woke.end())) << "frame " << frame;
        std::vector<bool> wokeNow(before.size());
        for (int id : s->woke) wokeNow[static_cast<size_t>(id)] = true;
        for (size_t id = 0; id < before.size(); ++id) {
            const Sleeper::Nap& n = before[id];
            if (!n.running) continue;
            const double now = n.unscaled ? eng::Time::unscaledTime : eng::Time::time;
            // A wait of 0 s still lasts until a later frame, hence the frame test. A wait of 0.05
            // s begun at 1.00 is due once its clock reads 1.05, less 1e-9 for rounding. With NaN
            // the comparison is false, so such a routine is never due.
            const bool due = eng::Time::frameCount > n.beganFrame && n.beganAt + n.seconds - 1e-9 <= now;
            ASSERT_EQ(wokeNow[id], due) << "frame " << frame << " routine " << id << " waiting " << n.seconds
                                        << (n.unscaled ? " unscaled" : "");
        }
        woken += s->woke.size();
    }
    // Makes sure the random run really woke many routines and did not pass on waits that never
    // came due.
    EXPECT_GT(woken, 7000u);
}
