/*
 * Computes headings, turns and positions for aircraft in the arena plane. Callers turn the body
 * with TurnTowards, pass the heading through ClampToArena and move along what is left of it.
 * FaceInward and QuietSpot serve the start of a life: one picks the place, the other points the
 * nose at the centre. The only state is in the memo objects that callers own, each holding its
 * last input and result.
 */
#include "game/aircraft/FlightSteering.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "engine/core/Random.hpp"
#include "engine/core/Transform.hpp"

namespace steering {

namespace {
// Bitwise, so that -0 and 0 (whose angles differ) and NaNs compare as the maths sees them.
bool SameBits(float a, float b) {
    uint32_t x, y;
    // Copying the bytes is the defined way to read a float's bits; a cast pointer would break the
    // aliasing rules.
    std::memcpy(&x, &a, sizeof x);
    std::memcpy(&y, &b, sizeof y);
    return x == y;
}
} // namespace

float TurnMemo::AngleOf(eng::Vec2 dir) {
    // mHas makes the first call compute, whatever the fields hold before it. There is one slot, so
    // two headings asked in turn through the same memo would miss on every call.
    if (!mHas || !SameBits(dir.x, mDir.x) || !SameBits(dir.y, mDir.y)) {
        mDir = dir;
        mAngle = eng::math::AngleOf(dir);
        mHas = true;
    }
    return mAngle;
}

eng::Quat SpinMemo::Of(eng::Vec3 degrees) {
    if (!mHas || !SameBits(degrees.x, mDegrees.x) || !SameBits(degrees.y, mDegrees.y) ||
        !SameBits(degrees.z, mDegrees.z)) {
        mDegrees = degrees;
        mTurn = eng::Quat::Euler(degrees.x, degrees.y, degrees.z);
        mHas = true;
    }
    return mTurn;
}

void TurnTowards(eng::Transform& body, eng::Vec3 dir, float t, TurnMemo& memo) {
    // A zero direction has no angle, so the body keeps its rotation.
    if (dir.x == 0 && dir.y == 0) return;
    t = std::clamp(t, 0.0f, 1.0f);
    float current = body.rotation().EulerAngleZ();
    // The nose is the body's up axis, which already stands at 90 degrees when the rotation is 0. A
    // direction of (1, 0) has angle 0 and so needs a rotation of -90.
    float target = memo.AngleOf(dir.xy()) - 90.0f;
    // DeltaAngle takes the short way round: from 350 to 10 it gives +20, not -340. With t at 0.01
    // a gap of 90 degrees closes by 0.9 in this call, so the turn slows as it nears its target.
    body.SetRotation(eng::Quat::EulerZ(current + eng::math::DeltaAngle(current, target) * t));
}

eng::Vec3 HeadPosition(const eng::Transform& body) {
    return body.TransformPoint(kHeadOffset);
}

eng::Vec3 FaceInward(eng::Transform& body, eng::Vec3 position) {
    eng::Vec3 in{-position.x, -position.y, 0};
    // Within 0.001 units of the centre the inward direction is mostly rounding error, so the
    // present heading is returned instead.
    if (in.SqrLength() < 1e-6f) return body.rotation().Rotate({0, 1, 0});
    in = in.Normalized();
    body.SetRotation(eng::Quat::EulerZ(eng::math::AngleOf(in.xy()) - 90.0f));
    return in;
}

EdgeContact ClampToArena(eng::Transform& aircraft, eng::Vec3& heading, float limitX, float limitY) {
    EdgeContact c;
    eng::Vec3 p = aircraft.position();
    if (p.x >= limitX) {
        p.x = limitX;
        // An inward component is kept, so an aircraft on the edge can leave it. The heading is not
        // normalised again: (0.8, 0.6) at the right edge becomes (0, 0.6), a slower slide along
        // the wall.
        if (heading.x >= 0) heading.x = 0;
        c.x = true;
    } else if (p.x <= -limitX) {
        p.x = -limitX;
        if (heading.x <= 0) heading.x = 0;
        c.x = true;
    }
    if (p.y >= limitY) {
        p.y = limitY;
        if (heading.y >= 0) heading.y = 0;
        c.y = true;
    } else if (p.y <= -limitY) {
        p.y = -limitY;
        if (heading.y <= 0) heading.y = 0;
        c.y = true;
    }
    if (c.x || c.y) aircraft.SetPosition({p.x, p.y, 0});
    return c;
}

eng::Vec2 QuietSpot(eng::Vec2 half, float speed, float seconds, std::span<const Mover> rivals,
                    std::span<const eng::Vec2> targets, int tries) {
    // Past this a target is out of the way.
    constexpr float kTargetRoom = 6.0f;
    constexpr int kSteps = 6;
    eng::Vec2 best{};
    // Room is never negative, so the first draw replaces this, and a try count of 0 or less still
    // returns a drawn spot.
    float bestRoom = -1;
    for (int i = 0; i < std::max(1, tries); ++i) {
        const eng::Vec2 p{eng::Random::Range(-half.x, half.x), eng::Random::Range(-half.y, half.y)};
        const float fromCentre = std::sqrt(p.SqrLength());
        const eng::Vec2 in = fromCentre > 1e-3f ? p * (-1.0f / fromCentre) : eng::Vec2{};
        // Room from the rivals, a few moments along both courses.
        float rival2 = kQuietRoom * kQuietRoom;
        for (int k = 0; k <= kSteps; ++k) {
            const float t = seconds * static_cast<float>(k) / kSteps;
            // The course stops at the centre: at speed 7 from 20 units out, it stands still after
            // about 2.9 seconds.
            const eng::Vec2 me = p + in * std::min(speed * t, fromCentre);
            for (const Mover& r : rivals) rival2 = std::min(rival2, (r.at + r.velocity * t - me).SqrLength());
        }
        // Room from the targets along the course (a segment from p).
        const eng::Vec2 run = in * std::min(speed * seconds, fromCentre);
        // A start at the centre has no course; the floor prevents a division by zero, and the
        // distance is then measured from p itself.
        const float len2 = std::max(run.SqrLength(), 1e-6f);
        float target2 = kTargetRoom * kTargetRoom;
        for (const eng::Vec2& o : targets) {
            const float t = std::clamp(eng::Vec2::Dot(o - p, run) / len2, 0.0f, 1.0f);
            target2 = std::min(target2, (p + run * t - o).SqrLength());
        }
        // A clear course weighs as much as 24 units more room from the rivals.
        const float room = std::sqrt(rival2) + 4 * std::sqrt(target2);
        if (room > bestRoom) {
            best = p;
            bestRoom = room;
        }
    }
    return best;
}

float EdgeLimit(float mapSize) {
    return mapSize * 0.5f - 1.5f;
}

} // namespace steering
