/*
 * Turns a sprite or a plain colour into rectangles or a triangle fan for the batch. Populate first
 * fits the rectangle to the sprite's proportions if asked, then takes one route: shade,
 * nine-slice, whole rectangle, straight cut or radial wedge. Partial fills cut the texture
 * coordinates together with the geometry, so the picture is uncovered and not squeezed. Rectangles
 * grow upwards in y while v grows downwards, which is why the v values are paired in reverse.
 */
#include "engine/ui/Image.hpp"

#include <cmath>

#include "engine/core/SceneObject.hpp"
#include "engine/render/MeshBatch.hpp"
#include "engine/ui/RectTransform.hpp"

namespace eng {

void Image::SetNativeSize() {
    if (!sprite.valid()) return;
    if (auto* rt = rectTransform()) rt->sizeDelta = sprite.pixelSize();
}

namespace {

// Point on the border of the square [-1, 1]² in direction `deg`.
Vec2 SquareBorder(float deg) {
    const float r = deg * kDeg2Rad;
    const float c = std::cos(r), s = std::sin(r);
    // Dividing by the larger component pushes the point out to the square's border: 45° gives (1,
    // 1) and 30° gives about (1, 0.577). The larger one is at least about 0.707, so the division
    // cannot fail.
    const float m = std::max(std::fabs(c), std::fabs(s));
    // Snap what should be exact (edge midpoints, corners) so wedges meet the border cleanly.
    const auto snap = [](float v) {
        return std::fabs(v) < 1e-5f ? 0.0f : std::fabs(std::fabs(v) - 1) < 1e-5f ? std::copysign(1.0f, v) : v;
    };
    return {snap(c / m), snap(s / m)};
}

} // namespace

int Image::RadialWedge(const Rect& rect, float amount, int origin, bool clockwise, Vec2 out[7]) {
    amount = math::Clamp01(amount);
    if (amount <= 0) return 0;
    static constexpr float kOriginAngle[4] = {-90, 0, 90, 180};
    // The mask keeps the index within the four angles, so an origin of 5 acts as 1.
    const float start = kOriginAngle[origin & 3];
    const float sweep = amount * 360.0f;
    const float dir = clockwise ? -1.0f : 1.0f;
    // Normalised square points, then mapped onto the rectangle.
    Vec2 pts[7];
    int n = 0;
    pts[n++] = {0, 0};
    pts[n++] = SquareBorder(start);
    // Corners sit at 45° + k·90°; take those strictly inside the sweep, in sweep order.
    const float startRel = std::fmod(std::fmod(dir * (45.0f - start), 90.0f) + 90.0f, 90.0f);
    // A quarter fill clockwise from the top sweeps 90°, passes one corner at 45° and yields four
    // points: centre, top middle, top-right corner, right middle. A full sweep passes four
    // corners, which makes the seven points out must hold. The small margin keeps a sweep that
    // ends on a corner from adding that corner twice.
    for (float t = startRel == 0 ? 90.0f : startRel; t < sweep - 1e-4f; t += 90.0f)
        pts[n++] = SquareBorder(start + dir * t);
    pts[n++] = SquareBorder(start + dir * sweep);
    for (int i = 0; i < n; ++i)
        out[i] = {rect.x + (pts[i].x + 1) * 0.5f * rect.width, rect.y + (pts[i].y + 1) * 0.5f * rect.height};
    return n;
}

void Image::PopulateSliced(MeshBatch& batch, const Rect& rect, uint32_t rgba) {
    const SpriteBorder& b = sprite.border;
    float l = b.left * borderScale, r = b.right * borderScale, bo = b.bottom * borderScale,
          t = b.top * borderScale;
    // Borders wider than the rectangle shrink together, keeping their proportions.
    if (l + r > rect.width && l + r > 0) {
        // With borders of 30 and 10 on a width of 20, k is 0.5 and they become 15 and 5. The
        // middle column then has no width and is skipped below.
        const float k = rect.width / (l + r);
        l *= k, r *= k;
    }
    if (bo + t > rect.height && bo + t > 0) {
        const float k = rect.height / (bo + t);
        bo *= k, t *= k;
    }
    const float xs[4] = {rect.x, rect.x + l, rect.xMax() - r, rect.xMax()};
    const float ys[4] = {rect.y, rect.y + bo, rect.yMax() - t, rect.yMax()};
    const float du = (sprite.u1 - sprite.u0) / static_cast<float>(sprite.pixelRect.width);
    const float dv = (sprite.v1 - sprite.v0) / static_cast<float>(sprite.pixelRect.height);
    // Uses the sprite's own border pixels, not the scaled or shrunken sizes, so each corner shows
    // its whole piece of the picture at whatever size it is drawn.
    const float us[4] = {sprite.u0, sprite.u0 + b.left * du, sprite.u1 - b.right * du, sprite.u1};
    // v runs downwards: the bottom row of slices uses the bottom of the picture.
    const float vs[4] = {sprite.v1, sprite.v1 - b.bottom * dv, sprite.v0 + b.top * dv, sprite.v0};
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            if (row == 1 && col == 1 && !fillCenter) continue;
            const Rect cell{xs[col], ys[row], xs[col + 1] - xs[col], ys[row + 1] - ys[row]};
            if (cell.width <= 0 || cell.height <= 0) continue;
            batch.AddRect(sprite.texture, cell, us[col], vs[row + 1], us[col + 1], vs[row], rgba);
        }
}

