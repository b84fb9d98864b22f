// Turning and arena-edge rules shared by the player's and the computer aircraft.
#pragma once

#include <span>

#include "engine/core/Math.hpp"

namespace eng {
class Transform;
}

namespace steering {
// The angle of the heading a turn aims at, kept while that heading stays the same to the bit: an
// aircraft holds its aim for seconds at a time. It is a pure function of the heading, so the kept
// angle is the one that would be worked out.
class TurnMemo {
public:
    float AngleOf(eng::Vec2 dir); // eng::math::AngleOf

private:
    eng::Vec2 mDir;
    float mAngle = 0;
    bool mHas = false;
};
// Quat::Euler of a spin given in degrees per frame, kept while the spin stays the same to the bit:
// the shield and the wingmen's ring turn by a constant every frame.
class SpinMemo {
public:
    eng::Quat Of(eng::Vec3 degrees);

private:
    eng::Vec3 mDegrees;
    eng::Quat mTurn;
    bool mHas = false;
};
// Turns `body` about the view axis towards the rotation whose up axis points along `dir`, by the
// spherical-interpolation factor `t` (clamped to 1).
void TurnTowards(eng::Transform& body, eng::Vec3 dir, float t, TurnMemo& memo);
// Where the aircraft's head sits on its body: the heading points from the body's centre to it.
inline constexpr eng::Vec3 kHeadOffset{0, 2, 0};
// The head's world position, worked out from the body alone as the head's own position would be
// (its parent's TransformPoint of its local position), without keeping it: asked once or twice a
// frame just after the body has turned, a kept one is one more child the next turn has to forget,
// and the head object itself, read for nothing but that constant offset, is one more cache miss.
eng::Vec3 HeadPosition(const eng::Transform& body);
// Keeps `aircraft` inside ±limit and removes the outward part of `heading` at an edge.
// Returns which axes were pressed against an edge.
struct EdgeContact {
    bool x = false, y = false;
};
EdgeContact ClampToArena(eng::Transform& aircraft, eng::Vec3& heading, float limitX, float limitY);
// Turns `body` at once to face the arena's centre from `position` and returns that heading (the
// body's present heading at the centre itself): a new aircraft never starts flying into a wall.
eng::Vec3 FaceInward(eng::Transform& body, eng::Vec3 position);
// A start for a new life: of `tries` uniform draws within ±half, the one with the most room over
// the first `seconds` it flies unsteered (inward at `speed`), counted to the nearest rival as each
// flies on its present course, up to `kQuietRoom`, and then to the nearest target on its way. A life
// begins out of the rivals' reach instead of under their guns, and not on course into a target; the
// spawn area is unchanged.
inline constexpr float kQuietRoom = 55.0f;
struct Mover {
    eng::Vec2 at, velocity;
};
eng::Vec2 QuietSpot(eng::Vec2 half, float speed, float seconds, std::span<const Mover> rivals,
                    std::span<const eng::Vec2> targets, int tries);
// Half the arena minus the margin the aircraft keeps from the walls (148.5 in a 300-unit arena).
float EdgeLimit(float mapSize);
} // namespace steering
