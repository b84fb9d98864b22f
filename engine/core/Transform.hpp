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

class Scene;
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
        mOnlyMoves = OnlyMoves(q, mLocalScale);
        Changed();
    }
    Vec3 localScale() const { return mLocalScale; }
    void SetLocalScale(Vec3 s) {
        mLocalScale = s;
        mOnlyMoves = OnlyMoves(mLocalRotation, s);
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
    friend class Scene; // a destroyed object leaves its parent's list of kept children
    enum Known : uint8_t { kPosition = 1, kRotation = 2, kScale = 4 };

    static constexpr bool OnlyMoves(Quat r, Vec3 s) {
        return r.x == 0 && r.y == 0 && r.z == 0 && r.w == 1 && s.x == 1 && s.y == 1 && s.z == 1;
    }
    // Called after every change of a local value, and when the parent changes.
    void Changed() {
        if (mKept) Forget();
    }
    // Un-keeps this transform and the kept ones below it.
    void Forget();
    // Un-keeps the listed children from `first` on and the kept ones below them (all in `scene`).
    static void ForgetListed(const Transform* first, Scene& scene);
    // Marks this transform and every one above it as keeping world values. Invariants: a kept
    // transform has a kept parent, so a change that finds a transform not kept has nothing to
    // un-keep below it either; and a kept transform is in its parent's list of children to
    // forget (mFirstKept, linked through mNextKept), so un-keeping walks those alone, without
    // reading the list of all children. A child un-kept on its own stays listed (mListed) until
    // its parent forgets or it leaves the parent, so that keeping and un-keeping touch nobody else.
    void Keep() const;
    // Takes this transform out of its parent's list (before it leaves the parent or dies).
    void LeaveKeptList() const;

    // What un-keeping and a kept read touch comes first (see SceneObject); the local values follow.
    SceneObject& mOwner;
    mutable uint8_t mKnown = 0;   // which world values are kept
    mutable bool mKept = false;   // world values may be kept here or below
    mutable bool mListed = false; // in the parent's list
    bool mOnlyMoves = true;       // no turn and no scaling: points pass through as an addition
    // The object's watch tag (SceneObject::moveTag), here so that un-keeping a child reads one
    // cache line of it, not also the object's head.
    uint32_t mMoveTag = 0;
    mutable const Transform* mFirstKept = nullptr;
    mutable const Transform* mNextKept = nullptr;
    mutable Vec3 mWorldPosition{};
    mutable Quat mWorldRotation{};
    mutable Vec3 mWorldScale{1, 1, 1};
    Vec3 mLocalPosition{};
    Quat mLocalRotation{};
    Vec3 mLocalScale{1, 1, 1};
};

} // namespace eng
