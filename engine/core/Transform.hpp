// Position, rotation and scale of a scene object relative to its parent. World values are
// composed through the parent chain on request, so moving a parent moves its children for free.
#pragma once

#include "engine/core/Math.hpp"

namespace eng {

class SceneObject;

class Transform {
public:
    explicit Transform(SceneObject& owner) : mOwner(owner) {}

    SceneObject& sceneObject() const { return mOwner; }
    Transform* parent() const;

    Vec3 localPosition() const { return mLocalPosition; }
    void SetLocalPosition(Vec3 p) { mLocalPosition = p; }
    Quat localRotation() const { return mLocalRotation; }
    void SetLocalRotation(Quat q) { mLocalRotation = q; }
    Vec3 localScale() const { return mLocalScale; }
    void SetLocalScale(Vec3 s) { mLocalScale = s; }
    Vec3 localEulerAngles() const { return mLocalRotation.EulerAngles(); }
    void SetLocalEulerAngles(Vec3 e) { mLocalRotation = Quat::Euler(e.x, e.y, e.z); }

    Vec3 position() const;
    void SetPosition(Vec3 world);
    Quat rotation() const;
    void SetRotation(Quat world);
    Vec3 eulerAngles() const { return rotation().EulerAngles(); }
    void SetEulerAngles(Vec3 e) { SetRotation(Quat::Euler(e.x, e.y, e.z)); }
    Vec3 lossyScale() const;

    Vec3 right() const { return rotation().Rotate({1, 0, 0}); }
    Vec3 up() const { return rotation().Rotate({0, 1, 0}); }

    // Local point of this transform to world space, and back.
    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;
    // Moves in world space.
    void Translate(Vec3 delta) { SetPosition(position() + delta); }

private:
    SceneObject& mOwner;
    Vec3 mLocalPosition{};
    Quat mLocalRotation{};
    Vec3 mLocalScale{1, 1, 1};
};

} // namespace eng
