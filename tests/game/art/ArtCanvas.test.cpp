/*
 * Draws simple shapes on small canvases and compares single pixels, or the alpha summed over the
 * canvas, with values worked out from geometry. The first part is a table of cases run by one
 * parameterised test; the separate tests after it cover circles, strokes, holes, gradients, blur
 * and export to bytes. Shapes are first added to a path, and Fill or Stroke then paints it, so
 * transforms and hole marking have to come before the paint call. Sums of alpha serve as areas,
 * since a fully covered opaque pixel counts as 1.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "game/art/ArtCanvas.hpp"

namespace {

// One pixel to check after draw has run on an empty 8 by 8 canvas. Pixel (x, y) is the square from
// (x, y) to (x + 1, y + 1), and alpha is the covered share of it times the paint's own alpha.
struct CoverageCase {
    const char* what;
    void (*draw)(ArtCanvas&);
    int x, y;
    float alpha;
};

// Opaque, so a pixel's alpha equals its coverage.
const eng::Color kRed{1, 0, 0, 1};

class ArtCanvasCoverage : public testing::TestWithParam<CoverageCase> {};

TEST_P(ArtCanvasCoverage, PixelAlphaMatchesTheCoveredArea) {
    const CoverageCase& c = GetParam();
    ArtCanvas canvas(8, 8);
    c.draw(canvas);
    EXPECT_NEAR(canvas.Alpha(c.x, c.y), c.alpha, 0.01f) << c.what;
}

void HalfPixelRect(ArtCanvas& k) {
    // The right edge at 4.5 cuts through the middle of pixel column 4, which gives 0.5 there.
    k.Rect(0, 0, 4.5f, 4);
    k.Fill(kRed);
}
void Diagonal(ArtCanvas& k) {
    // The slanted edge is the line x + y = 8. It runs corner to corner through pixels such as (3,
    // 4) and (7, 0), leaving half of each covered.
    k.Polygon({{0, 0}, {8, 0}, {0, 8}});
    k.Fill(kRed);
}
void OverlapSameWinding(ArtCanvas& k) {
    k.Rect(0, 0, 6, 6);
    // Both rectangles run the same way round, so the shared area has winding number 2. An even-odd
    // rule would leave it empty.
    k.Rect(2, 2, 6, 6);
    k.Fill(kRed);
}
void HoleByReversedContour(ArtCanvas& k) {
    k.Rect(0, 0, 8, 8);
    // Listed in the opposite direction to Rect, so the two windings cancel to 0 inside.
    k.Polygon({{2, 2}, {2, 6}, {6, 6}, {6, 2}});
    k.Fill(kRed);
}
void WiderThanCanvas(ArtCanvas& k) {
    k.Polygon({{-5, 2}, {15, 2}, {15, 4}, {-5, 4}});
    k.Fill(kRed);
}
void SlantedOffCanvas(ArtCanvas& k) {
    // Crosses both side borders: only the part inside counts.
    k.Polygon({{-8, 0}, {16, 0}, {16, 8}, {-8, 8}});
    k.Fill(kRed);
}
void ThickLine(ArtCanvas& k) {
    k.BeginPath();
    k.MoveTo(1, 4);
    k.LineTo(7, 4);
    // Width 2 around y = 4 covers rows 3 and 4 and leaves row 1 empty.
    k.Stroke(kRed, 2);
}
void TranslucentPaint(ArtCanvas& k) {
    k.Rect(0, 0, 8, 8);
    k.Fill(eng::Color{1, 0, 0, 0.5f});
}
void ScaledTransform(ArtCanvas& k) {
    k.Scale(2, 2);
    // Scaled by 2, the right edge lands at 2.5, halfway through pixel column 2.
    k.Rect(0, 0, 1.25f, 1);
    k.Fill(kRed);
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, ArtCanvasCoverage,
    testing::Values(CoverageCase{"rect interior", HalfPixelRect, 2, 2, 1.0f},
                    CoverageCase{"rect edge half covered", HalfPixelRect, 4, 1, 0.5f},
                    CoverageCase{"outside rect", HalfPixelRect, 6, 2, 0.0f},
                    CoverageCase{"below rect", HalfPixelRect, 2, 5, 0.0f},
                    CoverageCase{"diagonal edge pixel", Diagonal, 3, 4, 0.5f},
                    CoverageCase{"diagonal corner pixel", Diagonal, 7, 0, 0.5f},
                    CoverageCase{"triangle interior", Diagonal, 1, 1, 1.0f},
                    CoverageCase{"beyond hypotenuse", Diagonal, 6, 6, 0.0f},
                    CoverageCase{"overlap is filled (non-zero)", OverlapSameWinding, 3, 3, 1.0f},
                    CoverageCase{"reversed contour cuts a hole", HoleByReversedContour, 4, 4, 0.0f},
                    CoverageCase{"around the hole", HoleByReversedContour, 1, 4, 1.0f},
                    CoverageCase{"left border of a wide shape", WiderThanCanvas, 0, 3, 1.0f},
                    CoverageCase{"right border of a wide shape", WiderThanCanvas, 7, 2, 1.0f},
                    CoverageCase{"shape crossing both borders", SlantedOffCanvas, 7, 7, 1.0f},
                    CoverageCase{"stroke body", ThickLine, 4, 3, 1.0f},
                    CoverageCase{"beside the stroke", ThickLine, 4, 1, 0.0f},
                    CoverageCase{"translucent paint", TranslucentPaint, 3, 3, 0.5f},
                    CoverageCase{"transform scales the rect edge", ScaledTransform, 2, 1, 0.5f}));

TEST(ArtCanvasTest, CircleCoversItsArea) {
    ArtCanvas canvas(64, 64);
    canvas.Circle(32.3f, 31.7f, 20);
    canvas.Fill(kRed);
    float sum = 0;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) sum += canvas.Alpha(x, y);
    // The area of radius 20 is 400 pi, about 1257, and the sum may be off by 0.3 percent, about
    // 3.8 pixels.
    EXPECT_NEAR(sum, eng::kPi * 400.0f, eng::kPi * 400.0f * 0.003f);
    EXPECT_FLOAT_EQ(canvas.Alpha(32, 32), 1.0f);
    EXPECT_FLOAT_EQ(canvas.Alpha(2, 2), 0.0f);
    // An edge pixel is partly covered: anti-aliased, not a hard step.
    float edge = canvas.Alpha(52, 31);
    // The circle reaches x = 52.3 near this row, so about 0.3 of pixel (52, 31) is covered.
    EXPECT_GT(edge, 0.05f);
    EXPECT_LT(edge, 0.95f);
}

TEST(ArtCanvasTest, CurvedStrokeIsSolidAlongItsLineAndHasItsWidth) {
    ArtCanvas canvas(80, 80);
    canvas.Circle(40, 40, 30);
    canvas.Stroke(kRed, 6);
    // Ninety steps of 4 degrees go once round the ring, so a gap between stroke pieces at a
    // sampled point is caught, including where the circle closes.
    for (int i = 0; i < 90; ++i) {
        float a = i * 4.0f * eng::kDeg2Rad;
        ASSERT_NEAR(
            canvas.Alpha(static_cast<int>(40 + 30 * std::cos(a)), static_cast<int>(40 + 30 * std::sin(a))),
            1.0f, 0.01f)
            << "seam at " << i * 4 << " degrees";
    }
    float sum = 0;
    for (int y = 0; y < 80; ++y)
        for (int x = 0; x < 80; ++x) sum += canvas.Alpha(x, y);
    // The ring runs from radius 27 to 33, and its area, pi * (33² - 27²) = 360 pi, equals the
    // line's length times its width.
    EXPECT_NEAR(sum, 2 * eng::kPi * 30 * 6, 2 * eng::kPi * 30 * 6 * 0.01f);
    EXPECT_FLOAT_EQ(canvas.Alpha(40, 40), 0.0f); // the middle of the ring stays empty
}

TEST(ArtCanvasTest, OpenStrokeHasRoundCapsAndSharpTurnsStayFilled) {
    ArtCanvas canvas(40, 40);
    canvas.BeginPath();
    canvas.MoveTo(8, 30);
    canvas.LineTo(20, 8);
    canvas.LineTo(32, 30);
    canvas.Stroke(kRed, 6);
    EXPECT_FLOAT_EQ(canvas.Alpha(20, 9), 1.0f);  // the apex of the turn
    EXPECT_FLOAT_EQ(canvas.Alpha(20, 20), 0.0f); // inside the chevron
    // The pixel's centre lies about 2.5 from the end point (8, 30), within the half width of 3 but
    // past the end of the line, so a flat cap would miss it.
    EXPECT_GT(canvas.Alpha(7, 32), 0.5f);        // round cap beyond the end point
    EXPECT_FLOAT_EQ(canvas.Alpha(3, 36), 0.0f);
}

TEST(ArtCanvasTest, HoleCutsWhicheverWayTheOuterShapeRuns) {
    // The same square listed in both directions, so a hole with a fixed direction would fail for
    // one of them.
    const std::vector<eng::Vec2> outers[2] = {{{0, 0}, {20, 0}, {20, 20}, {0, 20}},
                                              {{0, 0}, {0, 20}, {20, 20}, {20, 0}}};
    for (const auto& outer : outers) {
        ArtCanvas canvas(20, 20);
        canvas.Polygon(outer);
        canvas.Circle(10, 10, 5);
        // Acts on the circle because that was added last, and must come before Fill.
        canvas.MakeLastContourHole();
        canvas.Fill(kRed);
        EXPECT_FLOAT_EQ(canvas.Alpha(10, 10), 0.0f);
        EXPECT_FLOAT_EQ(canvas.Alpha(2, 2), 1.0f);
    }
}

TEST(ArtCanvasTest, LinearGradientRunsBetweenItsEnds) {
    ArtCanvas canvas(8, 1);
    canvas.Rect(0, 0, 8, 1);
    canvas.Fill(ArtPaint::Linear({0, 0}, {8, 0}, {{0, eng::Color{0, 0, 0, 1}}, {1, eng::Color{1, 1, 1, 1}}}));
    // Colour is taken at the pixel's centre: 0.5 / 8 = 1/16 for the first pixel and 7.5 / 8 =
    // 15/16 for the last.
    EXPECT_NEAR(canvas.Pixel(0, 0).r, 1.0f / 16, 0.01f);
    EXPECT_NEAR(canvas.Pixel(7, 0).r, 15.0f / 16, 0.01f);
}

TEST(ArtCanvasTest, RadialGradientFadeKeepsItsHue) {
    ArtCanvas canvas(16, 16);
    canvas.Rect(0, 0, 16, 16);
    canvas.Fill(ArtPaint::Radial({8, 8}, 8, {{0, kRed}, {1, kRed.WithAlpha(0)}}));
    EXPECT_GT(canvas.Alpha(8, 8), 0.9f);
    // The centre of pixel (12, 8) is about 4.5 from the middle, so the fade has gone 4.5 / 8 of
    // the way.
    EXPECT_NEAR(canvas.Alpha(12, 8), 1.0f - 4.5f / 8, 0.02f);
    EXPECT_FLOAT_EQ(canvas.Alpha(0, 0), 0.0f);
    // Only alpha fades; Pixel still reports full red where the paint is mostly transparent.
    EXPECT_NEAR(canvas.Pixel(13, 8).r, 1.0f, 1e-3f);
    EXPECT_NEAR(canvas.Pixel(13, 8).g, 0.0f, 1e-3f);
}

TEST(ArtCanvasTest, BlurSpreadsAndKeepsTheAmount) {
    ArtCanvas canvas(40, 40);
    canvas.Rect(16, 16, 8, 8);
    canvas.Fill(kRed);
    canvas.Blur(6);
    float sum = 0;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x) sum += canvas.Alpha(x, y);
    // The 8 by 8 square holds 64 pixels of alpha, and its 16-pixel margin gives the blur room to
    // spread.
    EXPECT_NEAR(sum, 64.0f, 0.5f);
    EXPECT_GT(canvas.Alpha(13, 20), 0.02f);
    EXPECT_LT(canvas.Alpha(20, 20), 0.99f);
}

TEST(ArtCanvasTest, Rgba8IsStraightAlphaAndLayersCompose) {
    ArtCanvas layer(4, 4);
    layer.Rect(0, 0, 4, 4);
    layer.Fill(eng::Color{1, 0, 0, 0.5f});
    ArtCanvas canvas(4, 4);
    canvas.Rect(0, 0, 4, 4);
    canvas.Fill(eng::Color{0, 0, 1, 1});
    canvas.DrawCanvas(layer, 2, 0);
    std::vector<uint8_t> rgba = canvas.ToRgba8();
    std::vector<uint8_t> straight = layer.ToRgba8();
    // Red stays 255 at half alpha; a colour multiplied by its alpha would give 128.
    EXPECT_EQ(straight[0], 255);
    EXPECT_EQ(straight[3], 128);
    // (0, 0): blue only; (3, 0): half red over blue.
    EXPECT_EQ(rgba[0], 0);
    EXPECT_EQ(rgba[2], 255);
    // Pixel 3 starts at byte 12. Half red over opaque blue gives 0.5 red, 0.5 blue and full alpha,
    // and 0.5 * 255 rounds to 128.
    EXPECT_EQ(rgba[12 + 0], 128);
    EXPECT_EQ(rgba[12 + 2], 128);
    EXPECT_EQ(rgba[12 + 3], 255);
}

} // namespace
