// Collider layers of the battle world and which of them meet.
#pragma once

namespace layers {
enum : int {
    Default = 0,
    Flight = 1,      // aircraft hull ("Flight")
    CrashSensor = 2, // the aircraft's sensor
    Bullet = 3,      // "Bullet"
    Laser = 4,
    ScoreObject = 5, // "ScoreObject"
    Coin = 6,        // "Coin"
    Wall = 7,        // "Wall"
    UserArea = 8,    // "UserArea"
    BombArea = 9,
};
} // namespace layers

namespace eng {
class TriggerWorld;
}
namespace layers {
// Only the pairs the contact rules use meet; everything else is kept out of the pair search.
void SetUpMatrix(eng::TriggerWorld& world);
} // namespace layers
