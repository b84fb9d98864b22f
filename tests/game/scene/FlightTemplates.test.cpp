// The aircraft's look through its life in the real battle: blinking under spawn protection, the
// white flash of a hit, the explosion, and always the plain look again once these are over.
#include <string>
#include <vector>

#include "engine/anim/Animator.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/platform/headless/HeadlessRenderDevice.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "game/aircraft/Flight_AI.hpp"
#include "game/art/ArtBook.hpp"
#include "game/support/GameFixture.hpp"

namespace {
// Borrowed pointers into the scene, looked up once before the first frame. They hold for the whole
// run only because an aircraft that is destroyed comes back as the same object.
struct Look {
    const eng::SpriteRenderer* body;
    const eng::SpriteRenderer* blast;
    const eng::SpriteRenderer* flash;
};
} // namespace

class FlightLookTest : public GameFixture {
protected:
    // With pictures: without them there is no flash silhouette and no explosion to show.
    void SetUp() override {
        GameOptions painted;
        painted.device = &device;
        painted.paintArt = [](eng::TextureAtlas& atlas, SpriteBook& book) {
            for (const auto& [name, sprite] : ArtBook::LoadInto(atlas)) book.Add(name, sprite);
        };
        // The options must be complete by now: the world is built from them, with the callback
        // that fills the atlas and files each sprite under its name.
        Build(painted);
    }
    eng::HeadlessRenderDevice device;
};

TEST_F(FlightLookTest, EveryAircraftFlyingWearsThePlainLookOnceBlinkFlashAndExplosionAreOver) {
    StartBattle();
    struct Tracked {
        Flight_AI* ai;
        Look look;
        std::string lastState;
        int blinkFrames = 0, backFromHit = 0, backFromDestroy = 0;
        // Starts true so that an aircraft already unprotected when first seen still gets the one
        // frame of leeway given after protection ends.
        bool wasProtected = true;
    };
    std::vector<Tracked> all;
    // The cast passes over whoever on the board is not flown by the computer, so the player is not
    // tracked.
    for (auto& r : GameManager::mUserList)
        if (auto* ai = dynamic_cast<Flight_AI*>(r.Get())) {
            const eng::SceneObject* blast = ai->sceneObject().Find("Blast");
            const eng::SceneObject* flash = ai->mFlight_Image->sceneObject().Find("Flash");
            ASSERT_TRUE(blast && flash);
            all.push_back({ai,
                           {ai->mFlight_Image, blast->GetComponent<eng::SpriteRenderer>(),
                            flash->GetComponent<eng::SpriteRenderer>()}});
        }
    ASSERT_EQ(all.size(), 25u);

    int flashSeen = 0, blastSeen = 0;
    // 840 frames, with blows dealt at 30, 210, 390, 570 and 750. The first index goes 0, 1, 2, 0,
    // 1 and then steps by three, so the rounds take turns over the list. Even places are only ever
    // flashed and odd ones only destroyed.
    for (int frame = 0; frame < 14 * 60; ++frame) {
        // Every few seconds some are hit and some destroyed, beyond what the battle does itself.
        if (frame % 180 == 30)
            for (size_t i = static_cast<size_t>(frame / 180) % 3; i < all.size(); i += 3) {
                Flight_AI& a = *all[i].ai;
                if (a.mIsDestroy) continue;
                if (i % 2 == 0) {
                    a.DoHitAni();
                } else {
                    // Every protection is dropped first and the damage exceeds the hit points
                    // left, so that the blow surely destroys.
                    a.mIsAntiDamage = a.mIsAntiCrashDamage = a.mIsShield = a.mIsDash = false;
                    a.HitCrashDamage(a.mCurrentHP + 1000, *all[(i + 1) % all.size()].ai, {});
                }
            }
        Frames(1);
        for (Tracked& t : all) {
            const eng::Animator& anim = *t.ai->mObjectAnimator;
            const std::string state = anim.currentStateName();
            // Only a direct change from one frame to the next counts: an aircraft destroyed while
            // in its hit state adds nothing to the returns from a hit.
            if (state == "Fly" && t.lastState == "Hit") ++t.backFromHit;
            if (state == "Fly" && t.lastState == "Destroy") ++t.backFromDestroy;
            t.lastState = state;
            // The protection may end after the pose of its frame: the blink then shows one frame more.
            const bool isProtected = anim.GetBool("SpawnAnti"), blinks = isProtected || t.wasProtected;
            t.wasProtected = isProtected;
            if (state == "Hit" && t.look.flash->enabled()) ++flashSeen;
            if (state == "Destroy" && t.look.blast->sprite.valid()) ++blastSeen;
            // The plain look is demanded only in flight; flash and explosion are rightly visible
            // in their own states.
            if (state != "Fly") continue;
            const float alpha = t.look.body->color.a;
            EXPECT_FALSE(t.look.blast->sprite.valid()) << t.ai->mAllyNum << " frame " << frame;
            EXPECT_FALSE(t.look.flash->enabled()) << t.ai->mAllyNum << " frame " << frame;
            if (blinks) {
                EXPECT_GE(alpha, 0.45f) << t.ai->mAllyNum << " frame " << frame;
                if (alpha < 0.9f) ++t.blinkFrames;
            } else {
                ASSERT_EQ(alpha, 1.0f) << t.ai->mAllyNum << " frame " << frame;
            }
        }
    }
    // Without these totals the test would also pass if no flash or explosion had ever been shown.
    EXPECT_GT(flashSeen, 0);
    EXPECT_GT(blastSeen, 0);
    int fromHit = 0, fromDestroy = 0;
    for (const Tracked& t : all) {
        fromHit += t.backFromHit;
        fromDestroy += t.backFromDestroy;
        if (t.backFromDestroy > 0) {
            EXPECT_GT(t.blinkFrames, 0) << t.ai->mAllyNum << " blinks after its return";
        }
    }
    EXPECT_GE(fromHit, 10);
    EXPECT_GE(fromDestroy, 10);
}
