/*
 * Gives the orthographic mapping between world and screen. An enabled camera is registered with
 * its scene's RenderWorld, where FirstOf and main look it up. Both point conversions go through
 * WorldToScreen, one scale for x and y plus an offset.
 */
#include "engine/render/Camera.hpp"

#include <algorithm>

#include "engine/core/Scene.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/render/RenderWorld.hpp"

namespace eng {

void Camera::OnEnable() {
    RenderWorld::Of(scene()).AddCamera(*this);
}

void Camera::OnDisable() {
    // Find can return null, and then there is no list to leave.
    if (RenderWorld* world = RenderWorld::Find(scene())) world->RemoveCamera(*this);
}

Camera* Camera::FirstOf(const Scene& scene) {
    const RenderWorld* world = RenderWorld::Find(scene);
    return world ? world->firstCamera() : nullptr;
}

Camera* Camera::main() {
    const Scene* s = Scene::Current();
    return s ? FirstOf(*s) : nullptr;
}

Vec2 Camera::ScreenSizeOf(const Scene& scene) {
    // At least one pixel each way, so aspect() never divides by zero.
    return {static_cast<float>(std::max(1, scene.screenWidth())),
            static_cast<float>(std::max(1, scene.screenHeight()))};
}

Vec2 Camera::ScreenSize() {
    const Scene* s = Scene::Current();
    return s ? ScreenSizeOf(*s)
             : Vec2{static_cast<float>(Scene::kDefaultScreenWidth),
                    static_cast<float>(Scene::kDefaultScreenHeight)};
}

float Camera::aspect() const {
    const Vec2 s = ScreenSizeOf(scene());
    return s.x / s.y;
}

Affine2 Camera::WorldToScreen() const {
    const Vec2 screen = ScreenSizeOf(scene());
    // A screen 720 px high with size 5 gives 72 px per unit. The floor keeps the division finite
    // when the size is zero or negative.
    const float k = screen.y / (2.0f * std::max(orthographicSize, 1e-6f)); // pixels per world unit
    const Vec2 c = transform().position().xy();
    return {k, 0, 0, k, screen.x * 0.5f - c.x * k, screen.y * 0.5f - c.y * k};
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
    const Vec2 p = WorldToScreen().Apply(world.xy());
    return {p.x, p.y, world.z - transform().position().z};
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screenPx) const {
    const Vec2 p = WorldToScreen().Inverse().Apply(screenPx.xy());
    // Adds back the camera z that WorldToScreenPoint subtracts, so depth survives the round trip.
    return {p.x, p.y, transform().position().z + screenPx.z};
}

Rect Camera::ViewRect() const {
    const float h = orthographicSize * 2, w = h * aspect();
    const Vec2 c = transform().position().xy();
    return {c.x - w * 0.5f, c.y - h * 0.5f, w, h};
}

} // namespace eng
