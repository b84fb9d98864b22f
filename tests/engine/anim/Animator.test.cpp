/*
 * Checks a state machine that plays one clip per state and changes state on bools, triggers or the
 * end of a clip. A step tests the transitions first and then moves the clip of the current state,
 * so a new state already uses the step that entered it. End events call back into the test, where
 * they count or write a parameter that a later step acts on. The later tests cover exit times,
 * resting, misspelt names and reading parameters by index.
 */
#include "engine/anim/Animator.hpp"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Time.hpp"

namespace eng {
namespace {

// The machine an aircraft template builds: flying, a hit flash that ends by clearing its own bool,
// a destruction that ends with a call back into the game, and a restart.
struct AircraftAnimator : testing::Test {
    Scene scene;
    SceneObject* object = nullptr;
    Animator* animator = nullptr;
    int fly = 0, hit = 0, destroy = 0;
    int hitEnds = 0, destroyEnds = 0;

    void SetUp() override {
        // Time is static, and one test below leaves timeScale at 0 behind it.
        Time::Reset();
        object = scene.CreateObject("Aircraft");
        animator = object->AddComponent<Animator>();
        animator->AddBool("DoHitAni");
        animator->AddTrigger("DoDestroy");
        animator->AddTrigger("ReStart");
        // The first state added is the one the machine starts in and returns to when enabled.
        fly = animator->AddState("Fly", AnimationClip(1.0f, true));
        AnimationClip hitClip(0.3f, false);
        hitClip.OnEnd([this] {
            ++hitEnds;
            animator->SetBool("DoHitAni", false); // the game's DoEndHitAni
        });
        hit = animator->AddState("Hit", std::move(hitClip));
        AnimationClip destroyClip(0.5f, false);
        destroyClip.OnEnd([this] { ++destroyEnds; }); // Dead_To_ReStart
        destroy = animator->AddState("Destroy", std::move(destroyClip));

        animator->AddTransition(fly, hit).WhenBool("DoHitAni", true);
        animator->AddTransition(hit, fly).WhenBool("DoHitAni", false);
        // Reaches Destroy from Fly and Hit alike, but does not enter it again from itself.
        animator->AddAnyStateTransition(destroy).WhenTrigger("DoDestroy");
        animator->AddTransition(destroy, fly).WhenTrigger("ReStart");
    }
};

TEST_F(AircraftAnimator, ABoolMovesItThereAndBack) {
    EXPECT_TRUE(animator->IsInState("Fly"));
    animator->Step(0.1f);
    EXPECT_TRUE(animator->IsInState("Fly"));
    animator->SetBool("DoHitAni", true);
    animator->Step(0.1f);
    EXPECT_TRUE(animator->IsInState("Hit"));
    animator->Step(0.1f);
    EXPECT_EQ(hitEnds, 0);
    // The step that entered Hit counts too: 0.1 + 0.1 + 0.15 = 0.35 s passes the 0.3 s clip. Its
    // end event clears the bool, and the next step goes back to Fly.
    animator->Step(0.15f);
    EXPECT_EQ(hitEnds, 1);
    EXPECT_FALSE(animator->GetBool("DoHitAni"));
    animator->Step(0.1f);
    EXPECT_TRUE(animator->IsInState("Fly"));
    animator->Step(0.1f);
    EXPECT_EQ(hitEnds, 1);
}

TEST_F(AircraftAnimator, ATriggerFiresOnceAndIsConsumed) {
    animator->SetTrigger("DoDestroy");
    EXPECT_TRUE(animator->GetTrigger("DoDestroy"));
    animator->Step(0.1f);
    EXPECT_TRUE(animator->IsInState("Destroy"));
    EXPECT_FALSE(animator->GetTrigger("DoDestroy")) << "consumed by the transition";
    for (int i = 0; i < 20; ++i) animator->Step(0.1f);
    EXPECT_TRUE(animator->IsInState("Destroy")) << "no restart of the state from any state";
    EXPECT_EQ(destroyEnds, 1) << "the end event fires once, however long the state lasts";

    animator->SetTrigger("DoDestroy"); // while destroyed: kept for later, as nothing uses it here
    animator->SetTrigger("ReStart");
    animator->Step(0.1f);
    EXPECT_TRUE(animator->IsInState("Fly"));
    EXPECT_TRUE(animator->GetTrigger("DoDestroy"));
    // A trigger that no transition has used stays set. From Fly it would fire at the next step, so
    // it is cleared first.
    animator->ResetTrigger("DoDestroy");
    animator->Step(0.1f);
    EXPECT_TRUE(animator->IsInState("Fly"));
}

TEST_F(AircraftAnimator, AnyStateInterruptsAHitAndTheHitEndNeverFires) {
    animator->SetBool("DoHitAni", true);
    animator->Step(0.1f);
    animator->SetTrigger("DoDestroy");
    // The transition comes before the clip moves, so the whole second goes to Destroy. Otherwise
    // Hit would pass its 0.3 s and count an end.
    animator->Step(1.0f);
    EXPECT_TRUE(animator->IsInState("Destroy"));
    EXPECT_EQ(hitEnds, 0);
    EXPECT_EQ(destroyEnds, 1) << "a long step runs the new state's clip to its end";
}

TEST_F(AircraftAnimator, RunsOnTheEngineClockAndRestartsWhenEnabled) {
    animator->SetTrigger("DoDestroy");
    scene.Tick(0.1f);
    EXPECT_TRUE(animator->IsInState("Destroy"));
    // Destroy has had 0.1 s by now. Ten ticks of scaled time add nothing; five unscaled ones add
    // 0.5 s and so pass the clip's 0.5 s.
    Time::timeScale = 0;
    for (int i = 0; i < 10; ++i) scene.Tick(0.1f);
    EXPECT_EQ(destroyEnds, 0) << "scaled time stands still";
    animator->updateMode = AnimationUpdateMode::Unscaled;
    for (int i = 0; i < 5; ++i) scene.Tick(0.1f);
    EXPECT_EQ(destroyEnds, 1);

    object->SetActive(false);
    object->SetActive(true);
    EXPECT_TRUE(animator->IsInState("Fly")) << "enabling enters the default state";
    EXPECT_TRUE(animator->Play("Hit"));
    EXPECT_TRUE(animator->IsInState("Hit"));
    EXPECT_FALSE(animator->Play("NoSuchState"));
}

TEST(AnimatorExitTime, WaitsForTheClipToFinish) {
    Scene scene;
    auto* animator = scene.CreateObject("Banner")->AddComponent<Animator>();
    const int show = animator->AddState("KilledAni", AnimationClip(1.0f, false));
    const int idle = animator->AddState("Idle", AnimationClip(1.0f, true));
    const int blink = animator->AddState("Blink", AnimationClip(0.5f, true));
    animator->AddTransition(show, idle).HasExitTime();
    animator->AddTransition(idle, blink).HasExitTime();
    animator->Step(0.6f);
    animator->Step(0.3f);
    EXPECT_TRUE(animator->IsInState("KilledAni"));
    animator->Step(0.2f);
    // A step of zero moves no clip but still tests the transitions: KilledAni stands past its 1 s
    // after 0.6 + 0.3 + 0.2 and gives way to Idle.
    animator->Step(0.0f);
    EXPECT_TRUE(animator->IsInState("Idle"));
    animator->Step(0.5f);
    animator->Step(0.0f);
    EXPECT_TRUE(animator->IsInState("Idle")) << "a loop leaves only after its first pass";
    animator->Step(0.6f);
    animator->Step(0.0f);
    EXPECT_TRUE(animator->IsInState("Blink"));
}

// A target's machine: a hit flash that ends by itself, then rest. Resting costs the frame nothing,
// and a parameter set by an earlier step of the frame is still seen in that same frame.
TEST(AnimatorAtRest, WakesOnAParameterInTheFrameItIsSet) {
    Time::Reset();
    Scene scene;
    struct Hitter : Component {
        Animator* target = nullptr;
        void Update() override {
            if (target) target->SetBool("DoHitAni", true);
            target = nullptr;
        }
    };
    auto* hitter = scene.CreateObject("Shot")->AddComponent<Hitter>();
    auto* animator = scene.CreateObject("Target")->AddComponent<Animator>();
    animator->AddBool("DoHitAni");
    int poses = 0;
    // Counts the poses. At 60 ticks a second the 0.02 s clip is over at the second tick, so ten
    // ticks are enough to reach rest.
    const int idle = animator->AddState("Idle", AnimationClip(0.02f, false, [&](float) { ++poses; }));
    AnimationClip hitClip(0.1f, false);
    // Must happen before Hit gives way to Idle: a bool still set there would send it straight back
    // to Hit.
    hitClip.OnEnd([&] { animator->SetBool("DoHitAni", false); });
    const int hit = animator->AddState("Hit", std::move(hitClip));
    animator->AddTransition(idle, hit).WhenBool("DoHitAni", true);
    animator->AddTransition(hit, idle).HasExitTime();
    for (int i = 0; i < 10; ++i) scene.Tick(1.0f / 60);
    const int rested = poses;
    for (int i = 0; i < 10; ++i) scene.Tick(1.0f / 60);
    EXPECT_EQ(poses, rested) << "at rest";
    hitter->target = animator;
    scene.Tick(1.0f / 60);
    EXPECT_TRUE(animator->IsInState("Hit")) << "woken in the frame the bool was set";
    for (int i = 0; i < 12; ++i) scene.Tick(1.0f / 60);
    EXPECT_TRUE(animator->IsInState("Idle")) << "the hit ended by exit time";
    EXPECT_FALSE(animator->GetBool("DoHitAni"));
}

TEST(AnimatorBadNames, AMisspeltNameIsReportedOnceAndNeverFires) {
    Scene scene;
    int warnings = 0;
    // The sink counts into a local variable, so it has to be taken out again before the test ends.
    Log::SetSink([&](LogLevel level, std::string_view) { warnings += level == LogLevel::Warning; });
    auto* animator = scene.CreateObject("Button")->AddComponent<Animator>();
    animator->AddBool("Pressed");
    const int up = animator->AddState("Up", AnimationClip(0.1f, true));
    const int down = animator->AddState("Down", AnimationClip(0.1f, true));
    // The parameter is Pressed; this name has one s less. It is used here and ten times in the
    // loop, yet one warning is expected in all.
    animator->AddTransition(up, down).WhenBool("Presed", true);
    for (int i = 0; i < 10; ++i) {
        animator->SetBool("Presed", true);
        animator->SetBool("Pressed", true);
        animator->Step(0.1f);
    }
    Log::SetSink(nullptr);
    EXPECT_TRUE(animator->IsInState("Up"));
    EXPECT_EQ(warnings, 1);
}

// BoolAt reads the copy of the values that the animator keeps for its first parameters: the copy
// must follow every kind of write, and past it BoolAt reads the list itself.
TEST(AnimatorBoolAt, AgreesWithTheNamedReadsThroughEveryKindOfWrite) {
    Scene scene;
    auto* animator = scene.CreateObject("Many")->AddComponent<Animator>();
    constexpr int kCount = 70; // more than the animator keeps twice
    // Every third parameter is a trigger, such as t2, t5 and t68, and the others are bools. The
    // number in the name is also the index BoolAt takes, as the parameters are added in this
    // order.
    auto nameOf = [](int i) { return (i % 3 == 2 ? "t" : "b") + std::to_string(i); };
    for (int i = 0; i < kCount; ++i) {
        if (i % 3 == 2)
            animator->AddTrigger(nameOf(i));
        else
            animator->AddBool(nameOf(i), i % 4 == 1);
    }
    const int a = animator->AddState("A", AnimationClip(1.0f, true));
    const int b = animator->AddState("B", AnimationClip(1.0f, true));
    // One trigger near the end of the list and one near its start, so that using one up is checked
    // at both places.
    animator->AddTransition(a, b).WhenTrigger("t68");
    animator->AddTransition(b, a).WhenTrigger("t2");
    auto agree = [&](const char* when) {
        for (int i = 0; i < kCount; ++i) {
            const bool value = i % 3 == 2 ? animator->GetTrigger(nameOf(i)) : animator->GetBool(nameOf(i));
            EXPECT_EQ(animator->BoolAt(i), value) << nameOf(i) << " " << when;
        }
        EXPECT_FALSE(animator->BoolAt(-1));
        EXPECT_FALSE(animator->BoolAt(kCount));
    };
    agree("as added");
    // Writes both ways: b10 goes from false to true, b25 from true to false.
    for (int i = 0; i < kCount; i += 5)
        if (i % 3 != 2) animator->SetBool(nameOf(i), i % 2 == 0);
    agree("after SetBool");
    for (const char* t : {"t68", "t2", "t5", "t65"}) animator->SetTrigger(t);
    agree("after SetTrigger");
    // t68 and t2 are both set, but a step makes one transition: A goes to B now, and t2 waits for
    // the step below.
    animator->Step(0.1f);
    EXPECT_TRUE(animator->IsInState("B"));
    agree("after a trigger fired");
    // No transition uses these two, so they would otherwise stay set.
    animator->ResetTrigger("t5");
    animator->ResetTrigger("t65");
    animator->Step(0.1f);
    EXPECT_TRUE(animator->IsInState("A"));
    agree("after ResetTrigger and another firing");
}

} // namespace
} // namespace eng
