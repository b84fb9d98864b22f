/*
 * Rotates the scaled unit axes in 3D and drops z, so a turn about y foreshortens x.
 */
#include "engine/render/Affine2.hpp"

#include "engine/core/Transform.hpp"

namespace eng {

Affine2 Affine2::FromTransform(const Transform& t) {
    const Quat r = t.rotation();
    const Vec3 s = t.lossyScale();
    return FromAxes(t.position().xy(), r.Rotate({s.x, 0, 0}).xy(), r.Rotate({0, s.y, 0}).xy());
}

} // namespace eng
