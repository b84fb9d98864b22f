// The fade cover's routine on a bare object: a fade in ends shown, a fade out ends hidden, a new
// fade replaces the running one and its end action, and the alpha stays within 0 and 1.
#include <gtest/gtest.h>

#include "engine/core/Scene.hpp"
#include "engine/input/Input.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "game/ui/FadeUI.hpp"

namespace {

// The tests run a real fade routine inside a bare scene and look at three results: the canvas
// group's alpha, whether the cover object is active, and whether the end action ran. The fixture
// owns the scene, and Frames is what moves time on, so a fade makes progress just as far as a test
// ticks it.
class FadeTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::SceneObject* o = scene.CreateObject("Cover");
        group = o->AddComponent<eng::CanvasGroup>();
        fade = o->AddComponent<FadeUI>();
        // The cover starts switched off, so a test that calls FadeIn also checks that the fade
        // switches its own object on.
        o->SetActive(false);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) scene.Tick(1.0f / 60);
    }

    eng::Scene scene;
    eng::CanvasGroup* group = nullptr;
    FadeUI* fade = nullptr;
};

TEST_F(FadeTest, AFadeInEndsShownAndAFadeOutEndsHidden) {
    int in = 0, out = 0;
    fade->FadeIn([&] { ++in; }, 2.0f);
    EXPECT_TRUE(fade->sceneObject().activeSelf());
    // Forty frames last about 0.67 s and the fade must be over by then, so the 2.0 cannot be a
    // length in seconds.
    Frames(40);
    EXPECT_EQ(group->alpha, 1.0f);
    EXPECT_EQ(in, 1);
    EXPECT_TRUE(fade->sceneObject().activeSelf());
    fade->FadeOut([&] { ++out; }, 2.0f);
    Frames(40);
    EXPECT_EQ(group->alpha, 0.0f);
    EXPECT_EQ(out, 1);
    EXPECT_FALSE(fade->sceneObject().activeSelf());
}

TEST_F(FadeTest, AFadeInDuringAFadeOutCancelsItsEndAndClimbsFromNothing) {
    fade->FadeIn({}, 2.0f);
    Frames(40);
    bool outEnded = false;
    fade->FadeOut([&] { outEnded = true; }, 2.0f);
    Frames(10);
    // Guards the check below: the fade out must still be well above nothing, or a restart from 0
    // would look the same as carrying on.
    ASSERT_GT(group->alpha, 0.5f);
    fade->FadeIn({}, 2.0f);
    Frames(1);
    EXPECT_LT(group->alpha, 0.1f) << "from nothing again, not from where the fade out was";
    Frames(60);
    EXPECT_FALSE(outEnded);
    EXPECT_EQ(group->alpha, 1.0f);
    EXPECT_TRUE(fade->sceneObject().activeSelf()) << "no late switch-off from the cancelled fade";
}

TEST_F(FadeTest, AlphaIsClampedAndAStoppedFadeStaysWhereItWas) {
    fade->sceneObject().SetActive(true);
    fade->SetAlpha(1.7f);
    EXPECT_EQ(group->alpha, 1.0f);
    fade->SetAlpha(-0.2f);
    EXPECT_EQ(group->alpha, 0.0f);
    fade->FadeIn({}, 1.0f);
    // A quarter of a second in, the fade is stopped; the alpha is then compared with itself 30
    // frames later, whatever value it had reached.
    Frames(15);
    fade->StopFadeRoutine();
    const float at = group->alpha;
    Frames(30);
    EXPECT_EQ(group->alpha, at);
}

} // namespace
