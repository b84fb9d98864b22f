/*
 * Switches every layer pair off, then turns on the twelve pairs listed here.
 */
#include "game/scene/Layers.hpp"

#include "engine/physics/TriggerWorld.hpp"

namespace layers {
void SetUpMatrix(eng::TriggerWorld& w) {
    for (int a = 0; a < eng::TriggerWorld::kMaxLayers; ++a)
        for (int b = 0; b < eng::TriggerWorld::kMaxLayers; ++b) w.SetLayerCollision(a, b, false);
    // Flight is not paired with itself, so two hulls meet only through a CrashSensor; a new
    // contact rule needs its pair added here.
    const int pairs[][2] = {
        {CrashSensor, Flight},   {CrashSensor, ScoreObject}, {CrashSensor, Coin},     {CrashSensor, Wall},
        {CrashSensor, UserArea}, {Bullet, Flight},           {Bullet, ScoreObject},   {Laser, Flight},
        {Laser, ScoreObject},    {BombArea, Flight},         {BombArea, ScoreObject}, {BombArea, Bullet}};
    for (auto& p : pairs) w.SetLayerCollision(p[0], p[1], true);
}
} // namespace layers
