// A sprite (or plain colour, without one) stretched over its rectangle. Sliced images keep the
// sprite's border (nine-slice) corners at their size, in canvas units of borderScale per pixel,
// and stretch the edges and centre; borders larger than the rectangle shrink to fit. Filled images show part
// of the picture: Horizontal and Vertical cut it from an edge, Radial360 sweeps a wedge from the
// centre (the cool-down look). The wedge is cut exactly along the rectangle's border, with the
// angle measured as if the rectangle were a square.
#pragma once

#include <cstdint>

#include "engine/render/Sprite.hpp"
#include "engine/ui/Graphic.hpp"

namespace eng {

class Image : public Graphic {
public:
    enum class Type : uint8_t { Simple, Sliced, Filled };
    enum class FillMethod : uint8_t { Horizontal, Vertical, Radial360 };
    // fillOrigin values: Horizontal 0 left, 1 right; Vertical 0 bottom, 1 top;
    // Radial360 0 bottom, 1 right, 2 top, 3 left.
    enum Origin : int { Left = 0, Right = 1 };
    enum VerticalOrigin : int { Bottom = 0, Top = 1 };
    enum RadialOrigin : int { RadialBottom = 0, RadialRight = 1, RadialTop = 2, RadialLeft = 3 };

    Image() = default;
    explicit Image(const Sprite& s) : sprite(s) {}

    Sprite sprite;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    int fillOrigin = 0;
    bool fillClockwise = true;
    float fillAmount = 1;
    float borderScale = 1;  // canvas units per border pixel of a sliced sprite
    bool fillCenter = true; // sliced: false leaves the middle empty (frames)
    // Simple and filled images: fit the sprite's proportions inside the rectangle, placed by the pivot.
    bool preserveAspect = false;
    // A plain shade: while it covers the whole output it darkens what was drawn before it
    // (MeshBatch::ShadeBelow) instead of laying a translucent layer over every pixel. It still
    // takes touches like any image.
    bool shade = false;

    // Sizes the rectangle to the sprite's pixels.
    void SetNativeSize();

    void Populate(MeshBatch& batch, const Rect& rect, Color drawColor) override;

    // The radial wedge of `rect` for a fill amount, as a fan: centre first, then the border
    // points in sweep order. Returns the point count (0 for an empty fill, at most 7).
    static int RadialWedge(const Rect& rect, float amount, int origin, bool clockwise, Vec2 out[7]);

private:
    void PopulateSliced(MeshBatch& batch, const Rect& rect, uint32_t rgba);
};

} // namespace eng
