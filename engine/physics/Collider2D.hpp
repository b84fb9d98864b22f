// A 2D trigger shape on a scene object: a circle or a box, offset from the object's position.
// It takes part in trigger contacts while enabled and active; its layer is its object's layer.
#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"

namespace eng {

enum class ColliderShape : uint8_t { Circle, Box };

struct Collider2DDef {
    ColliderShape shape = ColliderShape::Circle;
    float radius = 0.5f; // circle
    Vec2 size{1, 1};     // box, before the object's scale
    Vec2 offset{};       // in the object's local space
};

class Collider2D : public Component {
public:
    explicit Collider2D(const Collider2DDef& def = {}) : mDef(def) { ++sExisting; }
    ~Collider2D() override;

    // Colliders on this thread, switched on or not (a pooled shot waiting in its pool counts): the
    // trigger world keeps room for all of them, so that switching one on never grows its arrays.
    static size_t existingCount() { return sExisting; }

    const Collider2DDef& def() const { return mDef; }
    void SetRadius(float r) {
        mDef.radius = r;
        Reshaped();
    }
    void SetSize(Vec2 s) {
        mDef.size = s;
        Reshaped();
    }
    void SetOffset(Vec2 o) {
        mDef.offset = o;
        Reshaped();
    }
    ColliderShape shape() const { return mDef.shape; }

    // World-space bounds as the trigger world sees them this frame (boxes ignore rotation).
    Vec2 WorldCenter() const;
    Vec2 WorldHalfExtents() const; // box half size, or radius in both axes for a circle
    float WorldRadius() const;
    float WorldAngleDegrees() const;

    void OnEnable() override;
    void OnDisable() override;

    uint32_t proxy() const { return mProxy; }

private:
    friend class TriggerWorld;
    void Reshaped();
    Collider2DDef mDef;
    uint32_t mProxy = 0; // slot in the trigger world + 1, 0 when not registered
    static inline thread_local size_t sExisting = 0;
};

} // namespace eng
