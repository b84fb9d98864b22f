#include "engine/core/Assert.hpp"

#include <gtest/gtest.h>

#include "engine/core/Ref.hpp"
#include "engine/core/Scene.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/TriggerWorld.hpp"

namespace {

struct Probe : eng::Component {
    int value = 7;
};

// Debug and sanitizer builds stop with the message; release builds take the fallback.
TEST(AssertTest, CallerMistakesStopDebugBuildsAndFallBackInRelease) {
    EXPECT_TRUE(ENG_ASSERT(1 + 1 == 2, "never shown"));
    EXPECT_DEBUG_DEATH(
        {
            if (!ENG_ASSERT(false, "the check's own words")) std::fprintf(stderr, "fell back\n");
        },
        "the check's own words");

    eng::Scene scene;
    eng::SceneObject* o = scene.CreateObject("o");
    eng::Ref<Probe> empty;
    EXPECT_DEBUG_DEATH((void)empty->value, "dereferencing an empty Ref");
    eng::Ref<Probe> live(o->AddComponent<Probe>());
    EXPECT_EQ(live->value, 7);

    // A collider on a layer the trigger world has no row for takes no part (release) or stops.
    EXPECT_DEBUG_DEATH(eng::TriggerWorld::Of(scene).SetLayerCollision(40, 1, false),
                       "collision layer out of range");
    o->SetLayer(eng::TriggerWorld::kMaxLayers);
    o->AddComponent<eng::Collider2D>();
    EXPECT_DEBUG_DEATH(
        {
            scene.Tick(1.0f / 60);
            EXPECT_EQ(eng::TriggerWorld::Of(scene).pairCount(), 0u);
        },
        "collider on a layer out of range");
}

} // namespace
