#include "engine/physics/Collider2D.hpp"

#include <cmath>

#include "engine/core/Scene.hpp"
#include "engine/physics/TriggerWorld.hpp"

namespace eng {

Vec2 Collider2D::WorldCenter() const {
    return transform().TransformPoint(Vec3(mDef.offset)).xy();
}

float Collider2D::WorldRadius() const {
    Vec3 s = transform().lossyScale();
    return mDef.radius * std::max(std::fabs(s.x), std::fabs(s.y));
}

Vec2 Collider2D::WorldHalfExtents() const {
    if (mDef.shape == ColliderShape::Circle) {
        float r = WorldRadius();
        return {r, r};
    }
    Vec3 s = transform().lossyScale();
    return {std::fabs(mDef.size.x * s.x) * 0.5f, std::fabs(mDef.size.y * s.y) * 0.5f};
}

float Collider2D::WorldAngleDegrees() const {
    return transform().eulerAngles().z;
}

// Disabling always comes first on the scene's paths; this only guards a collider freed another way.
Collider2D::~Collider2D() {
    if (sExisting) --sExisting; // a collider freed on another thread than it was made on
    if (mProxy) TriggerWorld::Of(scene()).Remove(*this);
}

void Collider2D::Reshaped() {
    if (mProxy) TriggerWorld::Of(scene()).Reshaped(*this);
}

void Collider2D::OnEnable() {
    TriggerWorld::Of(scene()).Add(*this);
}
void Collider2D::OnDisable() {
    TriggerWorld::Of(scene()).Remove(*this);
}

} // namespace eng
