#include "engine/core/Trig.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>

namespace {

using eng::Trig;

int UlpsApart(float a, float b) {
    if (a == b) return 0;
    if (std::isnan(a) || std::isnan(b) || std::signbit(a) != std::signbit(b)) return 1 << 30;
    int32_t x, y;
    std::memcpy(&x, &a, sizeof x);
    std::memcpy(&y, &b, sizeof y);
    return std::abs(x - y);
}

// Held against the C library's double functions rounded to float: within one float step
// everywhere, and on the very value almost always (the game's angles stay close to what the
// library gave before).
TEST(Trig, WithinOneStepOfTheLibraryInDouble) {
    std::mt19937 gen(11);
    std::uniform_real_distribution<float> wide(-2000, 2000), unit(-1, 1);
    int worst = 0, differing = 0;
    constexpr int kDraws = 200000;
    for (int i = 0; i < kDraws; ++i) {
        const float x = i % 2 ? wide(gen) : wide(gen) * 1e-3f, y = wide(gen), s = unit(gen);
        const int apart[] = {
            UlpsApart(Trig::Sin(x), static_cast<float>(std::sin(double{x}))),
            UlpsApart(Trig::Cos(x), static_cast<float>(std::cos(double{x}))),
            UlpsApart(Trig::Atan2(y, x), static_cast<float>(std::atan2(double{y}, double{x}))),
            UlpsApart(Trig::Asin(s), static_cast<float>(std::asin(double{s}))),
        };
        for (int a : apart) {
            worst = std::max(worst, a);
            differing += a != 0;
        }
    }
    EXPECT_LE(worst, 1);
    EXPECT_LT(differing, kDraws / 1000);
}

TEST(Trig, EdgesAndSignsAsTheLibraryHasThem) {
    constexpr float inf = std::numeric_limits<float>::infinity();
    const float pi = static_cast<float>(M_PI), half = static_cast<float>(M_PI / 2);
    const struct {
        float got, expected;
        const char* what;
    } table[] = {
        {Trig::Sin(0.0f), 0.0f, "sin 0"},
        {Trig::Sin(-0.0f), -0.0f, "sin -0"},
        {Trig::Cos(0.0f), 1.0f, "cos 0"},
        {Trig::Sin(half), 1.0f, "sin pi/2"},
        {Trig::Cos(pi), -1.0f, "cos pi"},
        {Trig::Atan2(0.0f, 1.0f), 0.0f, "atan2(0, 1)"},
        {Trig::Atan2(-0.0f, 1.0f), -0.0f, "atan2(-0, 1)"},
        {Trig::Atan2(0.0f, -1.0f), pi, "atan2(0, -1)"},
        {Trig::Atan2(-0.0f, -1.0f), -pi, "atan2(-0, -1)"},
        {Trig::Atan2(0.0f, -0.0f), pi, "atan2(0, -0)"},
        {Trig::Atan2(1.0f, 0.0f), half, "atan2(1, 0)"},
        {Trig::Atan2(-1.0f, 0.0f), -half, "atan2(-1, 0)"},
        {Trig::Atan2(1.0f, inf), 0.0f, "atan2(1, inf)"},
        {Trig::Atan2(inf, -inf), static_cast<float>(3 * M_PI / 4), "atan2(inf, -inf)"},
        {Trig::Atan2(1e30f, 1e-30f), half, "atan2 of a steep line"},
        {Trig::Asin(1.0f), half, "asin 1"},
        {Trig::Asin(-1.0f), -half, "asin -1"},
    };
    for (const auto& row : table) {
        EXPECT_EQ(row.got, row.expected) << row.what;
        EXPECT_EQ(std::signbit(row.got), std::signbit(row.expected)) << row.what;
    }
    EXPECT_TRUE(std::isnan(Trig::Sin(inf)));
    EXPECT_TRUE(std::isnan(Trig::Cos(std::nanf(""))));
    EXPECT_TRUE(std::isnan(Trig::Asin(1.0001f)));
    EXPECT_TRUE(std::isnan(Trig::Atan2(std::nanf(""), 1.0f)));
}

// Battles hang on the last bit of every angle, and the browser build is held to the native one, so
// a faster formulation must give the very same bits. The fingerprint of the answers over a fixed
// spread of inputs (every float exponent from tiny to huge, both signs) was taken before the arc
// tangent's series had its coefficients worked out ahead.
TEST(Trig, GivesTheSameBitsAsItAlwaysHas) {
    uint64_t hash = 1469598103934665603ull;
    auto mix = [&hash](float v) {
        uint32_t b;
        std::memcpy(&b, &v, sizeof b);
        hash = (hash ^ b) * 1099511628211ull;
    };
    std::mt19937 gen(7);
    std::uniform_real_distribution<float> mantissa(1, 2), unit(-1, 1);
    for (int i = 0; i < 100000; ++i) {
        const float y = std::ldexp(mantissa(gen), static_cast<int>(gen() % 80) - 40) * (gen() % 2 ? 1 : -1);
        const float x = std::ldexp(mantissa(gen), static_cast<int>(gen() % 80) - 40) * (gen() % 2 ? 1 : -1);
        mix(Trig::Atan2(y, x));
        mix(Trig::Asin(unit(gen)));
        mix(Trig::Sin(x));
        mix(Trig::Cos(y));
    }
    EXPECT_EQ(hash, 2425526343576531087ull);
}

} // namespace
