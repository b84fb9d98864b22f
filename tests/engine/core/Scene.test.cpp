/*
 * Checks a scene's behaviour by driving it frame by frame and comparing what its components did
 * with an expected order. Most tests build objects, clear the shared call log, call Tick, and
 * compare the strings that recording components and frame steps appended; others use components
 * that write to a log owned by the test. Small component subclasses switch, wake, create or query
 * other components from inside their own Update, so the walk over components is tested while it is
 * being changed. The last test runs two scenes side by side on one thread and checks that ticking
 * one leaves the other's clock, input and routines alone.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Scene.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Wait.hpp"
#include "engine/input/Input.hpp"

namespace {

// Shared by the recording components and the frame-step lambdas, so that callbacks and steps land
// in one sequence and their relative order can be compared. Tests clear it again just before the
// frame they check, which drops setup calls such as Awake.
std::vector<std::string> gCalls;

class Recorder : public eng::Component {
public:
    explicit Recorder(std::string name) : mName(std::move(name)) {}
    void Awake() override { gCalls.push_back(mName + ".Awake"); }
    void OnEnable() override { gCalls.push_back(mName + ".OnEnable"); }
    void Start() override { gCalls.push_back(mName + ".Start"); }
    void Update() override { gCalls.push_back(mName + ".Update"); }
    void LateUpdate() override { gCalls.push_back(mName + ".LateUpdate"); }
    void OnDisable() override { gCalls.push_back(mName + ".OnDisable"); }
    void OnDestroy() override { gCalls.push_back(mName + ".OnDestroy"); }
    std::string mName;
};

class SceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        // GoogleTest constructs the fixture, and with it the scene, before SetUp, so the clock is
        // reset with this test's scene already made. Clearing here also drops what an earlier test
        // left in the log.
        gCalls.clear();
        eng::Time::Reset();
    }
    eng::Scene scene;
};

TEST_F(SceneTest, LoadRunsEveryAwakeBeforeAnyStartAndFrameOrderHolds) {
    scene.BeginLoad();
    auto* a = scene.CreateObject("A");
    a->AddComponent<Recorder>("a");
    auto* b = scene.CreateObject("B", a);
    b->AddComponent<Recorder>("b");
    EXPECT_TRUE(gCalls.empty()) << "no creation step may run while the scene loads";
    // Ending the load wakes object by object, the parent before its child, and each component gets
    // OnEnable straight after its own Awake. Start is not part of it: that waits for the first
    // Tick.
    scene.EndLoad();
    EXPECT_EQ(gCalls, (std::vector<std::string>{"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable"}));
    gCalls.clear();
    // The frame goes phase by phase, not object by object: both Starts, then both Updates, then
    // both LateUpdates.
    scene.Tick(1.0f / 60);
    EXPECT_EQ(gCalls, (std::vector<std::string>{"a.Start", "b.Start", "a.Update", "b.Update", "a.LateUpdate",
                                                "b.LateUpdate"}));
}

// Steps of other folders (UI delivery, trigger contacts, drawing) run at their stage of the frame,
// and may come and go while the steps run.
TEST_F(SceneTest, RegisteredFrameStepsRunAtTheirStageAndMayRemoveThemselves) {
    auto* a = scene.CreateObject("A");
    a->AddComponent<Recorder>("a");
    // Only the addresses of these two are used, as owner keys by which RemoveFrameSteps finds the
    // steps to drop. Their values are never read.
    int once = 0, other = 0;
    // Registered first yet expected last: the stage decides when a step runs, and registration
    // order does not override it.
    scene.AddFrameStep(eng::FrameStage::Draw, &other, [] { gCalls.push_back("draw"); });
    scene.AddFrameStep(eng::FrameStage::Draw, &once, [] { gCalls.push_back("draw once"); });
    scene.AddFrameStep(eng::FrameStage::Contacts, &other, [&] {
        gCalls.push_back("contacts");
        // Destroyed in the first frame only; nulling the pointer keeps the second frame from
        // destroying the object again. The expected list puts a's OnDisable and OnDestroy after
        // this stage and before Draw.
        if (a) scene.Destroy(a);
        a = nullptr;
    });
    scene.AddFrameStep(eng::FrameStage::Input, &once, [&] {
        gCalls.push_back("input");
        // The lambda goes on to use its captures after removing itself, so the scene must keep a
        // running step alive until it returns. "draw once" has the same owner, so it goes before
        // it ever runs.
        scene.RemoveFrameSteps(&once); // its steps of every stage, the running one too
        // Added to the stage that is running now, so it still gets its turn this frame: "added
        // input" directly follows "input".
        scene.AddFrameStep(eng::FrameStage::Input, &other, [] { gCalls.push_back("added input"); });
    });
    gCalls.clear();
    scene.Tick(1.0f / 60);
    EXPECT_EQ(gCalls, (std::vector<std::string>{"input", "added input", "a.Start", "a.Update", "a.LateUpdate",
                                                "contacts", "a.OnDisable", "a.OnDestroy", "draw"}));
    gCalls.clear();
    scene.Tick(1.0f / 60);
    EXPECT_EQ(gCalls, (std::vector<std::string>{"added input", "contacts", "draw"}));
}

// A component that switches others on or off in its step.
class Switcher : public Recorder {
public:
    using Recorder::Recorder;
    void Update() override {
        Recorder::Update();
        if (target) target->SetEnabled(enable);
    }
    // With no target the switcher only logs. It logs before it switches, so its own Update appears
    // in the log whatever it does to others.
    eng::Component* target = nullptr;
    bool enable = false;
};

TEST_F(SceneTest, StepsRunInCreationOrderHoweverComponentsStartLeaveAndComeBack) {
    auto* a = scene.CreateObject("A");
    auto* ra = a->AddComponent<Recorder>("a");
    auto* b = scene.CreateObject("B");
    // The frames below start a and c first, then b while a is off, and then a returns. A list that
    // appended on each start or return would end up as c, b, a; the expected order is a, b, c.
    b->SetActive(false); // wakes late: starts after the others
    b->AddComponent<Recorder>("b");
    scene.CreateObject("C")->AddComponent<Recorder>("c");
    scene.Tick(1.0f / 60);
    b->SetActive(true);
    ra->SetEnabled(false);
    scene.Tick(1.0f / 60);
    ra->SetEnabled(true);
    gCalls.clear();
    scene.Tick(1.0f / 60);
    EXPECT_EQ(gCalls, (std::vector<std::string>{"a.Update", "b.Update", "c.Update", "a.LateUpdate",
                                                "b.LateUpdate", "c.LateUpdate"}));
}

TEST_F(SceneTest, AStepSwitchingOthersReachesThoseAheadOfItThisFrameAndThoseBehindNextFrame) {
    auto* first = scene.CreateObject("1")->AddComponent<Recorder>("first");
    auto* sw = scene.CreateObject("2")->AddComponent<Switcher>("switch");
    auto* last = scene.CreateObject("3")->AddComponent<Recorder>("last");
    scene.Tick(1.0f / 60);
    struct Case {
        eng::Component* target;
        bool enable, wasEnabled;
        std::vector<std::string> updates;
    };
    // The order of the rows matters: the last two expect last.Update, and it is the second row
    // that leaves that component switched on.
    const Case cases[] = {
        {last, false, true, {"first.Update", "switch.Update"}},                 // ahead, off: skipped now
        {last, true, false, {"first.Update", "switch.Update", "last.Update"}},  // ahead, on: runs now
        {first, true, false, {"switch.Update", "last.Update"}},                 // behind, on: next frame
        {first, false, true, {"first.Update", "switch.Update", "last.Update"}}, // behind, off: ran already
    };
    for (const Case& c : cases) {
        // Sets the target's state before the frame, so that the only change during the walk is the
        // one the switcher makes.
        c.target->SetEnabled(c.wasEnabled);
        sw->target = c.target;
        sw->enable = c.enable;
        gCalls.clear();
        scene.Tick(1.0f / 60);
        // Keeps the Update calls alone. The dot in the suffix matters: "first.LateUpdate" ends
        // with "Update" but not with ".Update".
        std::vector<std::string> updates;
        for (const std::string& call : gCalls)
            if (call.ends_with(".Update")) updates.push_back(call);
        EXPECT_EQ(updates, c.updates) << c.target->sceneObject().name() << (c.enable ? " on" : " off");
    }
}

// Steps in a crowd: logs its place and switches others on or off as its script for the frame says.
class Crowd : public eng::Component {
public:
    // One scripted change: target is an index into the crowd, which is also that component's place
    // in creation order.
    struct Switch {
        size_t target;
        bool on;
    };
    void Update() override {
        // Logged before any switching, so a component that switches itself off still counts as
        // stepped this frame.
        log->push_back(place);
        for (const Switch& s : (*script)[place]) (*crowd)[s.target]->SetEnabled(s.on);
    }
    // Update follows the three pointers below without a null check, so the test must set them
    // before the first Tick. The place indexes both the script and the crowd.
    size_t place = 0;
    std::vector<size_t>* log = nullptr;
    const std::vector<std::vector<Switch>>* script = nullptr;
    const std::vector<Crowd*>* crowd = nullptr;
};

// However many take part (a few, or more than the walk's list has room for, and back), and whoever
// switches whom between frames or during the walk, the steps are those a walk in creation order
// finds switched on when it gets there.
TEST_F(SceneTest, ACrowdSwitchingItselfStepsAsAWalkInCreationOrderWould) {
    constexpr size_t kCount = 600;
    std::vector<Crowd*> crowd;
    std::vector<size_t> log;
    // Sized once for the whole crowd, because every component holds a pointer to it and indexes it
    // by place. The inner lists are still empty in the first Tick, so nobody switches anybody
    // while all of them start.
    std::vector<std::vector<Crowd::Switch>> script(kCount);
    for (size_t i = 0; i < kCount; ++i) {
        Crowd* c = scene.CreateObject("c" + std::to_string(i))->AddComponent<Crowd>();
        c->place = i;
        c->log = &log;
        c->script = &script;
        c->crowd = &crowd;
        crowd.push_back(c);
    }
    scene.Tick(1.0f / 60); // every one starts
    // The test's own model of who is switched on. It is set anew for each component at the start
    // of a frame and then changed by the simulated walk.
    std::vector<bool> on(kCount, true);
    uint64_t seed = 12345;
    // A generator with a fixed seed, so each run makes the same switches and a failing frame can
    // be repeated. The multiplication wraps, which is well defined for unsigned types. The low
    // bits of such a generator repeat quickly, so the shift discards them; the result lies in 0 to
    // n - 1, and n must not be zero.
    auto next = [&seed](uint64_t n) {
        seed = seed * 6364136223846793005ull + 1442695040888963407ull;
        return (seed >> 33) % n;
    };
    // Twenty frames for each setting: about 60 of the 600 take part in frames 0 to 19, about 540
    // in frames 20 to 39, and about 60 again in frames 40 to 59.
    for (int frame = 0; frame < 60; ++frame) {
        // Few take part, then most (by the bits), then few again.
        const uint64_t percentOn = frame / 20 == 1 ? 90 : 10;
        for (size_t i = 0; i < kCount; ++i) {
            on[i] = next(100) < percentOn;
            crowd[i]->SetEnabled(on[i]);
            script[i].clear();
            // Zero, one or two switches per component. Braces evaluate their elements from left to
            // right, so the target is drawn before the state with every compiler, which keeps the
            // sequence the same.
            for (uint64_t k = next(3); k > 0; --k) script[i].push_back({next(kCount), next(100) < percentOn});
        }
        // The simple walk the scene is compared with. Each switch takes effect at once: if 5 turns
        // on 9, the loop still reaches 9 and adds it; if 5 turns on 3, the loop has passed it and
        // 3 is left out this frame.
        std::vector<size_t> expected;
        for (size_t i = 0; i < kCount; ++i) {
            if (!on[i]) continue;
            expected.push_back(i);
            for (const Crowd::Switch& s : script[i]) on[s.target] = s.on;
        }
        log.clear();
        scene.Tick(1.0f / 60);
        ASSERT_EQ(log, expected) << "frame " << frame;
    }
}

// Logs its steps; told to, makes many components from its Update or LateUpdate, as a pool that runs
// short mid-battle does, so that the scene's tables grow while the walk runs.
class Maker : public eng::Component {
public:
    void Update() override { Step(false); }
    void LateUpdate() override { Step(true); }
    // Null in the components made during the walk: they take part in later walks but log nothing
    // and make nothing, so the expected log stays the same however many there are.
    std::vector<std::string>* log = nullptr;
    int make = 0;
    bool makeInLate = false;

private:
    void Step(bool late) {
        if (!log) return;
        log->push_back(sceneObject().name() + (late ? ".LateUpdate" : ".Update"));
        if (late != makeInLate) return;
        // Counts down to zero, so the batch is made once. The loop keeps using this object after
        // each creation, so a component must stay at its address while the scene's tables grow.
        for (; make > 0; --make) scene().CreateObject("made")->AddComponent<Maker>();
    }
};

TEST_F(SceneTest, ComponentsMadeDuringAWalkLeaveTheRestOfTheWalkWhole) {
    for (const bool late : {false, true}) {
        SCOPED_TRACE(late ? "made in LateUpdate" : "made in Update");
        // A fresh scene for each pass, so the thousands made in the first pass are not there in
        // the second.
        eng::Scene world;
        std::vector<std::string> log;
        std::vector<Maker*> makers;
        for (int i = 0; i < 8; ++i) {
            makers.push_back(world.CreateObject("m" + std::to_string(i))->AddComponent<Maker>());
            makers.back()->log = &log;
        }
        world.Tick(1.0f / 60); // every one starts
        world.Tick(1.0f / 60); // and the walks know who takes part
        makers[0]->make = 3000;
        makers[0]->makeInLate = late;
        log.clear();
        world.Tick(1.0f / 60);
        // Sixteen entries, m0 to m7 for Update and then m0 to m7 again for LateUpdate. A maker
        // skipped or stepped twice after the tables grow would change the list.
        std::vector<std::string> expected;
        for (const char* step : {".Update", ".LateUpdate"})
            for (int i = 0; i < 8; ++i) expected.push_back("m" + std::to_string(i) + step);
        EXPECT_EQ(log, expected);
        log.clear();
        world.Tick(1.0f / 60);
        EXPECT_EQ(log, expected) << "the frame after";
    }
}

// Asks, from its own Update, whether the walk is still to reach others; may add a component too.
class Asker : public Recorder {
public:
    using Recorder::Recorder;
    void Update() override {
        Recorder::Update();
        for (eng::Component* c : ask)
            gCalls.push_back(c->sceneObject().name() + (scene().UpdateWalkAhead(*c) ? " ahead" : " passed"));
        if (add) {
            // Added to the asker's own object in the middle of the walk. It wakes at once but has
            // not started, so the expected answer is "passed" although it was created after the
            // component now running.
            added = sceneObject().AddComponent<Recorder>("added");
            gCalls.push_back(std::string("added ") + (scene().UpdateWalkAhead(*added) ? "ahead" : "passed"));
            // Cleared so that the next frame does not add a second one.
            add = false;
        }
    }
    std::vector<eng::Component*> ask;
    bool add = false;
    eng::Component* added = nullptr;
};

// What a manager stepping many components' work after the walk relies on: the answer matches
// whether the walk calls the component's Update this frame.
TEST_F(SceneTest, TheUpdateWalkIsAheadOfAComponentExactlyWhenItIsStillToStepIt) {
    auto* first = scene.CreateObject("first")->AddComponent<Recorder>("first");
    auto* asker = scene.CreateObject("asker")->AddComponent<Asker>("asker");
    auto* last = scene.CreateObject("last")->AddComponent<Recorder>("last");
    auto* off = scene.CreateObject("off")->AddComponent<Recorder>("off");
    scene.Tick(1.0f / 60);
    off->SetEnabled(false);
    // Covers each position seen from the asker: behind it, itself, ahead of it, and ahead but
    // switched off. The asker's own Update is already running, so it counts as passed.
    asker->ask = {first, asker, last, off};
    asker->add = true;
    int owner = 0;
    auto askAll = [&](const char* stage) {
        for (eng::Component* c : {first, last, off})
            gCalls.push_back(std::string(stage) + " " + c->sceneObject().name() +
                             (scene.UpdateWalkAhead(*c) ? " ahead" : " passed"));
    };
    // One step before the Update walk and one after it. At Input a component that is on is still
    // ahead, while one that is off reads as passed because the walk will not call it; at Updated
    // all three read as passed.
    scene.AddFrameStep(eng::FrameStage::Input, &owner, [&] { askAll("input"); });
    scene.AddFrameStep(eng::FrameStage::Updated, &owner, [&] { askAll("updated"); });
    gCalls.clear();
    scene.Tick(1.0f / 60);
    // Leaves out LateUpdate and the waking of the added component, but not Start, so a Start of
    // that component in this same frame would fail the comparison.
    std::vector<std::string> seen;
    for (const std::string& call : gCalls)
        if (!call.ends_with("LateUpdate") && !call.ends_with(".Awake") && !call.ends_with(".OnEnable"))
            seen.push_back(call);
    EXPECT_EQ(seen, (std::vector<std::string>{"input first ahead", "input last ahead", "input off passed",
                                              "first.Update", "asker.Update", "first passed", "asker passed",
                                              "last ahead", "off passed", "added passed", "last.Update",
                                              "updated first passed", "updated last passed",
                                              "updated off passed"}));
    ASSERT_NE(asker->added, nullptr);
    gCalls.clear();
    scene.Tick(1.0f / 60);
    EXPECT_NE(std::find(gCalls.begin(), gCalls.end(), "added.Update"), gCalls.end())
        << "steps from the next frame";
    scene.RemoveFrameSteps(&owner);
    EXPECT_FALSE(scene.UpdateWalkAhead(*first)) << "between frames the walk has passed";
}

// A component that rests while its Update has nothing to do, and the one that wakes it.
class Sleeper : public Recorder {
public:
    using Recorder::Recorder;
    void Update() override {
        Recorder::Update();
        // Going to sleep at the end of each step means one wake brings one Update, after which the
        // component rests again.
        SleepUpdate();
    }
    void Wake() { WakeUpdate(); }
};
class Waker : public Recorder {
public:
    using Recorder::Recorder;
    void Update() override {
        Recorder::Update();
        if (target) target->Wake();
    }
    Sleeper* target = nullptr;
};

TEST_F(SceneTest, ASleepingStepIsWokenInItsPlaceAsIfItHadNeverSlept) {
    auto* ahead = scene.CreateObject("1")->AddComponent<Waker>("ahead");
    auto* sleeper = scene.CreateObject("2")->AddComponent<Sleeper>("sleeper");
    auto* behind = scene.CreateObject("3")->AddComponent<Waker>("behind");
    // Each call runs one whole frame, so the sequence of expectations below is also the sequence
    // of frames, and none can be moved or dropped without shifting the rest.
    auto updates = [&] {
        gCalls.clear();
        scene.Tick(1.0f / 60);
        std::vector<std::string> u;
        for (const std::string& call : gCalls)
            if (call.ends_with(".Update")) u.push_back(call);
        return u;
    };
    const std::vector<std::string> all{"ahead.Update", "sleeper.Update", "behind.Update"};
    const std::vector<std::string> rest{"ahead.Update", "behind.Update"};
    EXPECT_EQ(updates(), all) << "awake until its first step";
    EXPECT_EQ(updates(), rest) << "asleep: not called";
    ahead->target = sleeper; // wakes it on the way: steps this frame
    EXPECT_EQ(updates(), all);
    ahead->target = nullptr;
    behind->target = sleeper; // wakes it once it has been passed: steps next frame
    EXPECT_EQ(updates(), rest);
    // Cleared so that the wake from the previous frame is the only one: the sleeper steps once and
    // is asleep again in the frame after.
    behind->target = nullptr;
    EXPECT_EQ(updates(), all);
    EXPECT_EQ(updates(), rest);
    // Switched off and on it stays asleep; woken while off, it steps once back.
    sleeper->sceneObject().SetActive(false);
    sleeper->sceneObject().SetActive(true);
    EXPECT_EQ(updates(), rest);
    sleeper->sceneObject().SetActive(false);
    // A wake given while the object is off is not lost: the next frame still leaves the sleeper
    // out, and it steps once the object is active again.
    sleeper->Wake();
    EXPECT_EQ(updates(), rest);
    sleeper->sceneObject().SetActive(true);
    EXPECT_EQ(updates(), all);
}

TEST_F(SceneTest, ComponentsSwitchedOffBeforeTheirStartStartInWakingOrderOnceBack) {
    auto* x = scene.CreateObject("X");
    x->AddComponent<Recorder>("x");
    x->SetActive(false); // woke, then off before its start
    scene.Tick(1.0f / 60);
    auto* y = scene.CreateObject("Y");
    y->AddComponent<Recorder>("y");
    y->SetActive(false);
    scene.Tick(1.0f / 60);
    // Switched back on in the reverse of their waking order, so starting by order of return would
    // put y first and fail.
    y->SetActive(true);
    x->SetActive(true);
    gCalls.clear();
    scene.Tick(1.0f / 60);
    ASSERT_GE(gCalls.size(), 2u);
    EXPECT_EQ(gCalls[0], "x.Start") << "x woke first, though it came back last";
    EXPECT_EQ(gCalls[1], "y.Start");
}

// Parking and unparking pooled objects leaves holes behind; every way of looking at the children
// still sees them in order, without holes.
TEST_F(SceneTest, ChildrenKeepTheirOrderWhileOthersComeAndGo) {
    auto* arena = scene.CreateObject("Arena");
    auto* pool = scene.CreateObject("Pool");
    std::vector<eng::SceneObject*> kids;
    for (int i = 0; i < 40; ++i) kids.push_back(scene.CreateObject("k" + std::to_string(i), arena));
    // Placed on the last child, so the search for a component further down has to get past the
    // holes left by the parked ones.
    kids[39]->AddComponent<Recorder>("deep");
    for (int i = 0; i < 40; i += 2) kids[static_cast<size_t>(i)]->SetParent(pool); // parked
    kids[1]->SetAsLastSibling();
    kids[0]->SetParent(arena); // back out of the pool, at the end
    std::vector<std::string> names;
    for (eng::SceneObject* c : arena->children()) names.push_back(c->name());
    // Of the 40 children, the 20 even ones were parked, k1 moved to the end and k0 came back after
    // it. That leaves k3 to k39 (19 names), then k1 and k0: 21 in the arena and 19 in the pool.
    std::vector<std::string> expected;
    for (int i = 3; i < 40; i += 2) expected.push_back("k" + std::to_string(i));
    expected.push_back("k1");
    expected.push_back("k0");
    EXPECT_EQ(names, expected);
    ASSERT_EQ(arena->childCount(), expected.size());
    // Index and child must agree both ways, even before the end of a frame has closed the holes.
    for (size_t i = 0; i < arena->childCount(); ++i) EXPECT_EQ(arena->child(i)->siblingIndex(), i);
    EXPECT_EQ(arena->Find("k0"), kids[0]);
    EXPECT_EQ(arena->Find("k2"), nullptr);
    EXPECT_NE(arena->GetComponentInChildren<Recorder>(), nullptr);
    EXPECT_EQ(pool->childCount(), 19u);
    scene.Tick(1.0f / 60); // the frame's end closes the holes
    EXPECT_EQ(arena->childCount(), expected.size());
    EXPECT_EQ(arena->child(0)->name(), "k3");
}

TEST_F(SceneTest, ComponentAddedDuringPlayAwakesAtOnceAndStartsNextFrame) {
    auto* a = scene.CreateObject("A");
    a->AddComponent<Recorder>("a");
    // Outside BeginLoad and EndLoad, AddComponent itself runs Awake and OnEnable before it
    // returns; only Start waits for the Tick.
    EXPECT_EQ(gCalls, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
    gCalls.clear();
    scene.Tick(0.016f);
    EXPECT_EQ(gCalls.front(), "a.Start");
}

TEST_F(SceneTest, InactiveObjectAwakesOnFirstActivationOnly) {
    auto* holder = scene.CreateObject("Holder");
    holder->SetActive(false);
    auto* child = scene.CreateObject("Child", holder);
    child->AddComponent<Recorder>("c");
    // The child is active in itself, but its parent is not, so its component is not even woken.
    EXPECT_TRUE(gCalls.empty());
    EXPECT_FALSE(child->activeInHierarchy());
    holder->SetActive(true);
    EXPECT_EQ(gCalls, (std::vector<std::string>{"c.Awake", "c.OnEnable"}));
    gCalls.clear();
    // A second round trip gives only OnDisable and OnEnable: Awake runs once in a component's
    // life.
    holder->SetActive(false);
    holder->SetActive(true);
    EXPECT_EQ(gCalls, (std::vector<std::string>{"c.OnDisable", "c.OnEnable"}));
}

TEST_F(SceneTest, DestroyIsDeferredToTheEndOfTheFrameAndTakesChildren) {
    auto* a = scene.CreateObject("A");
    auto* rec = a->AddComponent<Recorder>("a");
    auto* child = scene.CreateObject("Child", a);
    child->AddComponent<Recorder>("child");
    scene.Tick(0.016f);
    // The raw pointers must not be followed once the objects are destroyed, so the checks after
    // the Tick go through these references, which then read as empty.
    eng::Ref<eng::SceneObject> refA(a), refChild(child);
    eng::Ref<Recorder> refRec(rec);
    gCalls.clear();
    scene.Destroy(a);
    EXPECT_TRUE(refA) << "destruction waits for the end of the frame";
    scene.Tick(0.016f);
    EXPECT_FALSE(refA);
    EXPECT_FALSE(refChild);
    EXPECT_FALSE(refRec);
    // The frame still ran its updates before the destruction step.
    EXPECT_EQ(gCalls[0], "a.Update");
    EXPECT_NE(std::find(gCalls.begin(), gCalls.end(), "child.OnDestroy"), gCalls.end());
    // Only a was passed to Destroy, so a count of zero shows that the child went with it.
    EXPECT_EQ(scene.objectCount(), 0u);
}

TEST_F(SceneTest, DelayedDestroyWaitsForEngineTime) {
    auto* a = scene.CreateObject("A");
    eng::Ref<eng::SceneObject> ref(a);
    scene.Destroy(a, 5.0f);
    // 290 frames are about 4.83 s, short of the 5 s delay, and the 20 after them bring it to about
    // 5.17 s. The ten frames of margin on each side keep the rounding of 1/60 from deciding the
    // result.
    for (int i = 0; i < 290; ++i) scene.Tick(1.0f / 60);
    EXPECT_TRUE(ref);
    for (int i = 0; i < 20; ++i) scene.Tick(1.0f / 60);
    EXPECT_FALSE(ref);
}

TEST_F(SceneTest, RefReadsEmptyAfterDestroyEvenWhenTheSlotIsReused) {
    auto* a = scene.CreateObject("A");
    eng::Ref<eng::SceneObject> ref(a);
    eng::ObjectId oldId = a->id();
    scene.Destroy(a);
    scene.Tick(0.016f);
    // Make objects until one lands in the freed slot.
    eng::SceneObject* reuse = nullptr;
    // The freed slot need not be the first one handed out again, so several objects may be needed.
    // The assertion after the loop stops the test if none landed there, since the checks would
    // then prove nothing.
    for (int i = 0; i < 64 && !reuse; ++i) {
        auto* o = scene.CreateObject("B");
        if (o->id().index == oldId.index) reuse = o;
    }
    ASSERT_NE(reuse, nullptr);
    // The index is the same again, so the generation is what tells the old object from the new one
    // and keeps the old reference empty.
    EXPECT_NE(reuse->id().generation, oldId.generation);
    EXPECT_FALSE(ref);
    EXPECT_EQ(ref.Get(), nullptr);
}

TEST_F(SceneTest, ReparentingKeepsWorldPositionAndActivityFollowsParent) {
    auto* p = scene.CreateObject("P");
    p->transform().SetLocalPosition({10, 0, 0});
    p->transform().SetLocalScale({2, 2, 1});
    auto* c = scene.CreateObject("C");
    c->transform().SetPosition({12, 4, 0});
    // The world position stays and the local one is worked out from the parent: (12 - 10) / 2 = 1
    // for x and (4 - 0) / 2 = 2 for y.
    c->SetParent(p);
    EXPECT_NEAR(c->transform().localPosition().x, 1.0f, 1e-5);
    EXPECT_NEAR(c->transform().localPosition().y, 2.0f, 1e-5);
    EXPECT_NEAR(c->transform().position().x, 12.0f, 1e-5);
    p->SetActive(false);
    EXPECT_TRUE(c->activeSelf());
    EXPECT_FALSE(c->activeInHierarchy());
    // The child's own flag stayed true throughout, so leaving the inactive parent is enough to
    // make it active again.
    c->SetParent(nullptr);
    EXPECT_TRUE(c->activeInHierarchy());
}

TEST(TransformTest, RotationComposesThroughParents) {
    eng::Scene scene;
    auto* p = scene.CreateObject("P");
    p->transform().SetLocalRotation(eng::Quat::EulerZ(90));
    auto* c = scene.CreateObject("C", p);
    c->transform().SetLocalPosition({1, 0, 0});
    // A quarter turn about z carries the child's local (1, 0, 0) to (0, 1, 0) in the world.
    eng::Vec3 w = c->transform().position();
    EXPECT_NEAR(w.x, 0.0f, 1e-5);
    EXPECT_NEAR(w.y, 1.0f, 1e-5);
    EXPECT_NEAR(c->transform().eulerAngles().z, 90.0f, 1e-3);
    // Sets the world angle, so the local one becomes 30 - 90 = -60 degrees, which reads back as
    // 300.
    c->transform().SetRotation(eng::Quat::EulerZ(30));
    EXPECT_NEAR(c->transform().localEulerAngles().z, 300.0f, 1e-3);
}

} // namespace

namespace {

class Ticker : public eng::Component {
public:
    void Update() override {
        ++updates;
        // Input is asked without naming a scene, so the answer belongs to the scene being ticked.
        // The test uses this to see whose touch each component notices.
        if (eng::Input::touchCount() > 0) ++touchesSeen;
    }
    eng::Routine AfterOneSecond() {
        co_await eng::Wait(1.0f);
        done = true;
    }
    int updates = 0, touchesSeen = 0;
    bool done = false;
};

// A hangar preview beside a battle: each scene has its own clock, input and routines, and ticking
// one never moves the other.
TEST(SceneWorldTest, TwoScenesOnOneThreadKeepTheirOwnClockInputAndRoutines) {
    eng::Scene a;
    Ticker* ta = a.CreateObject("A")->AddComponent<Ticker>();
    eng::Time::timeScale = 0.5f; // a's, as a is current
    eng::Scene b;
    Ticker* tb = b.CreateObject("B")->AddComponent<Ticker>();
    EXPECT_EQ(eng::Time::timeScale, 1.0f) << "b starts with a clock of its own";
    ta->StartRoutine(ta->AfterOneSecond()); // on a's clock, though b is current
    tb->StartRoutine(tb->AfterOneSecond());

    // Seven frames at half speed bring a to 7 * 0.125 = 0.875 s, just short of its routine's one
    // second. These steps are exact in binary, so the clock can be compared without a tolerance.
    for (int i = 0; i < 7; ++i) a.Tick(0.25f);
    eng::Input::TouchDown(0, {10, 10}); // a is current: a's touch
    // Ticking b makes it the current scene, so the static Time and Input calls below answer for b
    // until a is ticked again.
    b.Tick(0.25f);
    EXPECT_EQ(eng::Time::frameCount, 1);
    EXPECT_EQ(eng::Input::touchCount(), 0);
    a.Tick(0.25f);
    EXPECT_EQ(eng::Time::frameCount, 8);
    EXPECT_DOUBLE_EQ(eng::Time::time, 1.0); // at half speed
    EXPECT_EQ(eng::Input::touchCount(), 1);

    EXPECT_EQ(ta->updates, 8);
    EXPECT_EQ(tb->updates, 1);
    // The touch came after a's seventh frame, so only the eighth Update saw it.
    EXPECT_EQ(ta->touchesSeen, 1);
    EXPECT_EQ(tb->touchesSeen, 0);
    EXPECT_TRUE(ta->done) << "1 s of a's scaled time has passed";
    EXPECT_FALSE(tb->done) << "b has seen only 0.25 s";
    EXPECT_DOUBLE_EQ(b.clock().time, 0.25);
    // Three more frames bring b to 4 * 0.25 = 1 s at full speed, enough for its routine. Now b is
    // current, so a's frame count is read through its own clock, and it is still 8.
    for (int i = 0; i < 3; ++i) b.Tick(0.25f);
    EXPECT_TRUE(tb->done);
    EXPECT_EQ(a.clock().frameCount, 8);
}

} // namespace
