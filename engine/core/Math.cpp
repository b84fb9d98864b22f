#include "engine/core/Math.hpp"

namespace eng {

Quat Quat::AngleAxis(float degrees, Vec3 axis) {
    Vec3 n = axis.Normalized();
    float h = degrees * kDeg2Rad * 0.5f;
    float s = Trig::Sin(h);
    return {n.x * s, n.y * s, n.z * s, Trig::Cos(h)};
}

Quat Quat::Euler(float xDeg, float yDeg, float zDeg) {
    // Applied z first in the frame of y then x: q = qy * qx * qz, the usual engine order.
    Quat qx = AngleAxis(xDeg, {1, 0, 0});
    Quat qy = AngleAxis(yDeg, {0, 1, 0});
    Quat qz = AngleAxis(zDeg, {0, 0, 1});
    return qy * qx * qz;
}

Quat Quat::Normalized() const {
    float l = std::sqrt(x * x + y * y + z * z + w * w);
    if (l < 1e-9f) return Identity();
    return {x / l, y / l, z / l, w / l};
}

// fmod(deg, 360), which is deg itself below a whole turn (the usual case: angles from atan2 and
// the difference of two of them) and then needs no call.
static float Remainder360(float deg) {
    return std::fabs(deg) < 360.0f ? deg : std::fmod(deg, 360.0f);
}

static float Wrap360(float deg) {
    float r = Remainder360(deg);
    if (r < 0) r += 360.0f;
    if (r >= 360.0f) r -= 360.0f;
    return r;
}

// Inverse of Euler(): q = qy * qx * qz. Near x = +-90 degrees y takes the whole turn about the
// vertical and z is 0.
static float SinEulerX(const Quat& q) {
    return math::Clamp(2.0f * (q.w * q.x - q.y * q.z), -1.0f, 1.0f);
}

static bool EulerXAtPole(float sinX) {
    return std::fabs(sinX) > 0.9999f;
}

static float EulerZBeforeWrap(const Quat& q, float sinX) {
    if (EulerXAtPole(sinX)) return 0;
    return Trig::Atan2(2.0f * (q.x * q.y + q.w * q.z), 1.0f - 2.0f * (q.x * q.x + q.z * q.z)) * kRad2Deg;
}

Vec3 Quat::EulerAngles() const {
    const float sinX = SinEulerX(*this);
    float ex, ey;
    if (EulerXAtPole(sinX)) {
        ex = std::copysign(90.0f, sinX);
        ey = Trig::Atan2(-2.0f * (x * z - w * y), 1.0f - 2.0f * (y * y + z * z)) * kRad2Deg;
    } else {
        ex = Trig::Asin(sinX) * kRad2Deg;
        ey = Trig::Atan2(2.0f * (x * z + w * y), 1.0f - 2.0f * (x * x + y * y)) * kRad2Deg;
    }
    return {Wrap360(ex), Wrap360(ey), Wrap360(EulerZBeforeWrap(*this, sinX))};
}

float Quat::EulerAngleZ() const {
    return Wrap360(EulerZBeforeWrap(*this, SinEulerX(*this)));
}

uint32_t Color::ToRgba8() const {
    auto b8 = [](float v) { return static_cast<uint32_t>(math::Clamp01(v) * 255.0f + 0.5f); };
    return b8(r) | (b8(g) << 8) | (b8(b) << 16) | (b8(a) << 24);
}

namespace math {
float DeltaAngle(float a, float b) {
    float d = Remainder360(b - a);
    if (d > 180.0f) d -= 360.0f;
    if (d <= -180.0f) d += 360.0f;
    return d;
}
} // namespace math

} // namespace eng
