// Frame-by-frame effects: each frame stands its time, a single play ends with its action and
// switches its object off, a new play restarts, and the same effect takes the same time whether
// its pictures are painted or not, so the laser's charge-up plays the same headless as on screen.
#include "game/field/PlaySpriteEffect.hpp"

#include "engine/platform/headless/HeadlessRenderDevice.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/ui/Image.hpp"
#include "game/art/ArtBook.hpp"
#include "game/art/ArtEffectPainter.hpp"
#include "game/field/BulletManager.hpp"
#include "game/field/LaserBulletControl.hpp"
#include "game/support/PlayerFixture.hpp"

namespace {

// The three test frames share one texture and differ only in their rectangle, which is how Shown
// tells them apart. The effect's own object is also the one it switches off, so activeSelf tells a
// test whether a single play has ended.
class SpriteEffectTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        for (int i = 0; i < 3; ++i) {
            frames[i].texture = 1;
            frames[i].pixelRect = {i * 10, 0, 10, 10};
        }
        object = world->scene().CreateObject("Effect");
        renderer = object->AddComponent<eng::SpriteRenderer>();
        effect = object->AddComponent<PlaySpriteRendererEffect>();
        effect->mEffectObject = object;
        effect->mEffectImg = renderer;
        effect->mEffect_Sprite = {&frames[0], &frames[1], &frames[2]};
        Frames(1);
    }
    // Gives the index of the frame on show, or -1 when the renderer holds none of the three.
    int Shown() const {
        for (int i = 0; i < 3; ++i)
            if (renderer->sprite.pixelRect == frames[i].pixelRect) return i;
        return -1;
    }

    // The effect keeps pointers to these sprites, so they live in the fixture, not in SetUp.
    eng::Sprite frames[3];
    eng::SceneObject* object = nullptr;
    eng::SpriteRenderer* renderer = nullptr;
    PlaySpriteRendererEffect* effect = nullptr;
};

TEST_F(SpriteEffectTest, ThreeFramesOnceStandATenthEachThenTheActionAndTheObjectGoesOff) {
    int calls = 0;
    effect->Play_SpriteEffect(0.1f, false, [&] { ++calls; });
    std::vector<int> seen;
    int frame = 0;
    // The picture is read before each tick, so the first entry is what Play_SpriteEffect shows at
    // once. The cap of 60 makes an effect that never ends fail the count below instead of hanging.
    for (; frame < 60 && object->activeSelf(); ++frame) {
        seen.push_back(Shown());
        Frames(1);
    }
    // 0.3 s at 60 frames a second: six frames of each picture.
    EXPECT_EQ(frame, 18);
    ASSERT_EQ(seen.size(), 18u);
    // Entries 0 to 5 give picture 0, 6 to 11 picture 1 and 12 to 17 picture 2.
    for (size_t i = 0; i < seen.size(); ++i) EXPECT_EQ(seen[i], static_cast<int>(i / 6)) << i;
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(effect->EffectRoutine);
}

TEST_F(SpriteEffectTest, ASecondPlayRestartsWithItsFrameTimeAndTheFirstActionNeverRuns) {
    int first = 0, second = 0;
    effect->Play_SpriteEffect(0.1f, false, [&] { ++first; });
    Seconds(0.15f);
    EXPECT_EQ(Shown(), 1);
    effect->Play_SpriteEffect(0.2f, false, [&] { ++second; });
    EXPECT_EQ(Shown(), 0);
    // At 0.2 s a frame the third picture stands from 0.4 to 0.6 s, so 0.55 s is just before the
    // end and the next 0.1 s passes it.
    Seconds(0.55f);
    EXPECT_TRUE(object->activeSelf());
    EXPECT_EQ(Shown(), 2);
    Seconds(0.1f);
    EXPECT_FALSE(object->activeSelf());
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}

