#include "engine/core/Transform.hpp"

#include <cstring>

#include "engine/core/Scene.hpp"
#include "engine/core/SceneObject.hpp"

namespace eng {

Transform* Transform::parent() const {
    SceneObject* p = mOwner.parent();
    return p ? &p->transform() : nullptr;
}

void Transform::Keep() const {
    for (const Transform* t = this; !t->mKept;) {
        t->mKept = true;
        const Transform* p = t->parent();
        if (!p) break;
        if (!t->mListed) {
            t->mListed = true;
            t->mNextKept = p->mFirstKept;
            p->mFirstKept = t;
        }
        t = p;
    }
}

void Transform::LeaveKeptList() const {
    if (!mListed) return;
    mListed = false;
    const Transform* p = parent();
    for (const Transform** link = p ? &p->mFirstKept : nullptr; link && *link; link = &(*link)->mNextKept)
        if (*link == this) {
            *link = mNextKept;
            break;
        }
    mNextKept = nullptr;
}

void Transform::Forget() {
    mKept = false;
    mKnown = 0;
    if (mMoveTag) mOwner.mScene.NotifyMoved(mOwner);
    // Most moving objects (shots, aircraft parts nobody asked about) keep nothing below them.
    const Transform* c = mFirstKept;
    if (!c) return;
    mFirstKept = nullptr;
    // Everything below is in the same scene: the children's own objects need not be read for it.
    ForgetListed(c, mOwner.mScene);
}

void Transform::ForgetListed(const Transform* c, Scene& scene) {
    while (c) {
        const Transform* next = c->mNextKept;
        c->mNextKept = nullptr;
        c->mListed = false;
        if (c->mKept) {
            c->mKept = false;
            c->mKnown = 0;
            if (c->mMoveTag) scene.NotifyMoved(c->mOwner);
            const Transform* below = c->mFirstKept;
            c->mFirstKept = nullptr;
            ForgetListed(below, scene);
        }
        c = next;
    }
}

namespace {
// Most transforms on a chain only move (the arena, an aircraft's root, a shot). Through one of
// them the full step gives a finite point's coordinates, to the bit, as adding the position alone:
// the turn adds only zeros, which leave a non-zero coordinate as it is. The sign of a zero
// coordinate is all they can change, and adding a position without negative zeros (or taking back
// a point that has none) settles that sign the same way either way.
uint32_t Bits(float f) {
    uint32_t u;
    std::memcpy(&u, &f, sizeof u);
    return u;
}
bool Finite(Vec3 v) {
    constexpr uint32_t kExponent = 0x7f800000u;
    return (Bits(v.x) & kExponent) != kExponent && (Bits(v.y) & kExponent) != kExponent &&
           (Bits(v.z) & kExponent) != kExponent;
}
bool AnyNegativeZero(Vec3 v) {
    constexpr uint32_t kNegativeZero = 0x80000000u;
    return Bits(v.x) == kNegativeZero || Bits(v.y) == kNegativeZero || Bits(v.z) == kNegativeZero;
}
} // namespace

// The world values are worked out exactly as without keeping them, so keeping changes no result.
Vec3 Transform::TransformPoint(Vec3 local) const {
    Vec3 p = local;
    for (const Transform* t = this; t; t = t->parent()) {
        if (t->mOnlyMoves && Finite(p) && !AnyNegativeZero(t->mLocalPosition))
            p = p + t->mLocalPosition;
        else
            p = t->mLocalRotation.Rotate(Vec3::Scale(p, t->mLocalScale)) + t->mLocalPosition;
    }
    return p;
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
    const Transform* t = parent();
    Vec3 p = t ? t->InverseTransformPoint(world) : world;
    p = p - mLocalPosition;
    if (mOnlyMoves && Finite(p) && !AnyNegativeZero(p)) return p;
    p = mLocalRotation.Inverse().Rotate(p);
    auto safeDiv = [](float a, float b) { return b != 0 ? a / b : 0.0f; };
    return {safeDiv(p.x, mLocalScale.x), safeDiv(p.y, mLocalScale.y), safeDiv(p.z, mLocalScale.z)};
}

Vec3 Transform::position() const {
    if (mKnown & kPosition) return mWorldPosition;
    const Transform* t = parent();
    const Vec3 p = t ? t->TransformPoint(mLocalPosition) : mLocalPosition;
    Keep();
    mWorldPosition = p;
    mKnown |= kPosition;
    return p;
}

void Transform::SetPosition(Vec3 world) {
    const Transform* t = parent();
    SetLocalPosition(t ? t->InverseTransformPoint(world) : world);
}

Quat Transform::rotation() const {
    if (mKnown & kRotation) return mWorldRotation;
    const Transform* t = parent();
    const Quat r = t ? t->rotation() * mLocalRotation : mLocalRotation;
    Keep();
    mWorldRotation = r;
    mKnown |= kRotation;
    return r;
}

void Transform::SetRotation(Quat world) {
    const Transform* t = parent();
    SetLocalRotation(t ? (t->rotation().Inverse() * world).Normalized() : world);
}

Vec3 Transform::lossyScale() const {
    if (mKnown & kScale) return mWorldScale;
    const Transform* t = parent();
    const Vec3 s = t ? Vec3::Scale(t->lossyScale(), mLocalScale) : mLocalScale;
    Keep();
    mWorldScale = s;
    mKnown |= kScale;
    return s;
}

} // namespace eng
