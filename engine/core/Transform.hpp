// Position, rotation and scale of a scene object relative to its parent. World values are
// composed through the parent chain when first asked for and kept until this transform or one
// above it changes, so moving a parent moves its children for free and asking twice costs once.
//
// A change un-keeps the world values of the transform and of every transform below it that keeps
// some; a watched object among them (one with trigger colliders) is reported to the scene's move
// listener, so the trigger world learns what moved without looking at what did not.
#pragma once

#include <cstdint>

#include "engine/core/Math.hpp"

namespace eng {

class SceneObject;

class Transform {
public:
    explicit Transform(SceneObject& owner) : mOwner(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    SceneObject& sceneObject() const { return mOwner; }
    Transform* parent() const;

    Vec3 localPosition() const { return mLocalPosition; }
    void SetLocalPosition(Vec3 p) {
        mLocalPosition = p;
        Changed();
    }
    Quat localRotation() const { return mLocalRotation; }
    void SetLocalRotation(Quat q) {
        mLocalRotation = q;
        Changed();
    }
    Vec3 localScale() const { return mLocalScale; }
    void SetLocalScale(Vec3 s) {
        mLocalScale = s;
        Changed();
    }
    Vec3 localEulerAngles() const { return mLocalRotation.EulerAngles(); }
    void SetLocalEulerAngles(Vec3 e) { SetLocalRotation(Quat::Euler(e.x, e.y, e.z)); }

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

    // The next change of this transform or of one above it is reported (when its object is
    // watched), as a change below kept world values always is.
    void WatchChanges() const { Keep(); }

private:
    friend class SceneObject;
    enum Known : uint8_t { kPosition = 1, kRotation = 2, kScale = 4 };

    // Called after every change of a local value, and when the parent changes.
    void Changed() {
        if (mKept) Unkeep();
    }
    void Unkeep();
    // Un-keeps this transform and the kept ones below it; its parent has counted it off already.
    void Forget();
    // Marks this transform and every one above it as keeping world values. Invariants: a kept
    // transform has a kept parent, so a change that finds a transform not kept has nothing to
    // un-keep below it either; and its parent counts it in mKeptChildren (a child destroyed while
    // kept may leave the count too high, never too low), so the children of a transform that
    // counts none are not looked at.
    void Keep() const;

    // What un-keeping and a kept read touch comes first, so that with the owner's parent just
    // before it (see SceneObject) it fills one cache line; the local values follow.
    SceneObject& mOwner;
    mutable uint8_t mKnown = 0; // which world values are kept
    mutable bool mKept = false; // world values may be kept here or below
    mutable uint32_t mKeptChildren = 0;
    mutable Vec3 mWorldPosition{};
    mutable Quat mWorldRotation{};
    mutable Vec3 mWorldScale{1, 1, 1};
    Vec3 mLocalPosition{};
    Quat mLocalRotation{};
    Vec3 mLocalScale{1, 1, 1};
};

} // namespace eng
