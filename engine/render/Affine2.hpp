// A 2D affine map p' = (a·x + c·y + tx, b·x + d·y + ty), used to carry UI and sprite geometry
// from local units to output pixels in one multiply per vertex.
#pragma once

#include <cmath>

#include "engine/core/Math.hpp"

namespace eng {

class Transform;

struct Affine2 {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static constexpr Affine2 Identity() { return {}; }
    static constexpr Affine2 Translate(Vec2 t) { return {1, 0, 0, 1, t.x, t.y}; }
    static constexpr Affine2 Scale(Vec2 s) { return {s.x, 0, 0, s.y, 0, 0}; }
    // Origin, and the images of the unit x and y axes.
    static constexpr Affine2 FromAxes(Vec2 origin, Vec2 xAxis, Vec2 yAxis) {
        return {xAxis.x, xAxis.y, yAxis.x, yAxis.y, origin.x, origin.y};
    }
    // Translate(t) · Rotate(degrees) · Scale(s).
    static Affine2 Trs(Vec2 t, float degrees, Vec2 s) {
        const float r = degrees * kDeg2Rad, cs = std::cos(r), sn = std::sin(r);
        return {cs * s.x, sn * s.x, -sn * s.y, cs * s.y, t.x, t.y};
    }

    constexpr Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    constexpr Vec2 ApplyVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    // this ∘ o: applies o first.
    constexpr Affine2 operator*(const Affine2& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    constexpr float Determinant() const { return a * d - b * c; }
    // Inverse; a degenerate map inverts to the zero map, which sends everything to one point.
    Affine2 Inverse() const {
        const float det = Determinant();
        if (std::fabs(det) < 1e-12f) return {0, 0, 0, 0, 0, 0};
        const float id = 1.0f / det;
        return {d * id, -b * id, -c * id, a * id, (c * ty - d * tx) * id, (b * tx - a * ty) * id};
    }
    // The world map of a transform seen from the front: position, rotation about any axis and
    // lossy scale, projected on the xy plane.
    static Affine2 FromTransform(const Transform& t);

    // Average length a unit becomes: the pixel density of text drawn through this map.
    float UniformScale() const { return std::sqrt(std::fabs(Determinant())); }
};

} // namespace eng
