#include "engine/core/Transform.hpp"

#include "engine/core/SceneObject.hpp"

namespace eng {

Transform* Transform::parent() const {
    SceneObject* p = mOwner.parent();
    return p ? &p->transform() : nullptr;
}

Vec3 Transform::TransformPoint(Vec3 local) const {
    Vec3 p = mLocalRotation.Rotate(Vec3::Scale(local, mLocalScale)) + mLocalPosition;
    const Transform* t = parent();
    return t ? t->TransformPoint(p) : p;
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
    const Transform* t = parent();
    Vec3 p = t ? t->InverseTransformPoint(world) : world;
    p = mLocalRotation.Inverse().Rotate(p - mLocalPosition);
    auto safeDiv = [](float a, float b) { return b != 0 ? a / b : 0.0f; };
    return {safeDiv(p.x, mLocalScale.x), safeDiv(p.y, mLocalScale.y), safeDiv(p.z, mLocalScale.z)};
}

Vec3 Transform::position() const {
    const Transform* t = parent();
    return t ? t->TransformPoint(mLocalPosition) : mLocalPosition;
}

void Transform::SetPosition(Vec3 world) {
    const Transform* t = parent();
    mLocalPosition = t ? t->InverseTransformPoint(world) : world;
}

Quat Transform::rotation() const {
    const Transform* t = parent();
    return t ? t->rotation() * mLocalRotation : mLocalRotation;
}

void Transform::SetRotation(Quat world) {
    const Transform* t = parent();
    mLocalRotation = t ? (t->rotation().Inverse() * world).Normalized() : world;
}

Vec3 Transform::lossyScale() const {
    const Transform* t = parent();
    return t ? Vec3::Scale(t->lossyScale(), mLocalScale) : mLocalScale;
}

} // namespace eng
