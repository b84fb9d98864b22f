// The twelve aircraft templates ("Prefabs/@FlightUser_<type>", "Prefabs/@FlightAI_<type>"): body,
// muzzles and aim markers, hull and crash sensor, labels and gauge, skill parts and the animator.
#pragma once

class SpriteBook;

class FlightTemplates {
public:
    static void Register(const SpriteBook& art);
};
