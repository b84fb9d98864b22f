/*
 * Checks the orthographic camera's mapping between screen pixels and world units, and how the main
 * camera is found. The aspect ratio comes from the static Input screen size, so that is set before
 * any conversion.
 */
#include <gtest/gtest.h>

#include "engine/core/Scene.hpp"
#include "engine/input/Input.hpp"
#include "engine/render/Camera.hpp"

TEST(CameraTest, ScreenAndWorldPointsRoundTripAroundTheCameraPosition) {
    eng::Input::SetScreenSize(1920, 1080);
    eng::Scene scene;
    eng::SceneObject* o = scene.CreateObject("Main Camera");
    o->transform().SetPosition({10, -4, -10});
    auto* cam = o->AddComponent<eng::Camera>();
    cam->orthographicSize = 6;
    EXPECT_EQ(eng::Camera::main(), cam);

    // Screen z is the distance in front of the camera: -10 + 10 = 0.
    const eng::Vec3 centre = cam->ScreenToWorldPoint({960, 540, 10});
    EXPECT_NEAR(centre.x, 10, 1e-4f);
    EXPECT_NEAR(centre.y, -4, 1e-4f);
    EXPECT_NEAR(centre.z, 0, 1e-4f);
    const eng::Vec3 corner = cam->ScreenToWorldPoint({1920, 1080, 0});
    EXPECT_NEAR(corner.y, -4 + 6, 1e-4f) << "top edge is orthographicSize above";
    // Half the width is 6 × 16 / 9 ≈ 10.67, so the right edge is at about 20.67.
    EXPECT_NEAR(corner.x, 10 + 6 * 1920.0f / 1080.0f, 1e-4f);
    const eng::Vec3 back = cam->WorldToScreenPoint({12.5f, -1, 0});
    const eng::Vec3 again = cam->ScreenToWorldPoint(back);
    EXPECT_NEAR(again.x, 12.5f, 1e-4f);
    EXPECT_NEAR(again.y, -1, 1e-4f);
    const eng::Rect view = cam->ViewRect();
    // orthographicSize is half the view's height, hence 12.
    EXPECT_NEAR(view.height, 12, 1e-4f);
    EXPECT_TRUE(view.Contains({10, -4}));

    o->SetActive(false);
    EXPECT_EQ(eng::Camera::main(), nullptr);
}
