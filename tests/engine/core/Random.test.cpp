/*
 * Checks the ranges of the shared random generator: whole numbers leave out the upper end, floats
 * include both ends, and seeding again repeats the sequence. Seeds are fixed, so the draws are the
 * same in every run.
 */
#include <gtest/gtest.h>

#include "engine/core/Random.hpp"

TEST(RandomTest, IntegerRangeExcludesMaxAndCoversTheRest) {
    eng::Random::Seed(1);
    bool seen[6] = {};
    for (int i = 0; i < 10000; ++i) {
        int v = eng::Random::Range(0, 6);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 6);
        seen[v] = true;
    }
    for (bool s : seen) EXPECT_TRUE(s);
    // An empty range gives back its lower end.
    EXPECT_EQ(eng::Random::Range(5, 5), 5);
    EXPECT_EQ(eng::Random::Range(-3, -2), -3);
}

TEST(RandomTest, FloatRangeIncludesBothEnds) {
    // The extreme draws of the generator map exactly onto the two ends.
    EXPECT_EQ(eng::Random::RangeFromUnit(-148.0f, 148.0f, 0.0f), -148.0f);
    EXPECT_EQ(eng::Random::RangeFromUnit(-148.0f, 148.0f, 1.0f), 148.0f);
    EXPECT_EQ(eng::Random::UnitFromBits(0), 0.0f);
    // The largest draw is 2^24, not 2^24 - 1, and this is what lets the unit value reach exactly
    // 1.
    EXPECT_EQ(eng::Random::UnitFromBits(1u << 24), 1.0f);
    eng::Random::Seed(2);
    for (int i = 0; i < 100000; ++i) {
        float v = eng::Random::Range(-148.0f, 148.0f);
        ASSERT_GE(v, -148.0f);
        ASSERT_LE(v, 148.0f);
    }
}

TEST(RandomTest, SameSeedSameSequence) {
    eng::Random::Seed(99);
    int a = eng::Random::Range(0, 1000000);
    float b = eng::Random::Range(0.0f, 1.0f);
    eng::Random::Seed(99);
    EXPECT_EQ(eng::Random::Range(0, 1000000), a);
    EXPECT_EQ(eng::Random::Range(0.0f, 1.0f), b);
}
