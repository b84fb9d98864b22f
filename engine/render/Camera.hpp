// The orthographic view of the world: centred on its object's position, `orthographicSize`
// world units from the centre to the top edge, the width following the screen's aspect.
// Screen points are pixels with the origin at the bottom-left, as eng::Input reports touches.
#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/render/Affine2.hpp"

namespace eng {

class Scene;

class Camera : public Component {
public:
    float orthographicSize = 5;
    Color backgroundColor = Color::Rgba8(12, 20, 38);

    // The first enabled camera of the current scene, or nullptr.
    static Camera* main();
    // The first enabled camera of `scene`.
    static Camera* FirstOf(const Scene& scene);

    // z of the result is the camera's z plus the screen point's z, the distance in front of it.
    Vec3 ScreenToWorldPoint(Vec3 screenPx) const;
    Vec3 WorldToScreenPoint(Vec3 world) const;
    // World xy to screen pixels (origin bottom-left) as one map.
    Affine2 WorldToScreen() const;
    // The world rectangle in view.
    Rect ViewRect() const;
    float aspect() const;
    // Size in pixels of the screen `scene` is shown on (at least 1 x 1), and of the current scene's.
    static Vec2 ScreenSizeOf(const Scene& scene);
    static Vec2 ScreenSize();

    void OnEnable() override;
    void OnDisable() override;
};

} // namespace eng
