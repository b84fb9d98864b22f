/*
 * Turns one 64-bit generator per thread into integers, reals and points. Every draw advances that
 * shared state through NextU64, so the number and order of calls decide what later callers get.
 * Points are redrawn until they fit, so one may use up several draws.
 */
#include "engine/core/Random.hpp"

namespace eng {
namespace {
// xoshiro256** seeded through splitmix64.
struct Generator {
    uint64_t s[4]{};
    uint64_t seed = 0;
};
uint64_t SplitMix(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
uint64_t Rotl(uint64_t x, int k) {
    return (x << k) | (x >> (64 - k));
}
void SeedInto(Generator& g, uint64_t seed) {
    g.seed = seed;
    uint64_t x = seed;
    // SplitMix advances x, so the four words differ and even seed 0 avoids the all-zero state,
    // which would yield only zeros.
    for (auto& v : g.s) v = SplitMix(x);
}
// One per thread, so that worlds run side by side draw the same numbers as alone. Each thread's
// starts from the same fixed seed until it is seeded.
Generator& Gen() {
    thread_local Generator g = [] {
        Generator x;
        SeedInto(x, 0x5EEDu);
        return x;
    }();
    return g;
}
} // namespace

void Random::Seed(uint64_t seed) {
    SeedInto(Gen(), seed);
}

uint64_t Random::CurrentSeed() {
    return Gen().seed;
}

uint64_t Random::NextU64() {
    uint64_t* s = Gen().s;
    uint64_t result = Rotl(s[1] * 5, 7) * 9;
    uint64_t t = s[1] << 17;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = Rotl(s[3], 45);
    return result;
}

int Random::Range(int min, int max) {
    // Returns without a draw, so the state stays put.
    if (max <= min) return min;
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
    // Rejection keeps the draw exactly uniform.
    uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    // limit is a multiple of span: for span 10, the draws from 18446744073709551610 up are
    // rejected.
    uint64_t r;
    do r = NextU64();
    while (r >= limit);
    return static_cast<int>(min + static_cast<int64_t>(r % span));
}

float Random::UnitFromBits(uint64_t bits) {
    // Float holds every integer up to 2^24 exactly, so r converts without rounding.
    uint64_t r = bits % ((1u << 24) + 1);
    return static_cast<float>(r) / static_cast<float>(1u << 24);
}

float Random::RangeFromUnit(float min, float max, float unit) {
    if (max < min) return min;
    // Returned directly because min + (max - min) may round away from max.
    if (unit >= 1.0f) return max;
    float v = min + (max - min) * unit;
    return v > max ? max : v;
}

float Random::Value() {
    return UnitFromBits(NextU64());
}

float Random::Range(float min, float max) {
    return RangeFromUnit(min, max, Value());
}

Vec2 Random::InsideUnitCircle() {
    for (;;) {
        // Braces fix the draw order, x before y.
        Vec2 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
        if (p.SqrLength() <= 1.0f) return p;
    }
}

Vec3 Random::InsideUnitSphere() {
    for (;;) {
        Vec3 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
        if (p.SqrLength() <= 1.0f) return p;
    }
}

} // namespace eng
