/*
 * Checks how anchors, pivot, position, size and scale combine into a rectangle in canvas units. A
 * table covers one level under the canvas and one under a panel, and a second test covers margins,
 * rotation and a parent that moves. Rectangles are read right after the fields are written, with
 * no frame between, so CanvasRect has to reflect the current values of the object and its parents.
 */
#include <gtest/gtest.h>

#include "UiFixture.hpp"

namespace {

class RectTransformTest : public uitest::UiFixture {};

// One set of inputs for a RectTransform and the rectangle it must give, measured from the canvas's
// bottom-left corner even when the parent is a panel.
struct LayoutCase {
    const char* name;
    eng::Vec2 anchorMin, anchorMax, pivot, position, sizeDelta;
    eng::Vec3 scale;
    eng::Rect expected; // canvas units
};

void ExpectRectNear(const eng::Rect& a, const eng::Rect& b) {
    EXPECT_NEAR(a.x, b.x, 1e-3f);
    EXPECT_NEAR(a.y, b.y, 1e-3f);
    EXPECT_NEAR(a.width, b.width, 1e-3f);
    EXPECT_NEAR(a.height, b.height, 1e-3f);
}

} // namespace

TEST_F(RectTransformTest, AnchorsPivotAndScaleTable) {
    // Inside the 1920 × 1080 canvas and inside a panel at (100, 100) of 400 × 200.
    auto* panel = MakeRect("Panel", canvas, {100, 100, 400, 200});
    const eng::Vec3 one{1, 1, 1};
    // The size is the span between the anchors plus sizeDelta, and position offsets the pivot from
    // its place in that span. For "stretch inset" the size is 1920 - 40 = 1880 by 1080 - 60 =
    // 1020, the pivot lies at (950, 530), and half the size back from it is (10, 20).
    const LayoutCase inCanvas[] = {
        {"stretch", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, one, {0, 0, 1920, 1080}},
        {"stretch inset", {0, 0}, {1, 1}, {0.5f, 0.5f}, {-10, -10}, {-40, -60}, one, {10, 20, 1880, 1020}},
        {"top-right corner", {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {100, 50}, one, {1810, 1020, 100, 50}},
        {"bottom-left corner", {0, 0}, {0, 0}, {0, 0}, {5, 5}, {10, 10}, one, {5, 5, 10, 10}},
        {"centre", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}, one, {860, 490, 200, 100}},
        {"centre, pivot top-left",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0, 1},
         {0, 0},
         {200, 100},
         one,
         {960, 440, 200, 100}},
        {"top bar", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {-100, 80}, one, {50, 1000, 1820, 80}},
        {"scaled about pivot",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0, 0},
         {100, 100},
         {2, 2, 1},
         {860, 440, 200, 200}},
        {"scaled about corner pivot",
         {0, 0},
         {0, 0},
         {0, 0},
         {0, 0},
         {100, 100},
         {0.5f, 0.5f, 1},
         {0, 0, 50, 50}},
    };
    // The panel's own offset is included: its right edge is at 500, so a 50-wide child pinned
    // there by its right side starts at 450.
    const LayoutCase inPanel[] = {
        {"stretch", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, one, {100, 100, 400, 200}},
        {"bottom-right", {1, 0}, {1, 0}, {1, 0}, {0, 0}, {50, 50}, one, {450, 100, 50, 50}},
        {"right half", {0.5f, 0}, {1, 1}, {0, 0}, {0, 0}, {0, 0}, one, {300, 100, 200, 200}},
    };
    // Each tuple turns its array into a pointer, so both have the same type, as the braced list
    // requires; the length therefore travels separately.
    for (auto [parent, cases, n] : {std::tuple{canvas, inCanvas, std::size(inCanvas)},
                                    std::tuple{&panel->sceneObject(), inPanel, std::size(inPanel)}}) {
        for (size_t i = 0; i < n; ++i) {
            const LayoutCase& c = cases[i];
            SCOPED_TRACE(std::string(parent->name()) + ": " + c.name);
            auto* rt = MakeRect(c.name, parent, {});
            rt->anchorMin = c.anchorMin;
            rt->anchorMax = c.anchorMax;
            rt->pivot = c.pivot;
            rt->anchoredPosition = c.position;
            rt->sizeDelta = c.sizeDelta;
            rt->transform().SetLocalScale(c.scale);
            ExpectRectNear(rt->CanvasRect(), c.expected);
        }
    }
}

TEST_F(RectTransformTest, StretchMarginsAndRotationAndMovingTheParent) {
    auto* panel = MakeRect("Panel", canvas, {100, 100, 400, 200});
    auto* inset = MakeRect("Inset", &panel->sceneObject(), {});
    inset->pivot = {0.25f, 0.75f};
    inset->SetStretch(10, 20, 30, 40);
    // The margins are left, bottom, right and top: 400 - 10 - 30 = 360 wide and 200 - 20 - 40 =
    // 140 high. The off-centre pivot must not affect them.
    ExpectRectNear(inset->CanvasRect(), {110, 120, 360, 140});
    // A quarter turn about the pivot swaps the extent of a centred square-ish rectangle.
    auto* turned = MakeRect("Turned", canvas, {});
    turned->SetFixed({0.5f, 0.5f}, {200, 100});
    turned->transform().SetLocalEulerAngles({0, 0, 90});
    // The centre stays at (960, 540) while 200 × 100 becomes 100 × 200, so the corner moves to
    // (910, 440).
    ExpectRectNear(turned->CanvasRect(), {910, 440, 100, 200});
    // Children follow their parent's anchored position.
    panel->anchoredPosition = {300, 100};
    ExpectRectNear(inset->CanvasRect(), {310, 120, 360, 140});
}
