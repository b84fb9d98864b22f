#include "engine/render/Camera.hpp"

#include <algorithm>

#include "engine/core/Scene.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/input/Input.hpp"

namespace eng {

thread_local std::vector<Camera*> Camera::sEnabled;

void Camera::OnEnable() {
    sEnabled.push_back(this);
}

void Camera::OnDisable() {
    auto it = std::find(sEnabled.begin(), sEnabled.end(), this);
    if (it != sEnabled.end()) sEnabled.erase(it);
}

Camera* Camera::FirstOf(const Scene& scene) {
    for (Camera* c : sEnabled)
        if (&c->scene() == &scene) return c;
    return nullptr;
}

Camera* Camera::main() {
    if (Scene* s = Scene::Current())
        if (Camera* c = FirstOf(*s)) return c;
    return sEnabled.empty() ? nullptr : sEnabled.front();
}

Vec2 Camera::ScreenSize() {
    return {static_cast<float>(std::max(1, Input::screenWidth())),
            static_cast<float>(std::max(1, Input::screenHeight()))};
}

float Camera::aspect() const {
    const Vec2 s = ScreenSize();
    return s.x / s.y;
}

Affine2 Camera::WorldToScreen() const {
    const Vec2 screen = ScreenSize();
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
    return {p.x, p.y, transform().position().z + screenPx.z};
}

Rect Camera::ViewRect() const {
    const float h = orthographicSize * 2, w = h * aspect();
    const Vec2 c = transform().position().xy();
    return {c.x - w * 0.5f, c.y - h * 0.5f, w, h};
}

} // namespace eng
