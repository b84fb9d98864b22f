/*
 * Joins and leaves the scene's RenderWorld as it is enabled and disabled, and works out the
 * sprite's rectangle around its pivot.
 */
#include "engine/render/SpriteRenderer.hpp"

#include <algorithm>

#include "engine/core/Transform.hpp"
#include "engine/render/Affine2.hpp"
#include "engine/render/RenderWorld.hpp"

namespace eng {

void SpriteRenderer::OnEnable() {
    RenderWorld& world = RenderWorld::Of(scene());
    // Taken anew at each enabling, so a re-enabled sprite is drawn over others of equal order.
    mOrder = world.NextSequence();
    // Room for every renderer there is: a pooled shot coming out must not allocate.
    world.AddSprite(*this, sLive);
}

void SpriteRenderer::OnDisable() {
    if (RenderWorld* world = RenderWorld::Find(scene())) world->RemoveSprite(*this);
}

Rect SpriteRenderer::localBounds() const {
    const Vec2 size = sprite.worldSize();
    // Puts the pivot at (0, 0): 200×100 pixels at 100 per unit, pivot centred, span x -1..1 and y
    // -0.5..0.5.
    return {-sprite.pivot.x * size.x, -sprite.pivot.y * size.y, size.x, size.y};
}

Rect SpriteRenderer::bounds() const {
    const Rect r = localBounds();
    const Affine2 m = Affine2::FromTransform(transform());
    const Vec2 p[4] = {m.Apply({r.x, r.y}), m.Apply({r.xMax(), r.y}), m.Apply({r.xMax(), r.yMax()}),
                       m.Apply({r.x, r.yMax()})};
    // Under rotation any corner may be the outermost, so all four count.
    float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
    for (const Vec2& q : p) {
        x0 = std::min(x0, q.x), x1 = std::max(x1, q.x);
        y0 = std::min(y0, q.y), y1 = std::max(y1, q.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

} // namespace eng