void Image::Populate(MeshBatch& batch, const Rect& fullRect, Color drawColor) {
    Rect rect = fullRect;
    if (preserveAspect && sprite.valid() && type != Type::Sliced && rect.width > 0 && rect.height > 0) {
        const Vec2 pivot = rectTransform() ? rectTransform()->pivot : Vec2{0.5f, 0.5f};
        const float spriteRatio = sprite.pixelSize().x / sprite.pixelSize().y;
        // A square sprite in a 200 by 100 rectangle has ratio 1 against 2, so the width drops to
        // 100, and a pivot of 0.5 moves x by 50 to centre it.
        if (rect.width / rect.height > spriteRatio) {
            const float w = rect.height * spriteRatio;
            rect.x += (rect.width - w) * pivot.x;
            rect.width = w;
        } else {
            const float h = rect.width / spriteRatio;
            rect.y += (rect.height - h) * pivot.y;
            rect.height = h;
        }
    }
    if (shade && !sprite.valid() && batch.CoversOutput(rect)) {
        batch.ShadeBelow(drawColor);
        return;
    }
    const uint32_t rgba = drawColor.ToRgba8();
    TextureId tex;
    float u0, v0, u1, v1;
    if (sprite.valid()) {
        tex = sprite.texture;
        u0 = sprite.u0, v0 = sprite.v0, u1 = sprite.u1, v1 = sprite.v1;
    } else {
        tex = batch.whiteTexture();
        // One white texel for all corners leaves just the vertex colour.
        u0 = u1 = batch.whiteUV().x;
        v0 = v1 = batch.whiteUV().y;
    }
    // A sliced image whose sprite has no border goes on to the plain rectangle below.
    if (type == Type::Sliced && sprite.valid() && !sprite.border.empty()) {
        PopulateSliced(batch, rect, rgba);
        return;
    }
    if (type != Type::Filled || fillAmount >= 1) {
        batch.AddRect(tex, rect, u0, v0, u1, v1, rgba);
        return;
    }
    const float f = math::Clamp01(fillAmount);
    if (f <= 0) return;
    if (fillMethod == FillMethod::Horizontal) {
        Rect r = rect;
        r.width *= f;
        const float du = (u1 - u0) * f;
        // At f 0.25 a 200 wide rectangle keeps 50 units and a quarter of the u range, both taken
        // from the right edge here. Other origins cut from the left.
        if (fillOrigin == Right) {
            r.x = rect.xMax() - r.width;
            batch.AddRect(tex, r, u1 - du, v0, u1, v1, rgba);
        } else {
            batch.AddRect(tex, r, u0, v0, u0 + du, v1, rgba);
        }
        return;
    }
    if (fillMethod == FillMethod::Vertical) {
        Rect r = rect;
        r.height *= f;
        const float dv = (v1 - v0) * f; // v grows downwards
        if (fillOrigin == Top) {
            r.y = rect.yMax() - r.height;
            batch.AddRect(tex, r, u0, v0, u1, v0 + dv, rgba);
        } else {
            batch.AddRect(tex, r, u0, v1 - dv, u1, v1, rgba);
        }
        return;
    }
    Vec2 pts[7], uvs[7];
    const int n = RadialWedge(rect, f, fillOrigin, fillClockwise, pts);
    for (int i = 0; i < n; ++i) {
        const float tx = rect.width != 0 ? (pts[i].x - rect.x) / rect.width : 0;
        const float ty = rect.height != 0 ? (pts[i].y - rect.y) / rect.height : 0;
        // ty is 0 at the bottom, where the picture's v1 belongs, and 1 at the top, where v0 does.
        uvs[i] = {u0 + (u1 - u0) * tx, v1 + (v0 - v1) * ty};
    }
    batch.AddFan(tex, pts, uvs, n, rgba);
}

} // namespace eng
