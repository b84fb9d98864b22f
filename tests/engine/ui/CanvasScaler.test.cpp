/*
 * Checks how a screen size becomes a canvas scale, first as a pure function, then on a live canvas
 * whose size is the screen size divided by that scale.
 */
#include <gtest/gtest.h>

#include "UiFixture.hpp"
#include "engine/ui/CanvasScaler.hpp"

TEST(CanvasScalerTest, ScaleFactorTable) {
    struct Case {
        float w, h, match, expected;
    };
    // Match 0 takes the width ratio and 1 the height ratio, while 0.5 gives their geometric mean:
    // for 2400 × 1080 the ratios are 1.25 and 1, and √1.25 is 1.118034.
    const Case cases[] = {
        {1920, 1080, 0, 1.0f},        {1280, 720, 0, 0.66667f}, {2340, 1080, 1, 1.0f},
        {2340, 1080, 0, 1.21875f},    {3840, 2160, 0.5f, 2.0f}, {2400, 1080, 0.5f, 1.118034f},
        {960, 1080, 0.5f, 0.707107f}, {1280, 720, 1, 0.66667f}, {1920, 1080, 7, 1.0f}, // match is clamped
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << " match " << c.match);
        EXPECT_NEAR(eng::CanvasScaler::ScaleFactor({c.w, c.h}, {1920, 1080}, c.match), c.expected, 1e-4f);
    }
}

class CanvasSizeTest : public uitest::UiFixture {};

TEST_F(CanvasSizeTest, OverlayCanvasKeepsTheReferenceWidthOrHeightInCanvasUnits) {
    auto* c = canvas->GetComponent<eng::Canvas>();
    eng::Input::SetScreenSize(1280, 720);
    EXPECT_NEAR(c->scaleFactor(), 0.66667f, 1e-4f);
    // 1280 / 0.66667 is 1920: a smaller screen of the same shape leaves the layout unchanged.
    EXPECT_NEAR(c->size().x, 1920, 0.01f);
    EXPECT_NEAR(c->size().y, 1080, 0.01f);
    // A wide phone matched on height keeps 1080 units of height and gains width.
    canvas->GetComponent<eng::CanvasScaler>()->matchWidthOrHeight = 1;
    eng::Input::SetScreenSize(2340, 1080);
    EXPECT_FLOAT_EQ(c->scaleFactor(), 1.0f);
    EXPECT_FLOAT_EQ(c->size().x, 2340);
    // A stretched child follows the canvas.
    auto* full = MakeRect("Full", canvas, {});
    full->SetStretch();
    EXPECT_EQ(full->CanvasRect(), (eng::Rect{0, 0, 2340, 1080}));
}
