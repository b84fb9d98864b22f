// Nameplates in a running battle: gone with their aircraft, back with it, and never on top of
// each other.
#include "game/ui/NameplateLayout.hpp"

#include <cmath>

#include "engine/core/Transform.hpp"
#include "game/support/PlayerFixture.hpp"

namespace {

class NameplateTest : public PlayerFixture {
protected:
    void SetUp() override {
        PlayerFixture::SetUp();
        StartBattle(0);
        Shelter();
    }
    static eng::SceneObject& Plate(const FlightObjectControl& f) {
        return NameplateLayout::PlateOf(f)->sceneObject();
    }
};

TEST_F(NameplateTest, APlateGoesTheMomentItsAircraftDiesAndReturnsWithIt) {
    Flight_AI& a = *Enemies().front();
    a.sceneObject().SetActive(true);
    a.mIsAntiDamage = false;
    Frames(1);
    ASSERT_TRUE(Plate(a).activeInHierarchy());
    a.HitDamage(a.mCurrentHP + 100, 0, Player(), {});
    ASSERT_TRUE(a.mIsDestroy);
    Frames(1); // the frame that is drawn next shows no plate and no bar
    EXPECT_FALSE(Plate(a).activeInHierarchy());
    EXPECT_FALSE(a.mHPGaugeObject->activeInHierarchy());
    for (int i = 0; i < 60 * 8 && a.mIsDestroy; ++i) Frames(1);
    ASSERT_FALSE(a.mIsDestroy) << "the computer aircraft comes back";
    Frames(1);
    EXPECT_TRUE(Plate(a).activeInHierarchy());

    // The player's own plate as well.
    Player().mIsAntiDamage = false;
    Player().HitDamage(Player().mCurrentHP + 100, 1, a, {});
    ASSERT_TRUE(Player().mIsDestroy);
    Frames(1);
    EXPECT_FALSE(Plate(Player()).activeInHierarchy());
}

TEST_F(NameplateTest, PlatesOfAircraftSideBySideArePushedApart) {
    Flight_AI& a = *Enemies()[0];
    Flight_AI& b = *Enemies()[1];
    for (Flight_AI* f : {&a, &b}) f->sceneObject().SetActive(true);
    const eng::Vec3 here = Player().transform().position();
    auto gap = [&] {
        return std::fabs(NameplateLayout::PlateOf(a)->position().y -
                         NameplateLayout::PlateOf(b)->position().y);
    };
    // Held side by side (one slightly above), then in the same place: the plates settle apart.
    for (float dy : {0.4f, 0.0f}) {
        for (int i = 0; i < 60; ++i) {
            a.transform().SetPosition(here + eng::Vec3{1, 5 + dy, 0});
            b.transform().SetPosition(here + eng::Vec3{1.5f, 5, 0});
            Frames(1);
        }
        EXPECT_GE(gap(), NameplateLayout::kPlateHeight - 0.05f) << "offset " << dy;
    }
    // Apart again, each plate goes back to rest above its own aircraft.
    for (int i = 0; i < 60; ++i) {
        a.transform().SetPosition(here + eng::Vec3{-20, 5, 0});
        b.transform().SetPosition(here + eng::Vec3{20, 5, 0});
        Frames(1);
    }
    EXPECT_NEAR(NameplateLayout::PlateOf(a)->localPosition().y, NameplateLayout::kLift, 0.01f);
    EXPECT_NEAR(NameplateLayout::PlateOf(b)->localPosition().y, NameplateLayout::kLift, 0.01f);
}

} // namespace
