#include "game/aircraft/FlightSteering.hpp"

#include <algorithm>

#include "engine/core/Transform.hpp"

namespace steering {

void TurnTowards(eng::Transform& body, eng::Vec3 dir, float t) {
    if (dir.x == 0 && dir.y == 0) return;
    t = std::clamp(t, 0.0f, 1.0f);
    float current = body.eulerAngles().z;
    float target = eng::math::AngleOf(dir.xy()) - 90.0f;
    body.SetRotation(eng::Quat::EulerZ(current + eng::math::DeltaAngle(current, target) * t));
}

eng::Vec3 FaceInward(eng::Transform& body, eng::Vec3 position) {
    eng::Vec3 in{-position.x, -position.y, 0};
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

float EdgeLimit(float mapSize) {
    return mapSize * 0.5f - 1.5f;
}

} // namespace steering