TEST_F(SpriteEffectTest, StoppingKeepsTheLastFrameAndALoopRunsUntilStopped) {
    effect->Play_SpriteEffect(0.1f, true);
    // The extra 0.05 s lands mid-frame, away from a picture change where rounding could decide the
    // result.
    Seconds(1.05f);
    EXPECT_TRUE(object->activeSelf()) << "a loop never ends on its own";
    EXPECT_EQ(Shown(), 1) << "ten frames in: the second picture of the fourth round";
    effect->Stop_SpriteEffect();
    // Five more frame times would have moved a running loop on to the first picture, so an
    // unchanged picture proves the stop.
    Seconds(0.5f);
    EXPECT_EQ(Shown(), 1);
    EXPECT_TRUE(object->activeSelf()) << "stopping leaves the object on";

    // Without frames: no play, no action, the object stays on.
    int calls = 0;
    effect->mEffect_Sprite.clear();
    effect->Play_SpriteEffect(0.1f, false, [&] { ++calls; });
    Seconds(0.5f);
    EXPECT_FALSE(effect->EffectRoutine);
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(object->activeSelf());
}

// Painted or not, every frame set is as long.
TEST(EffectFrames, EveryFrameSetIsAsLongWithoutPictures) {
    std::vector<ArtImage> painted;
    ArtEffectPainter::DrawAll(painted);
    // Nothing is added to this book, so the lengths it reports cannot come from painted pictures.
    SpriteBook headless;
    for (const auto& set : ArtEffectPainter::kFrameSets) {
        // Only names made of the prefix and digits count, so a longer name that merely starts with
        // the same prefix is not taken for a frame of this set.
        int count = 0;
        for (const ArtImage& image : painted)
            if (image.name.rfind(set.prefix, 0) == 0 &&
                image.name.find_first_not_of("0123456789", set.prefix.size()) == std::string::npos)
                ++count;
        EXPECT_EQ(count, set.count) << set.prefix;
        EXPECT_EQ(headless.Frames(std::string(set.prefix)).size(), static_cast<size_t>(set.count))
            << set.prefix;
    }
    EXPECT_TRUE(headless.Frames("not/a_set_").empty());
}

class LaserChargeTest : public PlayerFixture {
protected:
    // Seconds from the skill button to the laser shot leaving the nose.
    float ChargeTime() {
        StartBattle(kFlightLazer);
        Shelter();
        // The cooldown is cleared and the button enabled so that the press takes effect at once
        // and no waiting is measured.
        Player().mCurrentSkillCoolTimer = 0;
        Player().mIsActiveSkillBtn = true;
        Player().Btn_UseSkill();
        int frames = 0;
        auto flying = [] {
            for (const LaserBulletControl* l : BulletManager::mTotalLaserBulletList)
                if (l->mThisActive) return true;
            return false;
        };
        // After 600 frames the wait gives up and returns 10 s, which the caller's check on the
        // expected time rejects.
        while (!flying() && frames < 600) {
            Frames(1);
            ++frames;
        }
        return frames / 60.0f;
    }
    eng::HeadlessRenderDevice device;
};

TEST_F(LaserChargeTest, TheChargeUpTakesAsLongHeadlessAsWithPictures) {
    // Measured before Build replaces the world; ChargeTime starts a battle of its own in whichever
    // world is current.
    const float headless = ChargeTime();
    GameOptions painted;
    painted.device = &device;
    painted.paintArt = [](eng::TextureAtlas& atlas, SpriteBook& book) {
        for (const auto& [name, sprite] : ArtBook::LoadInto(atlas)) book.Add(name, sprite);
    };
    Build(painted);
    const float withPictures = ChargeTime();
    EXPECT_NEAR(headless, 0.1f * ArtEffectPainter::kLaserChargeFrames, 1.5f / 60);
    // Both times are whole frame counts divided by 60, so equal counts give exactly equal floats
    // and even one frame of difference fails.
    EXPECT_FLOAT_EQ(headless, withPictures);
}

} // namespace
