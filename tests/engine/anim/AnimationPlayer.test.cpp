/*
 * Checks an animation player that runs one named clip at a time on a scene object. The fixture's
 * clips write their pose into scale and count their ends, so a test can read both without drawing.
 * Most tests move time by calling Step themselves; one lets the scene's Tick do it.
 */
#include "engine/anim/AnimationPlayer.hpp"

#include <gtest/gtest.h>

#include "engine/core/Scene.hpp"
#include "engine/core/Time.hpp"

namespace eng {
namespace {

struct WindowAnimation : testing::Test {
    Scene scene;
    SceneObject* window = nullptr;
    AnimationPlayer* player = nullptr;
    float scale = -1;
    int opened = 0, closed = 0;
    // Starts as true, so that false can only come from the end event of Close.
    bool playingAtCloseEnd = true;

    void SetUp() override {
        Time::Reset();
        window = scene.CreateObject("UIWindowOption");
        player = window->AddComponent<AnimationPlayer>();
        player->AddClip("Open", AnimationClip(0.25f, false, [this](float t) { scale = t / 0.25f; }))
            .OnEnd([this] { ++opened; });
        player->AddClip("Close", AnimationClip(0.5f, false, [this](float t) { scale = 1 - t / 0.5f; }))
            .OnEnd([this] {
                ++closed;
                playingAtCloseEnd = player->IsPlaying();
            });
        player->AddClip("Glow", AnimationClip(1.0f, true));
    }
};

TEST_F(WindowAnimation, PlayRunsToTheEndThenStops) {
    EXPECT_FALSE(player->IsPlaying());
    ASSERT_TRUE(player->Play("Close"));
    EXPECT_EQ(scale, 1.0f) << "posed at its start at once";
    EXPECT_TRUE(player->IsPlaying());
    EXPECT_TRUE(player->IsPlaying("Close"));
    EXPECT_FALSE(player->IsPlaying("Open"));
    player->Step(0.3f);
    EXPECT_TRUE(player->IsPlaying());
    // 0.6 s in all passes the 0.5 s clip; the time is held at the clip's length, so the last pose
    // gives a scale of exactly 0 and not -0.2.
    player->Step(0.3f);
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_FALSE(playingAtCloseEnd) << "a waiting window sees the end as soon as the end event runs";
    EXPECT_EQ(scale, 0.0f);
    player->Step(1.0f);
    EXPECT_EQ(closed, 1);
}

TEST_F(WindowAnimation, PlayRestartsAndStopSilencesEvents) {
    player->Play("Close");
    player->Step(0.4f);
    // Without the restart 0.4 s + 0.4 s would pass the 0.5 s end.
    player->Play("Close");
    player->Step(0.4f);
    EXPECT_TRUE(player->IsPlaying("Close")) << "restarted from its beginning";
    EXPECT_EQ(closed, 0);
    player->Play("Open");
    player->Stop();
    player->Step(1.0f);
    EXPECT_EQ(opened + closed, 0);
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_FALSE(player->Play("Missing"));

    player->Play("Glow");
    player->Step(10.0f);
    EXPECT_TRUE(player->IsPlaying("Glow")) << "a loop plays until stopped";
}

TEST_F(WindowAnimation, TheDefaultClipPlaysWhenEnabledOnTheEngineClock) {
    player->SetDefaultClip("Open");
    window->SetActive(false);
    EXPECT_FALSE(player->IsPlaying());
    window->SetActive(true);
    EXPECT_TRUE(player->IsPlaying("Open"));
    // The third tick brings 0.3 s, past the 0.25 s of Open.
    scene.Tick(0.1f);
    scene.Tick(0.1f);
    EXPECT_TRUE(player->IsPlaying());
    scene.Tick(0.1f);
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_EQ(opened, 1);
    player->Play("Close");
    window->SetActive(false);
    EXPECT_FALSE(player->IsPlaying()) << "an inactive window plays nothing";
}

TEST_F(WindowAnimation, AnEndEventMayStartTheNextClip) {
    // Adding Open again replaces the fixture's clip. The 0.05 s left over from the step is not
    // passed on to Glow, which stands at 0.
    player->AddClip("Open", AnimationClip(0.25f, false)).OnEnd([this] { player->Play("Glow"); });
    player->Play("Open");
    player->Step(0.3f);
    EXPECT_TRUE(player->IsPlaying("Glow"));
    EXPECT_EQ(player->time(), 0.0f);
}

} // namespace
} // namespace eng
