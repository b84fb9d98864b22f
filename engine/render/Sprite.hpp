// A picture: a pixel rectangle of a texture (usually an atlas page), its pivot and its scale in
// the world. A default Sprite has no texture and draws nothing in a SpriteRenderer.
#pragma once

#include "engine/core/Math.hpp"
#include "engine/platform/RenderDevice.hpp"

namespace eng {

// Nine-slice insets in pixels of the sprite: corners keep their size when a sliced image stretches.
struct SpriteBorder {
    float left = 0, bottom = 0, right = 0, top = 0;
    constexpr bool operator==(const SpriteBorder&) const = default;
    constexpr bool empty() const { return left <= 0 && bottom <= 0 && right <= 0 && top <= 0; }
};

struct Sprite {
    TextureId texture = 0;
    RectInt pixelRect{};                  // in the texture, origin top-left, y down
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0; // texture coordinates of the rect's top-left and bottom-right
    Vec2 pivot{0.5f, 0.5f};               // 0..1 of the rect, origin bottom-left
    float pixelsPerUnit = 100;
    SpriteBorder border{};

    bool valid() const { return texture != 0 && pixelRect.width > 0 && pixelRect.height > 0; }
    Vec2 pixelSize() const {
        return {static_cast<float>(pixelRect.width), static_cast<float>(pixelRect.height)};
    }
    // Size in world units at scale 1.
    Vec2 worldSize() const { return pixelSize() / pixelsPerUnit; }
    Sprite WithPivot(Vec2 p) const {
        Sprite s = *this;
        s.pivot = p;
        return s;
    }
    Sprite WithBorder(SpriteBorder b) const {
        Sprite s = *this;
        s.border = b;
        return s;
    }
    Sprite WithPixelsPerUnit(float ppu) const {
        Sprite s = *this;
        s.pixelsPerUnit = ppu;
        return s;
    }
};

} // namespace eng
