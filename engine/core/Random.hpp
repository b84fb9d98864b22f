// The run's one seeded generator (one per thread). Integer draws exclude max, real draws include both ends,
// the same on every platform (no std distributions, whose results differ between libraries).
#pragma once

#include <cstdint>

#include "engine/core/Math.hpp"

namespace eng {

class Random {
public:
    static void Seed(uint64_t seed);
    static uint64_t CurrentSeed();
    // Uniform over min .. max-1; returns min when max <= min.
    static int Range(int min, int max);
    // Uniform over [min, max], both ends reachable.
    static float Range(float min, float max);
    static float Value(); // [0, 1]
    static Vec3 InsideUnitSphere();
    static Vec2 InsideUnitCircle();
    static uint64_t NextU64();
    // The pieces of the real draw, exposed so that both ends can be checked exactly.
    static float UnitFromBits(uint64_t bits); // bits % (2^24 + 1) over 2^24: 0 and 1 both reachable
    static float RangeFromUnit(float min, float max, float unit);
};

} // namespace eng
