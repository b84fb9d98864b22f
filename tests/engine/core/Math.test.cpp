#include "engine/core/Math.hpp"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <random>
#include <utility>
#include <vector>

namespace {

using eng::Quat;

// The turn about z alone is asked for every frame by every aircraft; it must be the z of the full
// Euler angles to the last bit, at the poles and signed zeros too, or battles would change.
TEST(QuatTest, EulerAngleZIsTheFullAnglesZToTheBit) {
    std::vector<Quat> cases =
        {
            Quat::Identity(),           Quat::EulerZ(90),         Quat::EulerZ(-179.99f),
            Quat::EulerZ(359.5f),       {0, 0, -0.0f, 1},         {-0.0f, -0.0f, 0, -1},
            Quat::Euler(90, 0, 30),  // x at the pole: z reads 0
            Quat::Euler(-90, 20, 0), // the other pole
            Quat::Euler(89.9f, 10, 45), Quat::Euler(30, 60, 120),
        };
    std::mt19937 gen(5);
    std::uniform_real_distribution<float> deg(-720, 720);
    for (int i = 0; i < 2000; ++i) {
        cases.push_back(Quat::EulerZ(deg(gen)));
        cases.push_back(Quat::Euler(deg(gen) * 0.01f, deg(gen) * 0.01f, deg(gen)).Normalized());
    }
    for (const Quat& q : cases) {
        const float full = q.EulerAngles().z;
        EXPECT_EQ(std::bit_cast<uint32_t>(q.EulerAngleZ()), std::bit_cast<uint32_t>(full))
            << q.x << " " << q.y << " " << q.z << " " << q.w;
    }
    EXPECT_EQ(Quat::Euler(90, 0, 30).EulerAngleZ(), 0.0f);
}

// The turn's step is the difference of two angles brought into (-180, 180]; skipping the library's
// remainder below a whole turn must leave every bit as it was, signed zeros and whole turns too.
TEST(MathTest, DeltaAngleIsTheRemainderOfTheDifferenceToTheBit) {
    auto reference = [](float a, float b) {
        float d = std::fmod(b - a, 360.0f);
        if (d > 180.0f) d -= 360.0f;
        if (d <= -180.0f) d += 360.0f;
        return d;
    };
    std::vector<std::pair<float, float>> cases = {
        {0, 360}, {360, 0},  {0, -360}, {-0.0f, 0}, {0, -0.0f}, {90, -270},    {359.99f, -0.01f},
        {0, 720}, {-720, 0}, {180, 0},  {0, 180},   {0, -180},  {1e7f, -1e7f},
    };
    std::mt19937 gen(9);
    std::uniform_real_distribution<float> deg(-1000, 1000);
    for (int i = 0; i < 20000; ++i) cases.emplace_back(deg(gen), deg(gen));
    for (auto [a, b] : cases)
        EXPECT_EQ(std::bit_cast<uint32_t>(eng::math::DeltaAngle(a, b)),
                  std::bit_cast<uint32_t>(reference(a, b)))
            << a << " " << b;
}

} // namespace
