// The twelve aircraft templates ("Prefabs/@FlightUser_<type>", "Prefabs/@FlightAI_<type>"): body,
// muzzles and aim markers, hull and crash sensor, labels and gauge, skill parts and the animator.
#pragma once

#include <vector>

#include "engine/core/Math.hpp"

class SpriteBook;

class FlightTemplates {
public:
    static void Register(const SpriteBook& art);

    // One bullet of a type's volley in its body's frame (nose along +y, in world units): where it
    // starts and the way it flies. The hangar's preview draws these.
    struct VolleyShot {
        eng::Vec2 start;
        eng::Vec2 direction; // normalised
    };
    static std::vector<VolleyShot> Volley(int type);
};
