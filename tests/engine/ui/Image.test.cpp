/*
 * Checks the geometry an Image produces for its fill, slicing, aspect and shade settings. The
 * radial wedge is first tested as a pure function that writes points into a caller's array; the
 * remaining tests render a scene and read vertices or triangle counts from the headless device.
 * Rectangles are given in canvas units with y going up, while the vertices that come back are
 * output pixels with y going down, so expected heights are written as 1080 minus the canvas value.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "UiFixture.hpp"
#include "engine/platform/headless/HeadlessRenderDevice.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/render/TextureAtlas.hpp"

namespace {

// Shoelace formula: the cross products of neighbouring points sum to twice the signed area. The
// modulo joins the last point to the first, and the absolute value makes the result the same for
// clockwise and counter-clockwise wedges.
float PolygonArea(const eng::Vec2* p, int n) {
    float a = 0;
    for (int i = 0; i < n; ++i) {
        const eng::Vec2 q = p[i], r = p[(i + 1) % n];
        a += q.x * r.y - r.x * q.y;
    }
    return std::fabs(a) * 0.5f;
}

// Angle of a point around the rectangle's centre, measured as if the rectangle were a square.
float SquareAngle(const eng::Rect& r, eng::Vec2 p) {
    const eng::Vec2 c = r.center();
    // Dividing by the sides puts the corners on the diagonals: in a 200 × 100 rectangle the
    // top-right corner is offset by (100, 50), which becomes (0.5, 0.5) and so 45 degrees.
    return std::atan2((p.y - c.y) / r.height, (p.x - c.x) / r.width) * eng::kRad2Deg;
}

} // namespace

TEST(ImageFillTest, RadialWedgeCoversTheRightAngularSpan) {
    const eng::Rect rect{10, 20, 200, 100}; // not square: angles are measured in the normalised square
    // Indexed by origin: down, right, up, left, in degrees with y going up.
    const float originAngle[4] = {-90, 0, 90, 180};
    for (int origin = 0; origin < 4; ++origin)
        for (bool clockwise : {true, false})
            for (float amount : {0.0f, 0.25f, 0.5f, 1.0f}) {
                SCOPED_TRACE(testing::Message()
                             << "origin " << origin << (clockwise ? " cw " : " ccw ") << amount);
                // Seven is the most a wedge needs: the centre, the start, four corners and the end
                // of a full turn.
                eng::Vec2 pts[7];
                const int n = eng::Image::RadialWedge(rect, amount, origin, clockwise, pts);
                if (amount == 0) {
                    EXPECT_EQ(n, 0);
                    continue;
                }
                ASSERT_GE(n, 3);
                EXPECT_EQ(pts[0], rect.center());
                // Share of the turn and share of the area agree here because the sweep starts at
                // the middle of an edge and the amounts are whole quarters: 0.25 of 200 × 100 is
                // 5000. An amount such as 1/16 would not match its area this way.
                EXPECT_NEAR(PolygonArea(pts, n), rect.width * rect.height * amount, 0.5f);
                // Border points run monotonically from the origin direction through the sweep.
                const float dir = clockwise ? -1.0f : 1.0f;
                float prev = 0;
                for (int i = 1; i < n; ++i) {
                    // Turns the angle into distance travelled along the sweep, positive in either
                    // direction: from the top (90) clockwise to the right (0) is -(0 - 90) = 90.
                    float rel = dir * (SquareAngle(rect, pts[i]) - originAngle[origin]);
                    // The difference can be negative, and fmod keeps the sign of its input, so 720
                    // is added first to bring the result into 0 to 360.
                    rel = std::fmod(rel + 720.0f, 360.0f);
                    if (i == n - 1 && amount == 1.0f && rel < 1e-3f)
                        rel = 360; // the full turn closes on the start
                    if (i == 1) {
                        EXPECT_NEAR(rel, 0, 1e-3f);
                    }
                    EXPECT_GE(rel, prev - 1e-3f);
                    EXPECT_LE(rel, amount * 360.0f + 1e-3f);
                    prev = rel;
                }
                EXPECT_NEAR(prev, amount * 360.0f, 1e-3f) << "the last point ends the sweep";
                for (int i = 0; i < n; ++i) {
                    EXPECT_GE(pts[i].x, rect.x - 1e-3f);
                    EXPECT_LE(pts[i].x, rect.xMax() + 1e-3f);
                    EXPECT_GE(pts[i].y, rect.y - 1e-3f);
                    EXPECT_LE(pts[i].y, rect.yMax() + 1e-3f);
                }
            }
}

TEST(ImageFillTest, QuarterFromTopClockwiseIsTheTopRightQuadrant) {
    const eng::Rect rect{0, 0, 100, 100};
    eng::Vec2 pts[7];
    // Four points: the centre, the middle of the top edge, the corner passed on the way and the
    // middle of the right edge.
    ASSERT_EQ(eng::Image::RadialWedge(rect, 0.25f, eng::Image::RadialTop, true, pts), 4);
    EXPECT_EQ(pts[1], (eng::Vec2{50, 100}));
    EXPECT_EQ(pts[2], (eng::Vec2{100, 100}));
    EXPECT_EQ(pts[3], (eng::Vec2{100, 50}));
    ASSERT_EQ(eng::Image::RadialWedge(rect, 0.25f, eng::Image::RadialTop, false, pts), 4);
    EXPECT_EQ(pts[2], (eng::Vec2{0, 100})) << "counter-clockwise goes left";
}

class ImageDrawTest : public uitest::UiFixture {
protected:
    eng::HeadlessRenderDevice device{1920, 1080};
    eng::TextureAtlas atlas{device, 256};
    eng::Renderer renderer{scene, device, atlas};

    eng::Sprite SolidSprite() {
        std::vector<uint8_t> px(40 * 20 * 4, 200);
        return atlas.Add("Bar", 40, 20, px.data());
    }
    // Output-pixel vertices of this frame.
    const std::vector<eng::Vertex>& Draw() {
        // The returned reference is to the device's own vertices, so the tests copy it into a
        // local before changing the image and drawing again.
        renderer.Render();
        return device.vertices();
    }
};

TEST_F(ImageDrawTest, HorizontalAndVerticalFillCutGeometryAndTextureTogether) {
    eng::Image* img = MakeImage("Bar", canvas, {100, 100, 400, 100});
    img->sprite = SolidSprite();
    img->type = eng::Image::Type::Filled;
    img->fillMethod = eng::Image::FillMethod::Horizontal;
    img->fillAmount = 0.25f;
    const eng::Sprite& s = img->sprite;
    // The texture has to be cut by the same share as the rectangle, or the picture would be
    // squeezed instead of cropped.
    const float du = (s.u1 - s.u0) * 0.25f;

    auto v = Draw();
    ASSERT_EQ(v.size(), 4u);
    EXPECT_NEAR(v[0].x, 100, 1e-3f); // bottom-left
    EXPECT_NEAR(v[1].x, 200, 1e-3f); // a quarter of 400
    EXPECT_NEAR(v[0].y, 1080 - 100, 1e-3f) << "output pixels count from the top";
    EXPECT_NEAR(v[1].u, s.u0 + du, 1e-6f);

    img->fillOrigin = eng::Image::Right;
    v = Draw();
    ASSERT_EQ(v.size(), 4u);
    // Filling from the right keeps the right edge at 500 and moves the left one to 500 - 100 =
    // 400; the texture likewise starts a quarter short of u1.
    EXPECT_NEAR(v[0].x, 400, 1e-3f);
    EXPECT_NEAR(v[0].u, s.u1 - du, 1e-6f);

    img->fillMethod = eng::Image::FillMethod::Vertical;
    img->fillOrigin = eng::Image::Bottom;
    img->fillAmount = 0.5f;
    v = Draw();
    ASSERT_EQ(v.size(), 4u);
    EXPECT_NEAR(v[2].y, 1080 - 150, 1e-3f) << "top edge halfway up";
    // v1 belongs to the bottom edge and v0 to the top, so filling upwards starts at v1 and moves
    // towards v0.
    EXPECT_NEAR(v[2].v, s.v1 - (s.v1 - s.v0) * 0.5f, 1e-6f);

    img->fillAmount = 0;
    EXPECT_TRUE(Draw().empty());
}

TEST_F(ImageDrawTest, RadialFillEmitsTheWedgeAsAFan) {
    eng::Image* img = MakeImage("Cool", canvas, {0, 0, 100, 100});
    img->type = eng::Image::Type::Filled;
    img->fillMethod = eng::Image::FillMethod::Radial360;
    img->fillOrigin = eng::Image::RadialTop;
    img->fillAmount = 0.5f;
    renderer.Render();
    EXPECT_EQ(device.stats().triangles, 3) << "centre, top, two corners, bottom: three triangles";
    img->fillAmount = 1;
    renderer.Render();
    // Sent as a wedge, a full turn would have seven points and so five triangles.
    EXPECT_EQ(device.stats().triangles, 2) << "a full fill is the plain quad";
}

TEST_F(ImageDrawTest, SlicedKeepsCornersAndShrinksBordersThatDoNotFit) {
    std::vector<uint8_t> px(96 * 96 * 4, 255);
    const eng::Sprite panel = atlas.Add("Panel", 96, 96, px.data()).WithBorder({32, 32, 32, 32});
    eng::Image* img = MakeImage("Panel", canvas, {100, 100, 400, 200});
    img->sprite = panel;
    img->type = eng::Image::Type::Sliced;
    auto v = Draw();
    // A 3 × 3 grid of quads, running from the bottom-left cell to the top-right one.
    ASSERT_EQ(v.size(), 9u * 4);
    // First cell: the bottom-left corner, 32 × 32 units showing the picture's bottom-left 32 pixels.
    EXPECT_NEAR(v[1].x - v[0].x, 32, 1e-3f);
    EXPECT_NEAR(v[0].y - v[2].y, 32, 1e-3f);
    EXPECT_NEAR(v[1].u - v[0].u, 32.0f / 256, 1e-6f);
    EXPECT_FLOAT_EQ(v[0].v, panel.v1);
    // Last cell: the top-right corner ends at the rectangle's corner.
    EXPECT_NEAR(v[34].x, 500, 1e-3f);
    EXPECT_NEAR(v[34].y, 1080 - 300, 1e-3f);
    EXPECT_FLOAT_EQ(v[34].u, panel.u1);

    img->fillCenter = false;
    EXPECT_EQ(Draw().size(), 8u * 4);
    img->fillCenter = true;
    img->rectTransform()->sizeDelta = {40, 200}; // left + right borders (64) wider than 40: both become 20
    v = Draw();
    ASSERT_EQ(v.size(), 6u * 4) << "no middle column left";
    // 32 + 32 is scaled by 40 / 64 to 20 + 20. The middle column then has no width and is dropped,
    // leaving two columns of three rows; the height of 200 still holds both borders in full.
    EXPECT_NEAR(v[1].x - v[0].x, 20, 1e-3f);
}

TEST_F(ImageDrawTest, PreserveAspectFitsTheSpriteByThePivot) {
    eng::Image* img = MakeImage("Plane", canvas, {0, 0, 400, 100}); // pivot at the bottom-left corner
    img->sprite = SolidSprite();                                    // 40 × 20
    img->preserveAspect = true;
    auto v = Draw();
    ASSERT_EQ(v.size(), 4u);
    EXPECT_NEAR(v[0].x, 0, 1e-3f);
    EXPECT_NEAR(v[1].x, 200, 1e-3f) << "100 high, so 200 wide";
    img->rectTransform()->pivot = {0.5f, 0.5f};
    // The position places the pivot, so moving the pivot to the centre needs half the size, (200,
    // 50), to keep the rectangle where it was. The 200-wide picture is then centred on 200 and
    // runs from 100 to 300.
    img->rectTransform()->anchoredPosition = {200, 50}; // same rectangle, centred pivot
    v = Draw();
    EXPECT_NEAR(v[0].x, 100, 1e-3f);
    EXPECT_NEAR(v[1].x, 300, 1e-3f);
}

TEST_F(ImageDrawTest, AShadeOverTheWholeScreenDarkensWhatIsUnderItAndAnyOtherIsALayer) {
    eng::Image* under = MakeImage("Under", canvas, {100, 100, 400, 100});
    under->sprite = SolidSprite();
    eng::Image* shade = MakeImage("Shade", canvas, {0, 0, 1920, 1080});
    shade->shade = true;
    shade->color = {0, 0, 0, 0.5f};
    auto v = Draw();
    // A black shade at 0.5 over the whole screen sends no quad of its own; the white tint beneath
    // is halved to 0x80 a channel and stays opaque.
    ASSERT_EQ(v.size(), 4u) << "only the picture under it is sent";
    EXPECT_EQ(v[0].color, 0xFF808080u) << "its tint at half the light";

    // Not covering the screen, it is drawn as any image, over what is under it.
    shade->rectTransform()->SetFixed({0, 0}, {1000, 1080}, {0, 0});
    v = Draw();
    // At 1000 wide the shade still covers the whole picture below, which ends at 500, so it is
    // coverage of the screen that decides. Now both quads are sent, the lower one untouched and
    // the shade after it with its own alpha.
    ASSERT_EQ(v.size(), 8u);
    EXPECT_EQ(v[0].color, 0xFFFFFFFFu);
    EXPECT_EQ(v[4].color >> 24, 0x80u);
}
