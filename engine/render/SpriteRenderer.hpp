// Draws a sprite at its object's transform, in world units. While enabled and active it is on its
// scene's RenderWorld list the Renderer draws from, ordered by sortingOrder, then by when it was
// enabled.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/render/Sprite.hpp"

namespace eng {

class SpriteRenderer : public Component {
public:
    SpriteRenderer() { ++sLive; }
    explicit SpriteRenderer(const Sprite& s, int order = 0) : sprite(s), sortingOrder(order) { ++sLive; }
    ~SpriteRenderer() override { --sLive; }

    Sprite sprite;
    Color color = Color::White();
    int sortingOrder = 0;
    // Mirror the picture about the object's origin.
    bool flipX = false, flipY = false;

    // The sprite's rectangle in its own units (pivot at the origin), before the transform.
    Rect localBounds() const;
    // Axis-aligned world rectangle covering the drawn sprite.
    Rect bounds() const;
    uint64_t registrationOrder() const { return mOrder; }

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class RenderWorld;
    // Renderers in existence on this thread, enabled or not: room to keep on the list.
    static inline thread_local size_t sLive = 0;
    uint64_t mOrder = 0;
    uint32_t mSlot = 0;
};

} // namespace eng
