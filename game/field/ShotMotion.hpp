// Steps shared by bullets and laser shots.
#pragma once

#include <functional>

#include "engine/core/Math.hpp"

namespace eng {
class Transform;
class SpriteRenderer;
} // namespace eng
class BaseGameObject;
class FlightObjectControl;

namespace shot {
// Turns the shot about the view axis so that its local up axis points along `dir`.
void FaceAlong(eng::Transform& t, eng::Vec2 dir);
// Fade step i of 6: grows by 10 % and loses a fifth of its opacity.
void FadeStep(eng::Transform& t, eng::SpriteRenderer* sprite, int i);
// Stands in for a caster that no longer flies: no critical hits, credited with nothing.
BaseGameObject& AbsentCaster();
// The caster, or nullptr once it is destroyed or has left the battle (switched off).
FlightObjectControl* LiveCaster(FlightObjectControl* caster);
} // namespace shot
